#pragma once
// A message of a kind this client cannot show: "未知类型消息" in its bubble.
#include "ZazSessionMessageContentView.h"
#include "ui/Label.h"

namespace kvr {

class ZazSessionUnknowContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    const std::shared_ptr<ui::Label>& label() const { return label_; }

private:
    std::shared_ptr<ui::Label> label_;
};

} // namespace kvr
