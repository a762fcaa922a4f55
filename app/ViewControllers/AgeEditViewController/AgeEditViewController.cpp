/*
 * Keeps a date wheel and two derived texts, age and star sign, in step. The constructor derives
 * the texts from the stored birthday, viewDidAppear presets the wheel from it, and each turn
 * reaches datePickerAction, which corrects the date and then derives the texts anew from the
 * string that valueToSend offers to the base class. The wheel is thus the one source of the value
 * sent, while the texts serve the rows and the test for unsaved changes.
 */
#include "ViewControllers/AgeEditViewController/AgeEditViewController.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/CalendarDay.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Views/AgeDatePickerView/AgeDatePickerView.h"

#include "foundation/DateFormatter.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kAgeTableHeight = 210;
constexpr double kAgeWheelWidth = 250;
constexpr double kAgeWheelHeight = 140;
constexpr double kAgeWheelBottom = 60;
// kvrAge and constellationString get either the stored birthday or a string in this format, so a
// change here must suit them as well as the server.
constexpr char kAgeBirthdayFormat[] = "yyyy-MM-dd";

} // namespace

AgeEditViewController::AgeEditViewController()
    : ProfileFieldEditor("birthday", localizedString("Processing"), "Date of birth", SaveStyle::Bold),
      datePicker_(AgeDateWheel::create())
{
    const auto& birthday = MySelfSingleton::sharedInstance().birthday();
    userAge_ = kvrage::kvrAge(birthday);
    constellationStr_ = constellation::constellationString(birthday);
}

void AgeEditViewController::viewDidLoad()
{
    ProfileFieldEditor::viewDidLoad();
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->bounces = false;
    auto self = std::static_pointer_cast<AgeEditViewController>(shared_from_this());
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    datePicker_->setBackgroundColor(ui::Color::white(0.973));
    datePicker_->valueChanged = ui::weakAction(this, &AgeEditViewController::datePickerAction);
    view()->addSubview(tableView_);
    view()->addSubview(datePicker_);
}

void AgeEditViewController::viewWillLayoutSubviews()
{
    ProfileFieldEditor::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    tableView_->setFrame({0, topLayoutGuideLength(), bounds.width(), kAgeTableHeight});
    // On a 320 by 568 view the wheel starts at x = (320 - 250) / 2 = 35 and y = 568 - 60 - 140 =
    // 368, which keeps 60 free below it.
    datePicker_->setFrame({(bounds.width() - kAgeWheelWidth) / 2, bounds.height() - kAgeWheelBottom - kAgeWheelHeight, kAgeWheelWidth,
                           kAgeWheelHeight});
}

void AgeEditViewController::viewDidAppear(bool animated)
{
    ProfileFieldEditor::viewDidAppear(animated);
    const auto stored = text::calendarDayFromString(MySelfSingleton::sharedInstance().birthday());
    auto preset = stored ? startOfCalendarDay(*stored) : ns::Date::now();
    // Held to the range without a word, so that an untouched "Save" sends a possible birthday.
    if (const auto correction = correctionIntoBirthdayRange(preset))
        preset = correction->date;
    datePicker_->setDate(preset, true);
}

void AgeEditViewController::datePickerAction()
{
    // The wheel is corrected before anything reads it again, since valueToSend below takes its
    // date from the wheel. Only a date that is too young gets a message; any other correction is
    // silent.
    if (const auto correction = correctionIntoBirthdayRange(datePicker_->date())) {
        datePicker_->setDate(correction->date, true);
        if (correction->tooYoung)
            KvrNestUtility::showTextHudInView(view().get(), true, AgeDatePickerView::kTooYoungMessage, 1);
    }
    // Dereferenced without a test because this class's valueToSend always returns a string; an
    // override that may return nothing would need a check here.
    const auto birthday = *valueToSend();
    userAge_ = kvrage::kvrAge(birthday);
    constellationStr_ = constellation::constellationString(birthday);
    tableView_->reloadData();
}

std::shared_ptr<ui::TableViewCell> AgeEditViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1);
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    cell->textLabel()->setTextColor(ui::Color::white(0.29));
    cell->detailTextLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    if (path.row == 0) {
        cell->textLabel()->setText(localizedString("Age"));
        cell->detailTextLabel()->setText(userAge_ + "岁");
    } else {
        cell->textLabel()->setText(localizedString("Constellation"));
        cell->detailTextLabel()->setText(constellationStr_);
    }
    return cell;
}

std::optional<std::string> AgeEditViewController::valueToSend() const
{
    return ns::DateFormatter(kAgeBirthdayFormat).stringFromDate(datePicker_->date());
}

bool AgeEditViewController::hasUnsavedChange() const
{
    // The stored birthday goes through the same two functions as in the constructor, so the texts
    // match until a turn changes one of them. A move of one day within the same age and sign
    // counts as no change.
    const auto& stored = MySelfSingleton::sharedInstance().birthday();
    return userAge_ != kvrage::kvrAge(stored) || constellationStr_ != constellation::constellationString(stored);
}

} // namespace kvr
