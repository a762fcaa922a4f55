/*
 * Shows the refresh control's state with two pictures in the same spot, of which the arrow is
 * hidden while the spinner turns. prepare creates them, placeSubviews centres them and setState
 * switches between them. The view tree owns both pictures and the header keeps weak references, so
 * each use locks them first and skips one that is gone.
 */
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "ui/Animations.h"
#include "ui/Image.h"
#include "ui/Screen.h"

namespace kvr {

std::shared_ptr<KvrRefreshHeader> KvrRefreshHeader::headerWithRefreshingBlock(std::function<void()> block)
{
    return std::make_shared<KvrRefreshHeader>(std::move(block));
}

KvrRefreshHeader::KvrRefreshHeader(std::function<void()> block) : RefreshControl(Kind::Header, std::move(block))
{
}

void KvrRefreshHeader::prepare()
{
    RefreshControl::prepare();
    setBackgroundColor(ui::Color::clearColor());
    ui::Rect frame = this->frame();
    frame.size.height = kHeight;
    setFrame(frame);

    // The local pointer keeps the picture alive until addSubview has taken it; the weak member
    // alone would not.
    auto logo = std::make_shared<ui::ImageView>(ui::Image::named("iconfont-xiala.png"));
    addSubview(logo);
    logo_ = logo;
    auto loading = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
    loading->setHidesWhenStopped(true);
    loading->sizeToFit();
    addSubview(loading);
    loading_ = loading;
}

void KvrRefreshHeader::placeSubviews()
{
    RefreshControl::placeSubviews();
    const ui::Point middle{ui::Screen::main().bounds().width() / 2, kHeight / 2};
    if (const auto logo = logo_.lock())
        logo->setCenter(middle);
    if (const auto loading = loading_.lock())
        loading->setCenter(middle);
}

void KvrRefreshHeader::setState(State newState)
{
    // Read before the base class takes the new state, because the arrow's turn below depends on
    // the state being left.
    const State old = state();
    if (newState == old)
        return;
    RefreshControl::setState(newState);
    const auto logo = logo_.lock();
    const auto loading = loading_.lock();
    switch (newState) {
    case State::Refreshing:
        if (loading)
            loading->startAnimating();
        if (logo)
            logo->setHidden(true);
        break;
    case State::Pulling:
    case State::Idle:
        if (loading)
            loading->stopAnimating();
        if (logo)
            logo->setHidden(false);
        if (newState == State::Pulling)
            turnArrow(kPullingRotation, true);
        else
            turnArrow(0, old != State::Refreshing);
        break;
    default:
        break;
    }
}

void KvrRefreshHeader::turnArrow(double angle, bool animated)
{
    const auto logo = logo_.lock();
    if (!logo)
        return;
    // An angle of 0 gives the exact identity rather than a computed rotation.
    const auto turn = [&logo, angle] { logo->setTransform(angle == 0 ? ui::Transform::identity() : ui::Transform::rotation(angle)); };
    if (animated)
        ui::Animations::animate(0.25, turn);
    else
        turn();
}

std::shared_ptr<ui::RefreshControl> spinnerOnlyFooter(std::function<void()> action)
{
    auto footer = ui::RefreshControl::footer(std::move(action));
    footer->refreshingTitleHidden = true;
    // The empty title removes the idle text; the flag above covers just the refreshing text.
    footer->setTitle("", ui::RefreshControl::State::Idle);
    return footer;
}

} // namespace kvr
