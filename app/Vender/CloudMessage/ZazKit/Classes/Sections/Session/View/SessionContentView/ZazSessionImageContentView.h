#pragma once
// A picture message: its thumbnail with rounded corners and, while the picture moves, the progress
// overlay; no bubble. A tap reports the picture's view.
#include "ZazSessionMessageContentView.h"
#include "Vender/CloudMessage/ZazKit/ZazLoadProgressView.h"

namespace kvr {

class ZazSessionImageContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    void onTouchUpInside(ui::Control& sender) override;
    void updateProgress(float progress) override;
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<ZazLoadProgressView>& progressView() const { return progressView_; }

private:
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ZazLoadProgressView> progressView_;
};

} // namespace kvr
