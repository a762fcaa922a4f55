#pragma once
// The sender's view of an own red envelope: the sender's avatar and nickname, the amount and its
// state ("等待领取", "已领取", "已退还"; nothing for any other status). Passive: every touch on it
// falls through to the popover.
#include "Vender/KvrPopoverViewController/CashGiveInfo.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace kvr {

class MyRedEnvelopeView : public ui::View {
public:
    explicit MyRedEnvelopeView(ui::Rect frame = {});

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<ui::Label>& statusLabel() const { return statusLabel_; }

    /// Shows the record of `info`; nothing changes without one.
    void fillData(const CashGiveInfo& info);
    /// The sender's text for a status; empty for one without a text.
    static std::string statusText(const std::string& status);

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> priceLabel_;
    std::shared_ptr<ui::Label> statusLabel_;
};

} // namespace kvr
