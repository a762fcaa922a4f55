/*
 * Builds a mask, a white panel and two buttons, and leaves the panel's remaining content and the
 * confirm action to the derived sheet. The constructor wires and nests the views, show starts the
 * slide, and layoutSubviews places the mask and buttons before it calls layoutPanel. The panel's
 * frame is set outside layoutSubviews, so a layout pass during the slide does not move the panel
 * itself.
 */
#include "Views/KvrPickerSheet/KvrPickerSheet.h"

#include "KvrNestUtility.h"

#include "ui/Animations.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

ui::ButtonPtr panelButton(const char* title, const ui::Color& colour)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->setTitleColor(colour);
    button->setBackgroundColor(ui::Color::whiteColor());
    button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    return button;
}

} // namespace

KvrPickerSheet::KvrPickerSheet(ui::Rect frame, double panelHeight, double buttonsTop)
    : ui::View(frame),
      panelHeight_(panelHeight),
      buttonsTop_(buttonsTop),
      maskView_(std::make_shared<ui::Button>()),
      containView_(std::make_shared<ui::View>()),
      cancelButton_(panelButton("取消", ui::Color::blackColor())),
      confirmButton_(panelButton("确定", ui::Color::rgb(22, 170, 235)))
{
    maskView_->setBackgroundColor(ui::Color::clearColor());
    containView_->setBackgroundColor(ui::Color::whiteColor());
    // The buttons belong to the sheet, so they never outlive it.
    maskView_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { dismissPickerView(); });
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { dismissPickerView(); });
    // clickSureButton is pure virtual here; it is reached on a tap, when the derived sheet is
    // fully built.
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { clickSureButton(); });
    addSubview(maskView_);
    addSubview(containView_);
    containView_->addSubview(cancelButton_);
    containView_->addSubview(confirmButton_);
    containView_->setFrame(restingPanelFrame());
}

// Needs a sheet already owned by a shared_ptr, so it cannot be called from a constructor, where
// shared_from_this throws. A role the derived sheet does not implement is left unset on the wheel.
// No frame is given here.
std::shared_ptr<ui::PickerView> KvrPickerSheet::makeWheel()
{
    auto wheel = std::make_shared<ui::PickerView>();
    if (auto self = std::dynamic_pointer_cast<ui::PickerViewDataSource>(shared_from_this()))
        wheel->dataSource = self;
    if (auto self = std::dynamic_pointer_cast<ui::PickerViewDelegate>(shared_from_this()))
        wheel->delegate = self;
    containView_->addSubview(wheel);
    return wheel;
}

std::shared_ptr<ui::Label> KvrPickerSheet::rowLabel(const std::string& text, const ui::Font& font, ui::Size size)
{
    auto label = std::make_shared<ui::Label>(ui::Rect{{0, 0}, size});
    label->setText(text);
    label->setFont(font);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

ui::Rect KvrPickerSheet::restingPanelFrame() const
{
    const auto screen = ui::Screen::main().bounds().size;
    // With a screen 667 high and a panel of 250, the panel rests at y = 417.
    return {{0, screen.height - panelHeight_}, {screen.width, panelHeight_}};
}

void KvrPickerSheet::show()
{
    const auto screen = ui::Screen::main().bounds().size;
    // The top edge starts exactly at the screen's bottom, out of sight; this also resets a sheet
    // that was shown before. Only the position changes in the animation, as both frames have the
    // same size.
    containView_->setFrame({{0, screen.height}, {screen.width, panelHeight_}});
    const std::weak_ptr<ui::View> weak = shared_from_this();
    ui::Animations::animate(kSlideSeconds, [this, weak] {
        if (weak.lock())
            containView_->setFrame(restingPanelFrame());
    });
}

void KvrPickerSheet::dismissPickerView() { removeFromSuperview(); }

void KvrPickerSheet::layoutSubviews()
{
    ui::View::layoutSubviews();
    const auto screen = ui::Screen::main().bounds().size;
    maskView_->setFrame({{0, 0}, {screen.width, screen.height - panelHeight_}});
    const auto panel = containView_->bounds();
    // The widths must be known first: the frames below keep each button's fitted width and replace
    // its height.
    for (const auto& button : {cancelButton_, confirmButton_})
        button->sizeToFit();
    cancelButton_->setFrame({{kButtonInset, buttonsTop_}, {cancelButton_->frame().width(), kButtonHeight}});
    // Measured from the right edge: in a panel 375 wide, a button 40 wide starts at 375 - 15 - 40
    // = 320.
    confirmButton_->setFrame({{panel.width() - kButtonInset - confirmButton_->frame().width(), buttonsTop_},
                              {confirmButton_->frame().width(), kButtonHeight}});
    layoutPanel(panel);
}

} // namespace kvr
