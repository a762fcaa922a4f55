#pragma once
// The order header of the rating and play-details screens: the god's avatar and name with a
// send-message button, the order's category, time and place, and the payment lines (order amount,
// coupon, paid), with the rating title strip under them unless hidden. Taps on the avatar, the
// place line and the send-message button run their blocks when set.
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <optional>
#include <string>

namespace kvr {

class RateUserInfoCell : public ui::TableViewCell {
public:
    static constexpr char kSendMessageTitle[] = "发送消息";

    explicit RateUserInfoCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    /// Fills the header from a buyer's order; `hideRateTitle` hides the rating title strip.
    void configPlayOrderViewModel(const PlayOrderViewModel& model, bool hideRateTitle, bool showTag);
    /// Fills the header from a god's order: the buyer, the order's facts, and the order amount, the
    /// platform's fee and the god's income.
    void configGodPlayOrderViewModel(const GodPlayOrderViewModel& model, bool hideRateTitle, bool showTag);

    std::function<void()> avatarTapActionBlock;
    std::function<void()> jumpAddressDetailTapActionBlock;
    std::function<void()> sendMessageButtonActionBlock;
    void setAvatarTapActionBlock(std::function<void()> block) { avatarTapActionBlock = std::move(block); }
    void setJumpAddressDetailTapActionBlock(std::function<void()> block) { jumpAddressDetailTapActionBlock = std::move(block); }
    void setSendMessageButtonActionBlock(std::function<void()> block) { sendMessageButtonActionBlock = std::move(block); }

    const ui::ImageViewPtr avatarImageView;
    const ui::LabelPtr nameLabel;
    const ui::ButtonPtr sendMessageButton;
    const ui::LabelPtr categoryLabel;
    const ui::LabelPtr timeLabel;
    const ui::LabelPtr addressLabel;
    const ui::LabelPtr orderAmountLabel;
    const ui::LabelPtr couponLabel;
    const ui::LabelPtr paidLabel;
    const ui::LabelPtr rateTitleLabel;

private:
    void showOrderFacts(const OrderViewFacts& model, const std::optional<std::string>& avatar,
                        const std::optional<std::string>& name);
};

} // namespace kvr
