#pragma once
// A file message: a white card with the file icon, the name (cut in the middle), the size in KB and,
// while it is sent, a progress bar.
#include "ZazSessionMessageContentView.h"
#include "ui/Label.h"
#include "ui/ProgressView.h"

namespace kvr {

class ZazSessionFileTransContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    void onTouchUpInside(ui::Control& sender) override;
    void updateProgress(float progress) override;
    const std::shared_ptr<ui::View>& bkgView() const { return bkgView_; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& sizeLabel() const { return sizeLabel_; }
    const std::shared_ptr<ui::ProgressView>& progressView() const { return progressView_; }

private:
    std::shared_ptr<ui::View> bkgView_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> sizeLabel_;
    std::shared_ptr<ui::ProgressView> progressView_;
};

} // namespace kvr
