/*
 * Lets the user pick a start time on one wheel of three columns and an amount on a second wheel.
 * Both wheels share this object as data source, so each callback first compares the picker's
 * address with `timePickerView_`. The time columns are read from `slots_`, which `show` creates;
 * what an hour or minute row means depends on the rows selected to its left. Confirming turns the
 * rows into texts, stores them and reports them through `selected`.
 */
#include "Views/OrderSelectTimeAndDurationView/OrderSelectTimeAndDurationView.h"

#include "KvrNestUtility.h"

#include "foundation/DateFormatter.h"

namespace kvr {
namespace {

constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr double kButtonsTop = 5;

std::shared_ptr<ui::Label> greyLabel(const char* text)
{
    auto label = ui::Label::make(KvrNestUtility::getFontForDeviceSize(), ui::Color::white(0.608));
    label->setText(text);
    return label;
}

// Pads minutes for the wheel: 5 gives "05", 30 stays "30".
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

} // namespace

OrderSelectTimeAndDurationView::OrderSelectTimeAndDurationView(ui::Rect frame)
    : KvrPickerSheet(frame, kPanelHeight, kButtonsTop),
      timeLabel_(greyLabel("时间")),
      hourLabel_(greyLabel("数量")),
      staticHourLabel_(std::make_shared<ui::Label>())
{
    staticHourLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    for (const auto& label : {timeLabel_, hourLabel_, staticHourLabel_})
        containView()->addSubview(label);
}

std::shared_ptr<OrderSelectTimeAndDurationView> OrderSelectTimeAndDurationView::initWithFrame(ui::Rect frame)
{
    auto sheet = std::make_shared<OrderSelectTimeAndDurationView>(frame);
    sheet->timePickerView_ = sheet->makeWheel();
    sheet->hourPickerView_ = sheet->makeWheel();
    sheet->hourPickerView_->selectRow(0, 0, false);
    return sheet;
}

void OrderSelectTimeAndDurationView::layoutPanel(ui::Rect panel)
{
    const double width = panel.width();
    const double buttonsBottom = kButtonsTop + kButtonHeight;
    // The order counts from here on: the second label hangs 25 below the time wheel's frame, and
    // the unit label is centred on the amount wheel's frame, so both wheels must be placed first.
    timeLabel_->setFrame({{15, buttonsBottom + 5}, {width - 30, 44}});
    timePickerView_->setFrame({{0, panel.height() / 2 - 75 - kWheelHeight / 2}, {width, kWheelHeight}});
    hourLabel_->setFrame({{15, timePickerView_->frame().maxY() + 25}, {width - 30, 44}});
    hourPickerView_->setFrame({{0, panel.height() - kWheelHeight}, {width, kWheelHeight}});
    const auto unit = staticHourLabel_->sizeThatFits({0, 0});
    staticHourLabel_->setFrame({{width / 2 + 25, hourPickerView_->frame().midY() - unit.height / 2}, unit});
}

void OrderSelectTimeAndDurationView::setUnitText(const std::string& unit)
{
    staticHourLabel_->setText(unit);
    // The unit label's frame is sized to its text in `layoutPanel`, so a new text needs a new
    // layout.
    setNeedsLayout();
}

void OrderSelectTimeAndDurationView::show()
{
    auto now = OrderStartTimeSlots::at(ns::Date::now());
    // Rebuilds the slots only when the base has moved on. Reopening the sheet with the same base
    // keeps the rows the user had chosen; with a later base the old rows would stand for other
    // times, so the wheels go back to the top.
    if (!slots_ || slots_->base() < now.base()) {
        // Must come before the reset, whose reload asks `slots_` for the rows.
        slots_ = std::move(now);
        resetTimeWheels();
    }
    KvrPickerSheet::show();
}

void OrderSelectTimeAndDurationView::resetTimeWheels()
{
    timePickerView_->reloadAllComponents();
    for (const long wheel : {Day, Hour, Minute})
        timePickerView_->selectRow(0, wheel, false);
}

std::string OrderSelectTimeAndDurationView::selectedTime() const
{
    // A confirmed time wins and stays, even after `show` has built newer slots. Before any
    // confirmation the base is given, and before the first `show` an empty string.
    if (selectedTime_)
        return *selectedTime_;
    return slots_ ? ns::DateFormatter(kTimeFormat).stringFromDate(slots_->base()) : "";
}

long OrderSelectTimeAndDurationView::numberOfComponents(ui::PickerView& picker)
{
    return &picker == timePickerView_.get() ? 3 : 1;
}

long OrderSelectTimeAndDurationView::numberOfRowsInComponent(ui::PickerView& picker, long component)
{
    if (&picker != timePickerView_.get())
        return kLongestDuration;
    // Until the first `show` the three time columns are empty.
    if (!slots_)
        return 0;
    const long day = picker.selectedRowInComponent(Day);
    switch (component) {
    case Day:
        return static_cast<long>(slots_->days().size());
    case Hour:
        return slots_->hourRows(day);
    default:
        return static_cast<long>(slots_->minutes(day, picker.selectedRowInComponent(Hour)).size());
    }
}

std::string OrderSelectTimeAndDurationView::titleForRow(ui::PickerView& picker, long row, long component)
{
    // Row 0 stands for 1; `clickSureButton` adds the same 1, and the two must stay in step.
    if (&picker != timePickerView_.get())
        return std::to_string(row + 1);
    const long day = picker.selectedRowInComponent(Day);
    switch (component) {
    case Day:
        return slots_->days().at(static_cast<std::size_t>(row));
    case Hour:
        return slots_->hourText(day, row);
    default:
        return twoDigits(slots_->minutes(day, picker.selectedRowInComponent(Hour)).at(static_cast<std::size_t>(row)));
    }
}

std::shared_ptr<ui::View> OrderSelectTimeAndDurationView::viewForRow(ui::PickerView& picker, long row, long component)
{
    // Splits the sheet evenly: at 375 wide a time column gets 125 and the single amount column all
    // 375.
    const double width = bounds().width() / static_cast<double>(numberOfComponents(picker));
    return rowLabel(titleForRow(picker, row, component), KvrNestUtility::getFontForDeviceSize(), {width, kRowHeight});
}

void OrderSelectTimeAndDurationView::didSelectRow(ui::PickerView& picker, long, long component)
{
    if (&picker != timePickerView_.get())
        return;
    // Works from left to right, because the minute rows are looked up with the selected hour. A
    // new day first sets the hour to row 0, and only then are the minutes reloaded for that hour.
    // A new hour resets the minutes alone, and a new minute resets nothing.
    if (component == Day) {
        picker.reloadComponent(Hour);
        picker.selectRow(0, Hour, true);
    }
    if (component == Day || component == Hour) {
        picker.reloadComponent(Minute);
        picker.selectRow(0, Minute, true);
    }
    picker.reloadAllComponents();
}

void OrderSelectTimeAndDurationView::clickSureButton()
{
    if (slots_) {
        const auto start = slots_->startAt(timePickerView_->selectedRowInComponent(Day),
                                           timePickerView_->selectedRowInComponent(Hour),
                                           timePickerView_->selectedRowInComponent(Minute));
        // Stored before the callback runs, so `selectedTime()` called from inside it already gives
        // the new time.
        selectedTime_ = ns::DateFormatter(kTimeFormat).stringFromDate(start);
        selectedDuration_ = std::to_string(hourPickerView_->selectedRowInComponent(0) + 1);
        if (selected)
            selected(SelectTimeDataModel(*selectedTime_, selectedDuration_, staticHourLabel_->text()));
    }
    // Closes in either case; without slots nothing is stored or reported.
    dismissPickerView();
}

} // namespace kvr
