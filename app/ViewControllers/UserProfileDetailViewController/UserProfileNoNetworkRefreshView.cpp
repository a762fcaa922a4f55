/*
 * Centres a picture with a caption under it and turns a tap on the view into a call of the block
 * given at construction. The view keeps no loading state: it neither hides itself nor checks the
 * outcome, which is left to the block's owner.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileNoNetworkRefreshView.h"

#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "ui/GestureRecognizer.h"

namespace kvr {
namespace {

constexpr double kRefreshLabelGap = 8;

} // namespace

UserProfileNoNetworkRefreshView::UserProfileNoNetworkRefreshView(ui::Rect frame, std::function<void()> noNetworkRefreshViewTapActiolnBlock)
    : ui::View(frame),
      refreshImageView_(std::make_shared<ui::ImageView>(ui::Image::named("user_profile_no_network_refresh"))),
      refreshLabel_(std::make_shared<ui::Label>()),
      noNetworkRefreshViewTapActionBlock_(std::move(noNetworkRefreshViewTapActiolnBlock))
{
    refreshLabel_->setFont(ui::Font::systemFont(13));
    // Light gray is used if the hex text cannot be parsed.
    refreshLabel_->setTextColor(hexcolor::colorWithHexString("#C9C9C9").value_or(ui::Color::lightGrayColor()));
    refreshLabel_->setTextAlignment(ui::TextAlignment::Center);
    refreshLabel_->setText("点击页面刷新");
    addSubview(refreshImageView_);
    addSubview(refreshLabel_);
    setUserInteractionEnabled(true);
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { noNetworkTapAction(); }));
}

void UserProfileNoNetworkRefreshView::noNetworkTapAction()
{
    // An empty std::function throws when called, so a view built without a block ignores taps.
    if (noNetworkRefreshViewTapActionBlock_)
        noNetworkRefreshViewTapActionBlock_();
}

void UserProfileNoNetworkRefreshView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const auto picture = refreshImageView_->sizeThatFits({0, 0});
    const auto centre = bounds().center();
    // The picture alone is centred, and the caption hangs below it. In a 300 by 400 view a 100 by
    // 80 picture covers y 160 to 240 and the caption starts at 248.
    refreshImageView_->setFrame({centre.x - picture.width / 2, centre.y - picture.height / 2, picture.width, picture.height});
    const auto text = refreshLabel_->sizeThatFits({0, 0});
    refreshLabel_->setFrame({centre.x - text.width / 2, refreshImageView_->frame().maxY() + kRefreshLabelGap, text.width, text.height});
}

} // namespace kvr
