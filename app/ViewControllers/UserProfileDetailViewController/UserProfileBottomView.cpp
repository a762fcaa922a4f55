/*
 * Lays out a bar of up to three buttons in one row and passes their taps on to blocks set by the
 * owner. updateButtonsLayoutWithIsGod stores two flags and hides the buttons that don't apply;
 * layoutSubviews computes the frames from the same flags, so visibility and widths stay in step.
 * Until that first update the bar is laid out for a god who isn't followed.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileBottomView.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kBottomLineWidth = 0.5;
constexpr double kBottomTopLineOffset = 0.2;

double bottomButtonWidth()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7: return 75;
    case ui::DeviceSizeClass::Inch5_5: return 83;
    default: return 64;
    }
}

std::shared_ptr<ui::View> bottomSeparator()
{
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(ui::Color::white(0.898));
    return line;
}

ui::ButtonPtr bottomButton(const ui::Button::Action& action)
{
    auto button = std::make_shared<ui::Button>();
    button->addAction(ui::ControlEvent::TouchUpInside, action);
    return button;
}

} // namespace

// The actions look at the blocks when a tap comes, so the owner may set or replace them after
// construction, and a tap without a block does nothing. They hold a plain pointer to this view, so
// the buttons must not be tapped once the view is gone.
UserProfileBottomView::UserProfileBottomView(ui::Rect frame)
    : ui::View(frame),
      followUserButton_(bottomButton([this](ui::Control& control) {
          if (followUserButtonActionBlock)
              followUserButtonActionBlock(static_cast<ui::Button&>(control));
      })),
      chatToUserButton_(bottomButton([this](ui::Control& control) {
          if (chatToUserButtonActionBlock)
              chatToUserButtonActionBlock(static_cast<ui::Button&>(control));
      })),
      orderUserButton_(bottomButton([this](ui::Control& control) {
          if (orderUserButtonActionBlock)
              orderUserButtonActionBlock(static_cast<ui::Button&>(control));
      })),
      followButtonRightSeparator_(bottomSeparator()),
      chatButtonLeftSeparator_(bottomSeparator()),
      bottomViewTopSeparator_(bottomSeparator()),
      buttonWidth_(bottomButtonWidth())
{
    setBackgroundColor(ui::Color::whiteColor());
    followUserButton_->setImage(ui::Image::named("guanzhu11.png"));
    followUserButton_->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    chatToUserButton_->setImage(ui::Image::named("liaotian11.png"));
    chatToUserButton_->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    orderUserButton_->setBackgroundImage(colorimage::generateImageWithColor(themeColor()));
    orderUserButton_->setTitle(localizedString("Order TA"));
    // The upright lines are subviews of their buttons: they vanish when the button is hidden, and
    // their frames count from the button's own corner.
    followUserButton_->addSubview(followButtonRightSeparator_);
    chatToUserButton_->addSubview(chatButtonLeftSeparator_);
    // The top line is added last so that it lies over the buttons.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{followUserButton_, chatToUserButton_, orderUserButton_,
                                                                             bottomViewTopSeparator_})
        addSubview(view);
}

void UserProfileBottomView::updateButtonsLayoutWithIsGod(bool isGod, bool isFollowed)
{
    isGod_ = isGod;
    isFollowed_ = isFollowed;
    followUserButton_->setHidden(isFollowed);
    orderUserButton_->setHidden(!isGod);
    setNeedsLayout();
    // Forces the layout now, so the frames already fit the new flags when the call returns.
    layoutIfNeeded();
}

void UserProfileBottomView::chooseOrderButtonTitleWith(bool isAccountHidden)
{
    orderUserButton_->setTitle(localizedString(isAccountHidden ? "Play Together" : "Order TA"));
}

void UserProfileBottomView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double width = bounds().width();
    const double height = bounds().height();
    // With a width of 375 and buttons of 75, an unfollowed god gets follow at 0 to 75, chat at 75
    // to 150 and order at 150 to 375. A followed user who is no god gets chat alone, from 0 to
    // 375.
    const double followWidth = isFollowed_ ? 0 : buttonWidth_;
    followUserButton_->setFrame({0, 0, followWidth, height});
    // Without the order button the chat button takes the rest of the row.
    const double chatWidth = isGod_ ? buttonWidth_ : std::max(0.0, width - followWidth);
    chatToUserButton_->setFrame({followWidth, 0, chatWidth, height});
    const double orderLeft = followWidth + chatWidth;
    orderUserButton_->setFrame({orderLeft, 0, isGod_ ? std::max(0.0, width - orderLeft) : 0, isGod_ ? height : 0});
    followButtonRightSeparator_->setFrame({followWidth - kBottomLineWidth, 0, kBottomLineWidth, height});
    chatButtonLeftSeparator_->setFrame({0, 0, kBottomLineWidth, height});
    // The top line stops where the order button starts, at 150 in the case above, so it doesn't
    // run across the coloured button.
    const double lineEnd = isGod_ ? orderLeft : width;
    bottomViewTopSeparator_->setFrame({0, kBottomTopLineOffset, lineEnd, kBottomLineWidth});
}

} // namespace kvr
