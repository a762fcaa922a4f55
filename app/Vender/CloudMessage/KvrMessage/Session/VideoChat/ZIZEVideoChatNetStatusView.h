#pragma once
// The network quality of a call as one icon ("netstat_" followed by the level, 0 best to 3 worst),
// right-aligned and centred vertically in the view; nothing shows until the first refresh.
#include "ui/ImageView.h"
#include "ui/View.h"

#include <memory>

namespace kvr {

class ZIZEVideoChatNetStatusView : public ui::View {
public:
    explicit ZIZEVideoChatNetStatusView(ui::Rect frame = {});

    /// Shows the icon of `level`, sized to fit; a level without an icon shows an empty one.
    void refreshWithNetState(long level);
    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& statusImageView() const { return statusImageView_; }

private:
    void setup();

    std::shared_ptr<ui::ImageView> statusImageView_;
};

} // namespace kvr
