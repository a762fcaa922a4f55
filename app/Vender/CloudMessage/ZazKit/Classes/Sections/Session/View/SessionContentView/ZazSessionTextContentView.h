#pragma once
// A text message: its text with emoticons and links in a rich-text label; a tap on a link reports
// the link's data.
#include "ZazSessionMessageContentView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/Label/ZazAttributedLabel.h"

namespace kvr {

class ZazSessionTextContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    void onLinkClicked(const std::any& linkData);
    const std::shared_ptr<ZazAttributedLabel>& textLabel() const { return textLabel_; }

private:
    std::shared_ptr<ZazAttributedLabel> textLabel_;
    std::shared_ptr<ZazAttributedLabelDelegate> labelDelegate_;
};

} // namespace kvr
