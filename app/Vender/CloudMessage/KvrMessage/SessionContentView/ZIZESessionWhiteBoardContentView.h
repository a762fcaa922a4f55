#pragma once
// A whiteboard notice that opened a session: the whiteboard icon at the left of the bubble and the
// notice's text beside it, white when the user sent it, black when the partner did.
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/Label/ZazAttributedLabel.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionMessageContentView.h"

namespace kvr {

class ZIZESessionWhiteBoardContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    /// Shows a whiteboard notice; any other attachment leaves the view as it was.
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;

    const std::shared_ptr<ZazAttributedLabel>& textLabel() const { return textLabel_; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

private:
    std::shared_ptr<ZazAttributedLabel> textLabel_;
    std::shared_ptr<ui::ImageView> imageView_;
};

} // namespace kvr
