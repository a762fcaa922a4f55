/*
 * Puts one label on the base bubble; initSessionMessageContentView() creates it and must run
 * before refresh and layout, which use the label unchecked.
 */
#pragma once
// A call notice: its text in a bubble.
#include "ZazSessionMessageContentView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/Label/ZazAttributedLabel.h"

namespace kvr {

class ZazSessionNetChatNotifyContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    const std::shared_ptr<ZazAttributedLabel>& textLabel() const { return textLabel_; }

private:
    std::shared_ptr<ZazAttributedLabel> textLabel_;
};

} // namespace kvr
