/*
 * Sets a count field beside its unit label, the field taking the bar's width less a left inset and
 * a quarter of the screen, and the label standing in the strip that remains.
 */
#include "Views/InviteTimesView/InviteTimesView.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"

#include "ui/Screen.h"

namespace kvr {

InviteTimesView::InviteTimesView(ui::Rect frame)
    : ui::View(frame),
      textField_(std::make_shared<ui::TextField>()),
      timesLabel_(std::make_shared<ui::Label>())
{
    setBackgroundColor(ui::Color::white(0.973));
    textField_->setBackgroundColor(ui::Color::whiteColor());
    textField_->leftView = std::make_shared<ui::View>(ui::Rect{0, 0, 10, 5});
    textField_->leftViewMode = ui::TextFieldViewMode::Always;
    textField_->inputView = std::make_shared<ui::View>();
    textField_->setPlaceholder("1");
    timesLabel_->setText(localizedString("times"));
    timesLabel_->setFont(ui::Font::systemFont(15));
    timesLabel_->setTextColor(themeColor());
    addSubview(textField_);
    addSubview(timesLabel_);
}

void InviteTimesView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double quarterScreen = ui::Screen::main().bounds().width() / 4;
    const auto box = bounds();
    textField_->setFrame({kFieldInset, kFieldInset, box.width() - kFieldInset - quarterScreen,
                          box.height() - 2 * kFieldInset});
    // The label starts 7.5 points left of the middle of the strip beside the field. With screen
    // and bar both 320 wide, the quarter is 80, the field spans 5 to 240 and the label starts at
    // 240 + 40 - 7.5 = 272.5.
    const double labelLeft = textField_->frame().maxX() + quarterScreen * 0.5 - 7.5;
    timesLabel_->setFrame({labelLeft, 0, timesLabel_->intrinsicContentSize().width, box.height()});
}

} // namespace kvr
