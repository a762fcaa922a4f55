#include "Views/IdentityAuthenticationGuideView/IdentityAuthenticationGuideView.h"

#include "Navigation/KvrNavigationController.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kBubbleMargin = 12;
constexpr double kBubbleButtonHeight = 30;

} // namespace

IdentityAuthenticationGuideView::IdentityAuthenticationGuideView(ui::Rect frame)
    : ui::View(frame),
      titleLabel_(std::make_shared<ui::Label>()),
      messageLabel_(std::make_shared<ui::Label>()),
      authenticationButton_(std::make_shared<ui::Button>())
{
    setBackgroundColor(ui::Color::whiteColor());
    setCornerRadius(6);
    setBorderWidth(0.5);
    setBorderColor(ui::Color::white(0.898));
    titleLabel_->setFont(ui::Font::boldSystemFont(14));
    titleLabel_->setText("大神开启了聊天保护设置");
    messageLabel_->setFont(ui::Font::systemFont(12));
    messageLabel_->setTextColor(ui::Color::white(0.608));
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setText("你需要下一次成功单，或者身份认证才能与TA开启对话哦~");
    authenticationButton_->setTitle("立即认证");
    authenticationButton_->setTitleColor(ui::Color::whiteColor());
    authenticationButton_->setBackgroundColor(themeColor());
    authenticationButton_->setCornerRadius(4);
    authenticationButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
        if (jumpToIdentityAuthenticationBlock_)
            jumpToIdentityAuthenticationBlock_();
    });
    addSubview(titleLabel_);
    addSubview(messageLabel_);
    addSubview(authenticationButton_);
}

void IdentityAuthenticationGuideView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double width = std::max(0.0, bounds().width() - 2 * kBubbleMargin);
    const double titleHeight = titleLabel_->sizeThatFits({width, 0}).height;
    titleLabel_->setFrame({kBubbleMargin, kBubbleMargin, width, titleHeight});
    const double messageHeight = messageLabel_->sizeThatFits({width, 0}).height;
    messageLabel_->setFrame({kBubbleMargin, titleLabel_->frame().maxY() + 6, width, messageHeight});
    authenticationButton_->setFrame({kBubbleMargin, bounds().height() - kBubbleMargin - kBubbleButtonHeight, width, kBubbleButtonHeight});
}

} // namespace kvr
