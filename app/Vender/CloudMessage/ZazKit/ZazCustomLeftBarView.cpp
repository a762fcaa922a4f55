/*
 * Builds a fixed-size bar view that ignores the frame it is given and lets its one badge be
 * replaced or, with null, removed.
 */
#include "ZazCustomLeftBarView.h"

namespace kvr {

ZazCustomLeftBarView::ZazCustomLeftBarView(ui::Rect /*frame*/) : ui::Control(ui::Rect{0, 0, 50, 44})
{
    setUserInteractionEnabled(false);
    setBackgroundColor(ui::Color::clearColor());
    auto badge = ZazBadgeView::viewWithBadgeTip("");
    badge->setFrame({0, 8, 0, 0});
    badge->setHidden(true);
    setBadgeView(std::move(badge));
}

void ZazCustomLeftBarView::setBadgeView(std::shared_ptr<ZazBadgeView> badgeView)
{
    if (badgeView_)
        badgeView_->removeFromSuperview();
    badgeView_ = std::move(badgeView);
    if (badgeView_)
        addSubview(badgeView_);
}

void ZazCustomLeftBarView::layoutSubviews()
{
    ui::Control::layoutSubviews();
    // Only y changes: at the initial height of 44 the centres land on 22, which replaces the
    // badge's starting y of 8.
    for (const auto& subview : subviews())
        subview->setCenter({subview->center().x, bounds().height() / 2});
}

} // namespace kvr
