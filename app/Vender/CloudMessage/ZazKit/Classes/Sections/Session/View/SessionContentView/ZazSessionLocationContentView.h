#pragma once
// A place message: the map preview with the place's name on a band near its bottom; no bubble.
#include "ZazSessionMessageContentView.h"
#include "ui/Label.h"

namespace kvr {

class ZazSessionLocationContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    void onTouchUpInside(ui::Control& sender) override;
    /// The preview, made on first use.
    const std::shared_ptr<ui::ImageView>& imageView();
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> titleLabel_;
};

} // namespace kvr
