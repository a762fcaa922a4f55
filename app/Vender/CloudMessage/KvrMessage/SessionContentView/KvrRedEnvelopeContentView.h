#pragma once
// A red-envelope message: the envelope picture for the message's direction, without a bubble, with
// the amount the message carries at its right. A touch that ends on it sends "KvrRedEnvelopeTap";
// the chat opens the envelope.
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionMessageContentView.h"

#include "ui/Label.h"

namespace kvr {

class KvrRedEnvelopeContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    /// The envelope of a red-envelope attachment whose data holds "money"; any other message shows
    /// no picture.
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    void onTouchUpInside(ui::Control& sender) override;

    const std::shared_ptr<ui::ImageView>& dashangImageView() const { return dashangImageView_; }
    const std::shared_ptr<ui::Label>& amountLabel() const { return amountLabel_; }

private:
    std::shared_ptr<ui::ImageView> dashangImageView_;
    std::shared_ptr<ui::Label> amountLabel_;
};

} // namespace kvr
