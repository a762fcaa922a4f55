/*
 * Assembles a panel with a cancel button, a confirm button and a wheel whose rows come from
 * dataSource_. Each button runs a handler that does nothing but call its block; neither hides the
 * panel nor passes on the chosen row. Instances have to come from initWithFrame, since
 * layoutSubviews uses the three subviews without checking for them.
 */
#include "Views/LocationPickerView/LocationPickerView.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrPickerSheet/KvrPickerSheet.h"

namespace kvr {
namespace {

// Title and colour are set for the highlighted state too, so a pressed button keeps its look.
ui::ButtonPtr locationPickerButton(const std::string& key, const ui::Color& colour)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(localizedString(key));
    button->setTitle(localizedString(key), ui::ControlState::Highlighted);
    button->setTitleColor(colour);
    button->setTitleColor(colour, ui::ControlState::Highlighted);
    button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    return button;
}

} // namespace

std::shared_ptr<LocationPickerView> LocationPickerView::initWithFrame(ui::Rect frame)
{
    // The picker has to be owned by a shared_ptr before it can be handed to the wheel as data
    // source and delegate, which a constructor couldn't do.
    auto picker = std::make_shared<LocationPickerView>();
    picker->setFrame(frame);
    picker->setBackgroundColor(ui::Color::whiteColor());
    // The buttons belong to the picker, so they never outlive it.
    picker->cancelButton_ = locationPickerButton("Cancel", ui::Color::blackColor());
    picker->cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [raw = picker.get()](ui::Control&) { raw->dismissPickerView(); });
    picker->confirmButton_ = locationPickerButton("Confirm", ui::Color::rgb(22, 170, 235));
    picker->confirmButton_->addAction(ui::ControlEvent::TouchUpInside, [raw = picker.get()](ui::Control&) { raw->clickSureButton(); });
    picker->pickerView_ = std::make_shared<ui::PickerView>();
    picker->pickerView_->dataSource = picker;
    picker->pickerView_->delegate = picker;
    picker->addSubview(picker->cancelButton_);
    picker->addSubview(picker->confirmButton_);
    picker->addSubview(picker->pickerView_);
    return picker;
}

void LocationPickerView::dismissPickerView()
{
    // The block is optional; without one the tap has no effect.
    if (cancelBlock_)
        cancelBlock_();
}

void LocationPickerView::clickSureButton()
{
    if (confirmBlock_)
        confirmBlock_();
}

void LocationPickerView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double width = bounds().width();
    cancelButton_->sizeToFit();
    cancelButton_->setFrame({15, 5, cancelButton_->frame().width(), cancelButton_->frame().height()});
    // Sized first because the right alignment needs the final width: in a panel 320 wide, a button
    // 60 wide lands at x = 320 - 15 - 60 = 245.
    confirmButton_->sizeToFit();
    confirmButton_->setFrame({width - 15 - confirmButton_->frame().width(), 5, confirmButton_->frame().width(),
                              confirmButton_->frame().height()});
    // Placed from the bottom edge, so extra height goes between the buttons and the wheel.
    pickerView_->setFrame({0, bounds().height() - kWheelBottomInset - kWheelHeight, width, kWheelHeight});
}

std::shared_ptr<ui::View> LocationPickerView::viewForRow(ui::PickerView& picker, long row, long)
{
    // A negative row turns into a huge index, so the one bounds check below covers both ends and
    // yields an empty label. The component number is ignored.
    const auto index = static_cast<std::size_t>(row);
    return KvrPickerSheet::rowLabel(index < dataSource_.size() ? dataSource_[index] : std::string(),
                                    ui::Font::systemFont(16), {picker.bounds().width(), kRowHeight});
}

} // namespace kvr
