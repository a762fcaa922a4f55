#pragma once
// A video message: its cover with rounded corners, the play sign in the middle and, while it is
// sent, the progress overlay.
#include "ZazSessionMessageContentView.h"
#include "Vender/CloudMessage/ZazKit/ZazLoadProgressView.h"

#include "ui/Button.h"

namespace kvr {

class ZazSessionVideoContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    void onTouchUpInside(ui::Control& sender) override;
    void updateProgress(float progress) override;
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
    const std::shared_ptr<ZazLoadProgressView>& progressView() const { return progressView_; }

private:
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Button> playBtn_;
    std::shared_ptr<ZazLoadProgressView> progressView_;
};

} // namespace kvr
