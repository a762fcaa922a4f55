#pragma once
// What a profile page shows behind its empty table when its first load failed and it has nothing
// to show: a picture in the middle, "点击页面刷新" below it; a tap anywhere runs the block.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class UserProfileNoNetworkRefreshView : public ui::View {
public:
    UserProfileNoNetworkRefreshView(ui::Rect frame, std::function<void()> noNetworkRefreshViewTapActiolnBlock);

    const ui::ImageViewPtr& refreshImageView() const { return refreshImageView_; }
    const ui::LabelPtr& refreshLabel() const { return refreshLabel_; }

    void noNetworkTapAction();
    void layoutSubviews() override;

private:
    ui::ImageViewPtr refreshImageView_;
    ui::LabelPtr refreshLabel_;
    std::function<void()> noNetworkRefreshViewTapActionBlock_;
};

} // namespace kvr
