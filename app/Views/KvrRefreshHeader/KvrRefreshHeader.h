#pragma once
// The pull-to-refresh header of the app's lists: 50 pt high, an arrow ("iconfont-xiala.png") that
// turns half a turn once releasing would refresh, and a small grey spinner while the list reloads,
// both centred at (screen width / 2, 25). The refresh control does the scrolling work and calls the
// action; the header only draws its states.
#include "ui/ActivityIndicatorView.h"
#include "ui/ImageView.h"
#include "ui/RefreshControl.h"
#include "ui/WeakCall.h"

#include <functional>
#include <memory>

namespace kvr {

class KvrRefreshHeader : public ui::RefreshControl {
public:
    static constexpr double kHeight = 50;
    /// Half a turn, a hair short so that the arrow turns the same way back.
    static constexpr double kPullingRotation = -(3.14159265358979323846 - 0.000001);

    /// The header calling `action` on `target` (held weakly) when a pull starts refreshing.
    template <typename Target, typename Action>
    static std::shared_ptr<KvrRefreshHeader> headerWithRefreshingTarget(Target* target, Action action)
    {
        return headerWithRefreshingBlock(ui::weakCall(target, action));
    }
    static std::shared_ptr<KvrRefreshHeader> headerWithRefreshingBlock(std::function<void()> block);

    explicit KvrRefreshHeader(std::function<void()> block);

    std::shared_ptr<ui::ImageView> logo() const { return logo_.lock(); }
    std::shared_ptr<ui::ActivityIndicatorView> loading() const { return loading_.lock(); }

    void prepare() override;
    void placeSubviews() override;
    void setState(State state) override;

private:
    void turnArrow(double angle, bool animated);

    std::weak_ptr<ui::ImageView> logo_;
    std::weak_ptr<ui::ActivityIndicatorView> loading_;
};

/// The lists' automatic load-more footer that shows only its spinner: no idle text, the refreshing
/// text hidden.
std::shared_ptr<ui::RefreshControl> spinnerOnlyFooter(std::function<void()> action);

} // namespace kvr
