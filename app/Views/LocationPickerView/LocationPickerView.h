#pragma once
// A one-column option picker with "Cancel" and "Confirm" above its wheel (the event order form's
// option rows). It only shows and reports: neither action receives the choice, the owner reads the
// wheel's selected row; an unset action makes its button do nothing. The owner reloads the wheel
// after setting the options.
#include "ui/Button.h"
#include "ui/PickerView.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class LocationPickerView : public ui::View, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    static constexpr double kWheelHeight = 150;
    static constexpr double kWheelBottomInset = 10;
    static constexpr double kRowHeight = 50;

    static std::shared_ptr<LocationPickerView> initWithFrame(ui::Rect frame);

    void setDataSource(std::vector<std::string> options) { dataSource_ = std::move(options); }
    const std::vector<std::string>& dataSource() const { return dataSource_; }
    void setCancelBlock(std::function<void()> block) { cancelBlock_ = std::move(block); }
    void setConfirmBlock(std::function<void()> block) { confirmBlock_ = std::move(block); }

    const ui::ButtonPtr& cancelButton() const { return cancelButton_; }
    const ui::ButtonPtr& confirmButton() const { return confirmButton_; }
    const ui::PickerViewPtr& pickerView() const { return pickerView_; }

    /// Cancel's action.
    void dismissPickerView();
    /// Confirm's action.
    void clickSureButton();

    void layoutSubviews() override;
    long numberOfComponents(ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(ui::PickerView&, long) override { return static_cast<long>(dataSource_.size()); }
    double rowHeightForComponent(ui::PickerView&, long) override { return kRowHeight; }
    std::shared_ptr<ui::View> viewForRow(ui::PickerView& picker, long row, long component) override;

private:
    std::vector<std::string> dataSource_;
    ui::ButtonPtr cancelButton_;
    ui::ButtonPtr confirmButton_;
    ui::PickerViewPtr pickerView_;
    std::function<void()> cancelBlock_;
    std::function<void()> confirmBlock_;
};

} // namespace kvr
