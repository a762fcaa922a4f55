#pragma once
// The start-time and duration sheet of the order screens: day, hour and minute wheels over the
// start times of `OrderStartTimeSlots`, and a duration wheel of 1 to 23 units with the unit text
// beside it. "确定" hands a `SelectTimeDataModel` of the start ("yyyy-MM-dd HH:mm:ss" in local
// time), the duration and the unit text ("" when never set) to `selected` and closes.
//
// The slots are worked out at the first showing and kept, with the wheels where they were left;
// but a showing whose own base time is later than the kept one works them out again and puts the
// wheels back to their first rows, so a start that has passed is never offered as "现在".
#include "Models/SelectTimeDataModel.h"
#include "Views/KvrPickerSheet/KvrPickerSheet.h"
#include "Views/OrderSelectTimeAndDurationView/OrderStartTimeSlots.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

class OrderSelectTimeAndDurationView final : public KvrPickerSheet,
                                             public ui::PickerViewDataSource,
                                             public ui::PickerViewDelegate {
public:
    static constexpr double kPanelHeight = 390;
    static constexpr double kRowHeight = 40;
    static constexpr long kLongestDuration = 23;
    enum Wheel : long { Day = 0, Hour = 1, Minute = 2 };

    /// The sheet over `frame` (the screen's bounds); duration "1" chosen.
    static std::shared_ptr<OrderSelectTimeAndDurationView> initWithFrame(ui::Rect frame);

    std::function<void(const SelectTimeDataModel&)> selected;
    void setUnitText(const std::string& unit);

    /// Works out the slots when due (above), then slides in.
    void show() override;
    void clickSureButton() override;

    bool isShowToday() const { return slots_ && slots_->isShowToday(); }
    const std::optional<OrderStartTimeSlots>& slots() const { return slots_; }
    /// The last confirmed start; the base time until the first confirm.
    std::string selectedTime() const;
    /// The last confirmed duration; "0" until the first confirm.
    const std::string& selectedDuration() const { return selectedDuration_; }
    const std::shared_ptr<ui::PickerView>& timePickerView() const { return timePickerView_; }
    const std::shared_ptr<ui::PickerView>& hourPickerView() const { return hourPickerView_; }
    const std::shared_ptr<ui::Label>& staticHourLabel() const { return staticHourLabel_; }

    long numberOfComponents(ui::PickerView& picker) override;
    long numberOfRowsInComponent(ui::PickerView& picker, long component) override;
    double rowHeightForComponent(ui::PickerView&, long) override { return kRowHeight; }
    std::string titleForRow(ui::PickerView& picker, long row, long component) override;
    std::shared_ptr<ui::View> viewForRow(ui::PickerView& picker, long row, long component) override;
    void didSelectRow(ui::PickerView& picker, long row, long component) override;

    explicit OrderSelectTimeAndDurationView(ui::Rect frame);

protected:
    void layoutPanel(ui::Rect panel) override;

private:
    void resetTimeWheels();

    std::optional<OrderStartTimeSlots> slots_;
    std::optional<std::string> selectedTime_;
    std::string selectedDuration_ = "0";
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ui::Label> hourLabel_;
    std::shared_ptr<ui::Label> staticHourLabel_;
    std::shared_ptr<ui::PickerView> timePickerView_;
    std::shared_ptr<ui::PickerView> hourPickerView_;
};

} // namespace kvr
