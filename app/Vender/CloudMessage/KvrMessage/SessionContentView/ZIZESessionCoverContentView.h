#pragma once
// Messages that show their attachment's picture with rounded corners: the sticker (no bubble) and
// rock-paper-scissors (a bubble, except in chat rooms). A message of another attachment class
// leaves the picture as it was.
#include "Vender/CloudMessage/KvrMessage/ZIZEChartletAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZEJanKenPonAttachment.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionMessageContentView.h"

namespace kvr {

template <class Attachment>
class ZIZESessionCoverContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override
    {
        ZazSessionMessageContentView::initSessionMessageContentView();
        imageView_ = std::make_shared<ui::ImageView>();
        addSubview(imageView_);
    }

    void refresh(const std::shared_ptr<ZazMessageModel>& model) override
    {
        ZazSessionMessageContentView::refresh(model);
        if (auto* shown = messageAttachment<Attachment>()) {
            imageView_->setImage(shown->showCoverImage());
            imageView_->sizeToFit();
        }
    }

    void layoutSubviews() override
    {
        ZazSessionMessageContentView::layoutSubviews();
        imageView_->setFrame(contentRect());
        zazMaskMediaView(*imageView_);
    }

    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

private:
    std::shared_ptr<ui::ImageView> imageView_;
};

class ZIZESessionChartletContentView final : public ZIZESessionCoverContentView<ZIZEChartletAttachment> {
public:
    void initSessionMessageContentView() override;
};

class ZIZESessionJankenponContentView final : public ZIZESessionCoverContentView<ZIZEJanKenPonAttachment> {
public:
    /// No bubble in a chat room; the usual one elsewhere.
    ui::ImagePtr chatBubbleImageForState(unsigned state, bool outgoing) override;
};

} // namespace kvr
