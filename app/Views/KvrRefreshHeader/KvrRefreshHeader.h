#pragma once
// The app's pull-to-refresh header, 50 points high, made with the action it runs when a pull
// starts refreshing.
#include "ui/RefreshControl.h"
#include "ui/WeakCall.h"

#include <functional>
#include <memory>

namespace kvr {

class KvrRefreshHeader : public ui::RefreshControl {
public:
    static constexpr double kHeight = 50;

    /// The header calling `action` on `target` (held weakly) when a pull starts refreshing.
    template <typename Target, typename Action>
    static std::shared_ptr<KvrRefreshHeader> headerWithRefreshingTarget(Target* target, Action action)
    {
        return headerWithRefreshingBlock(ui::weakCall(target, action));
    }
    static std::shared_ptr<KvrRefreshHeader> headerWithRefreshingBlock(std::function<void()> block)
    {
        return std::make_shared<KvrRefreshHeader>(std::move(block));
    }

    explicit KvrRefreshHeader(std::function<void()> block) : ui::RefreshControl(Kind::Header, std::move(block))
    {
    }
};

} // namespace kvr
