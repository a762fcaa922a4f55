#pragma once
// A back-button view for a chat's navigation bar with an unread badge; its subviews are centred
// vertically. It takes no touches itself.
#include "ZazBadgeView.h"

#include "ui/Control.h"

#include <memory>

namespace kvr {

class ZazCustomLeftBarView : public ui::Control {
public:
    /// 50 x 44, clear, with a hidden, empty badge at (0, 8).
    explicit ZazCustomLeftBarView(ui::Rect frame = {});

    const std::shared_ptr<ZazBadgeView>& badgeView() const { return badgeView_; }
    void setBadgeView(std::shared_ptr<ZazBadgeView> badgeView);
    void layoutSubviews() override;

private:
    std::shared_ptr<ZazBadgeView> badgeView_;
};

} // namespace kvr
