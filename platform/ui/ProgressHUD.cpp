/*
 * Shows and hides an overlay whose centred panel is sized from its contents at each layout.
 * Setters store a value and ask for a new layout or drawing; layoutSubviews stacks indicator,
 * label and details, and draw adds the progress ring in the room left for it. Each way of hiding
 * ends in finishHiding, which cancels the pending timer, may remove the HUD from its superview and
 * runs the completion block once. The delayed hide depends on the main queue, with hideTimer_ at 0
 * when nothing is pending.
 */
#include "ui/ProgressHUD.h"

#include "ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr double PanelGap = 4;
// The side of the square that layoutSubviews reserves and draw centres the ring in.
constexpr double RingSize = 37;

} // namespace

ProgressHUD::ProgressHUD(const View& container)
    : View(container.bounds()), panel_(std::make_shared<View>()), spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::WhiteLarge)),
      label_(std::make_shared<Label>()), detailsLabel_(std::make_shared<Label>())
{
    // The frame is copied from the container once; the mask lets the HUD follow later changes of
    // its size.
    setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    panel_->setCornerRadius(10);
    panel_->setUserInteractionEnabled(false);
    addSubview(panel_);
    panel_->addSubview(spinner_);
    label_->setFont(Font::boldSystemFont(16));
    label_->setTextColor(Color::whiteColor());
    label_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setFont(Font::boldSystemFont(12));
    detailsLabel_->setTextColor(Color::whiteColor());
    detailsLabel_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setNumberOfLines(0);
    panel_->addSubview(label_);
    panel_->addSubview(detailsLabel_);
    spinner_->startAnimating();
    setHidden(true);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showAddedTo(View& view, bool animated)
{
    auto hud = std::make_shared<ProgressHUD>(view);
    view.addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allForView(const View& view)
{
    std::vector<std::shared_ptr<ProgressHUD>> huds;
    for (const auto& subview : view.subviews()) {
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(subview))
            huds.push_back(hud);
    }
    return huds;
}

std::shared_ptr<ProgressHUD> ProgressHUD::forView(const View& view)
{
    const auto huds = allForView(view);
    return huds.empty() ? nullptr : huds.front();
}

bool ProgressHUD::hideForView(View& view, bool animated)
{
    auto hud = forView(view);
    if (!hud)
        return false;
    // Overrides the HUD's own setting, so it leaves the view even if it was set to stay.
    hud->removeFromSuperViewOnHide = true;
    hud->hide(animated);
    return true;
}

size_t ProgressHUD::hideAllForView(View& view, bool animated)
{
    // The list owns the HUDs and is separate from the subviews, so removing them in the loop does
    // not disturb it.
    const auto huds = allForView(view);
    for (const auto& hud : huds) {
        hud->removeFromSuperViewOnHide = true;
        hud->hide(animated);
    }
    return huds.size();
}

void ProgressHUD::setMode(Mode mode)
{
    mode_ = mode;
    setNeedsLayout();
}

void ProgressHUD::setLabelText(std::string text)
{
    label_->setText(std::move(text));
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(std::string text)
{
    detailsLabel_->setText(std::move(text));
    setNeedsLayout();
}

void ProgressHUD::setProgress(double progress)
{
    // NaN and infinities keep the last progress, since clamp would let NaN through.
    if (std::isfinite(progress))
        progress_ = std::clamp(progress, 0.0, 1.0);
    setNeedsDisplay();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> view)
{
    if (customView_)
        customView_->removeFromSuperview();
    customView_ = std::move(view);
    if (customView_)
        panel_->addSubview(customView_);
    setNeedsLayout();
}

void ProgressHUD::show(bool)
{
    // A delayed hide left from an earlier showing would otherwise close this one too soon.
    if (hideTimer_ != 0) {
        gcd::mainQueue().cancel(hideTimer_);
        hideTimer_ = 0;
    }
    shown_ = true;
    setHidden(false);
    setAlpha(1);
    setNeedsLayout();
    layoutIfNeeded();
}

void ProgressHUD::hide(bool animated, double delay)
{
    if (delay <= 0) {
        hide(animated);
        return;
    }
    // A later delayed hide replaces the earlier one, so at most one timer is pending.
    if (hideTimer_ != 0)
        gcd::mainQueue().cancel(hideTimer_);
    // The weak reference keeps the timer from holding a discarded HUD alive.
    std::weak_ptr<View> weak = weak_from_this();
    hideTimer_ = gcd::after(delay, [weak] {
        if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) {
            // The timer has fired, so its id is cleared before finishHiding could try to cancel
            // it.
            self->hideTimer_ = 0;
            self->hide(true);
        }
    });
}

// Both values of the flag hide at once.
void ProgressHUD::hide(bool) { finishHiding(); }

void ProgressHUD::finishHiding()
{
    // Hiding twice must not run the completion block again.
    if (!shown_)
        return;
    // Removal from the superview may release the last other reference, and members are still used
    // after it.
    const auto keep = shared_from_this();
    if (hideTimer_ != 0) {
        gcd::mainQueue().cancel(hideTimer_);
        hideTimer_ = 0;
    }
    shown_ = false;
    setHidden(true);
    if (removeFromSuperViewOnHide)
        removeFromSuperview();
    if (completionBlock) {
        // The block is moved out and the member cleared before the call, so it runs once and may
        // itself set a new block or show the HUD again.
        const auto done = std::move(completionBlock);
        completionBlock = nullptr;
        done();
    }
}

void ProgressHUD::layoutSubviews()
{
    View::layoutSubviews();
    const Rect box = bounds();
    // Two margins lie inside the panel and two outside. In a box 320 wide with margin 20 the label
    // gets at most 240, which makes a panel of 280 with 20 free on each side.
    const double maxWidth = std::max(0.0, box.width() - 4 * margin);
    spinner_->setHidden(mode_ != Mode::Indeterminate);
    // Stays zero in Text mode, or in CustomView mode without a view, and then takes no room.
    Size indicator{};
    if (mode_ == Mode::Indeterminate)
        indicator = spinner_->bounds().size;
    else if (mode_ == Mode::Determinate || mode_ == Mode::AnnularDeterminate)
        indicator = {RingSize, RingSize};
    else if (mode_ == Mode::CustomView && customView_)
        indicator = customView_->bounds().size;
    const Size label = label_->text().empty() ? Size{} : label_->sizeThatFits({maxWidth, 0});
    const Size details = detailsLabel_->text().empty() ? Size{} : detailsLabel_->sizeThatFits({maxWidth, 0});
    const double labelWidth = std::min(label.width, maxWidth);
    const double width = std::max({indicator.width, labelWidth, details.width}) + 2 * margin;
    // With margin 20, a ring of 37 and a label 20 high, the sum is 97 and one gap makes it 101.
    // Below, the label then starts at 61 and ends at 81, one margin above the panel's bottom.
    double height = 2 * margin + indicator.height + label.height + details.height;
    if (indicator.height > 0 && label.height > 0)
        height += PanelGap;
    if (details.height > 0 && (label.height > 0 || indicator.height > 0))
        height += PanelGap;
    panel_->setFrame({(box.width() - width) / 2, (box.height() - height) / 2, width, height});
    panel_->setBackgroundColor(color.value_or(Color::white(0, 0.8)));
    double y = margin;
    if (indicator.height > 0) {
        const Rect place{(width - indicator.width) / 2, y, indicator.width, indicator.height};
        if (mode_ == Mode::Indeterminate)
            spinner_->setFrame(place);
        else if (mode_ == Mode::CustomView && customView_)
            customView_->setFrame(place);
        y += indicator.height + (label.height > 0 ? PanelGap : 0);
    }
    label_->setFrame({(width - labelWidth) / 2, y, labelWidth, label.height});
    y += label.height + (label.height > 0 && details.height > 0 ? PanelGap : 0);
    detailsLabel_->setFrame({margin, y, width - 2 * margin, details.height});
}

void ProgressHUD::draw(cairo_t* cairo, Rect) const
{
    if (dimBackground) {
        // cairo_paint fills the whole clip region, so no path is needed.
        paint::setColor(cairo, Color::white(0, 0.5));
        cairo_paint(cairo);
    }
    if (mode_ != Mode::Determinate && mode_ != Mode::AnnularDeterminate)
        return;
    // The progress ring is drawn over the panel's top.
    const Rect panel = panel_->frame();
    const double cx = panel.midX();
    // The centre of the square that layoutSubviews left at the panel's top.
    const double cy = panel.y() + margin + RingSize / 2;
    const double pi = std::acos(-1.0);
    cairo_set_line_width(cairo, 3);
    paint::setColor(cairo, Color::white(1, 0.3));
    // The radius is 16.5, so the line of width 3 reaches 18 from the centre and stays inside the
    // reserved 18.5.
    cairo_arc(cairo, cx, cy, RingSize / 2 - 2, 0, 2 * pi);
    cairo_stroke(cairo);
    paint::setColor(cairo, Color::whiteColor());
    // The arc starts at the top and grows clockwise, as y points down; progress 0.25 ends at angle
    // 0, on the right.
    cairo_arc(cairo, cx, cy, RingSize / 2 - 2, -pi / 2, -pi / 2 + 2 * pi * progress_);
    cairo_stroke(cairo);
}

} // namespace ui
