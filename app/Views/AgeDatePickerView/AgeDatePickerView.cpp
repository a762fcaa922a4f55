/*
 * Keeps a birth date in range and holds three texts derived from it. A turn of the wheel runs
 * datePickerAction(), which corrects the date if needed and then lets takeTexts() refresh the
 * texts; confirmButtonAction() only hands out what was stored then. Setting the wheel's date from
 * code reports nothing, so takeTexts() must follow it, or "Confirm" would deliver the former
 * date's texts.
 */
#include "Views/AgeDatePickerView/AgeDatePickerView.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/CalendarDay.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"

#include <tuple>

namespace kvr {
namespace {

constexpr int kYoungestAge = 12;
constexpr char kEarliestBirthday[] = "1920-01-01";

// Tuples compare by year, then month, then day, so 2013-01-01 counts as later than 2012-12-31.
auto calendarDay(const ns::DateComponents& day) { return std::tuple(day.year, day.month, day.day); }

std::shared_ptr<ui::Button> panelButton(const std::string& key, const ui::Color& colour)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(localizedString(key));
    button->setTitleColor(colour);
    button->setTitleColor(colour, ui::ControlState::Highlighted);
    button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    return button;
}

} // namespace

// The four zeros clear the time of day. If the calendar can't form the date, a default-constructed
// ns::Date comes back.
ns::Date startOfCalendarDay(const ns::DateComponents& day)
{
    const ns::DateComponents midnight{day.year, day.month, day.day, 0, 0, 0, 0};
    return ns::Calendar::currentCalendar().dateFromComponents(midnight).value_or(ns::Date());
}

// Only the year is taken from today, so the upper limit moves once a year. During 2024 it is
// 2012-12-31: 2013-01-01 goes back to that day with tooYoung set, 2012-12-31 at 23:00 stays, and
// 1919-12-31 becomes 1920-01-01.
std::optional<BirthdayRangeCorrection> correctionIntoBirthdayRange(ns::Date date)
{
    const auto& calendar = ns::Calendar::currentCalendar();
    const auto chosen = calendar.components(date);
    // Whole calendar days are compared: the wheel keeps a time of day, and the latest day itself
    // is allowed whatever the hour.
    const ns::DateComponents latest{calendar.components(ns::Date::now()).year - kYoungestAge, 12, 31};
    // The result is dereferenced unchecked, so kEarliestBirthday must stay a text that
    // calendarDayFromString() can read.
    const auto earliest = *text::calendarDayFromString(kEarliestBirthday);
    if (calendarDay(chosen) > calendarDay(latest))
        return BirthdayRangeCorrection{startOfCalendarDay(latest), true};
    if (calendarDay(chosen) < calendarDay(earliest))
        return BirthdayRangeCorrection{startOfCalendarDay(earliest), false};
    return std::nullopt;
}

std::shared_ptr<AgeDatePickerView> AgeDatePickerView::initWithFrame(ui::Rect frame)
{
    auto panel = std::make_shared<AgeDatePickerView>();
    panel->setFrame(frame);
    panel->setBackgroundColor(ui::Color::whiteColor());
    std::weak_ptr<ui::View> weakPanel = panel;
    // The panel owns the buttons and the wheel, and they own these handlers; a shared pointer here
    // would close a cycle and keep the panel alive for good. The open parameter list lets one
    // handler serve both button actions and the wheel's callback without arguments.
    const auto bind = [weakPanel](void (AgeDatePickerView::*member)()) {
        return [weakPanel, member](auto&&...) {
            if (auto locked = weakPanel.lock())
                (static_cast<AgeDatePickerView&>(*locked).*member)();
        };
    };
    panel->cancelButton = panelButton("Cancel", ui::Color::blackColor());
    panel->cancelButton->addAction(ui::ControlEvent::TouchUpInside, bind(&AgeDatePickerView::dismissDatePickerView));
    panel->confirmButton = panelButton("Confirm", hexcolor::colorWithWholeRed(22, 170, 235));
    panel->confirmButton->addAction(ui::ControlEvent::TouchUpInside, bind(&AgeDatePickerView::confirmButtonAction));
    panel->datePicker = AgeDateWheel::create();
    panel->datePicker->valueChanged = bind(&AgeDatePickerView::datePickerAction);
    panel->addSubview(panel->cancelButton);
    panel->addSubview(panel->confirmButton);
    panel->addSubview(panel->datePicker);
    const auto preset = text::calendarDayFromString(kPresetBirthday);
    // setDate() doesn't call valueChanged, hence the takeTexts() below. Without it an untouched
    // panel would have empty texts, and "Confirm" would run the cancel block.
    panel->datePicker->setDate(startOfCalendarDay(*preset), true);
    panel->takeTexts();
    return panel;
}

void AgeDatePickerView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double width = bounds().width();
    cancelButton->sizeToFit();
    cancelButton->setFrame({15, 5, cancelButton->frame().width(), cancelButton->frame().height()});
    confirmButton->sizeToFit();
    confirmButton->setFrame({width - 15 - confirmButton->frame().width(), 5, confirmButton->frame().width(), confirmButton->frame().height()});
    // The wheel is 100 high and ends 30 above the bottom edge; in a panel 210 high it starts at
    // 80.
    datePicker->setFrame({0, bounds().height() - 30 - 100, width, 100});
}

void AgeDatePickerView::datePickerAction()
{
    // Putting the date back doesn't report a new turn, so this can't call itself again. The texts
    // are taken last, so they describe the corrected date and not the one turned to.
    if (const auto correction = correctionIntoBirthdayRange(datePicker->date())) {
        datePicker->setDate(correction->date, true);
        if (correction->tooYoung)
            KvrNestUtility::showTextHudInView(this, true, kTooYoungMessage, 1);
    }
    takeTexts();
}

// The birthday comes first because age and star sign are both computed from its text.
void AgeDatePickerView::takeTexts()
{
    birthday = ns::DateFormatter("yyyy-MM-dd").stringFromDate(datePicker->date());
    userAge = kvrage::kvrAge(birthday);
    constellationStr = constellation::constellationString(birthday);
}

void AgeDatePickerView::confirmButtonAction()
{
    if (userAge.empty() || constellationStr.empty()) {
        if (cancelBlock)
            cancelBlock();
        return;
    }
    if (confirmBlock)
        confirmBlock(userAge, constellationStr, birthday);
}

void AgeDatePickerView::dismissDatePickerView()
{
    if (cancelBlock)
        cancelBlock();
}

} // namespace kvr
