#pragma once
// The order header of the rating screens and the order details: the other party (avatar, name, a
// send-message button) and, in the full layout, the order's money (the amount in large type, the
// order amount and the coupon or the platform fee), the place, the category with the order's time,
// and the "匿名评价" title line. The compact layout of the rating screens keeps avatar, name,
// button and the title line 15 under the button, and collapses the rest to zero height.
//
// Buyer side: the god, "支付详情", the amount paid ("pay_fee") with a 22-pt "元", the coupon
// "-%@元" of the order amount less the paid one ("-" and the order amount for a payment of exactly
// "0.01"), both fee rows collapsed at "-0元". God side: the buyer, "收入详情" once the god has rated
// (else "订单详情"), the income (order amount less "rate_money") with a 20-pt "元", the platform fee,
// fee rows always shown. Amounts are exact decimals printed shortest (30, 25.5, 0.01); a text that
// is empty or no number reads 0. A blank place collapses its line.
//
// The owner gives the row height and always configures in one layout (the full steps do not bring
// back what the compact ones hid). The cell keeps no view model; taps run their blocks when set.
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <string>

namespace kvr {

class RateUserInfoCell : public ui::TableViewCell {
public:
    explicit RateUserInfoCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    /// The buyer's side; `hideRateTitle` hides the title line (keeping its room), `showTag` picks
    /// the compact layout.
    void configPlayOrderViewModel(const PlayOrderViewModel& model, bool hideRateTitle, bool showTag);
    /// The god's side.
    void configGodPlayOrderViewModel(const GodPlayOrderViewModel& model, bool hideRateTitle, bool showTag);
    /// Places the category row (edge to edge) and the title line under the place line, and lays out.
    void updateLayout();

    void avatarTapAction();
    void jumpAddressDetailTapAction();
    void sendMessageButtonAction();

    std::function<void()> avatarTapActionBlock;
    std::function<void()> jumpAddressDetailTapActionBlock;
    std::function<void()> sendMessageButtonActionBlock;
    void setAvatarTapActionBlock(std::function<void()> block) { avatarTapActionBlock = std::move(block); }
    void setJumpAddressDetailTapActionBlock(std::function<void()> block) { jumpAddressDetailTapActionBlock = std::move(block); }
    void setSendMessageButtonActionBlock(std::function<void()> block) { sendMessageButtonActionBlock = std::move(block); }

    const ui::ImageViewPtr avatarImageView;
    const ui::LabelPtr nameLabel;
    const ui::ButtonPtr sendMessageButton;
    const std::shared_ptr<ui::View> orderInfoTipView;
    const ui::LabelPtr orderInfoTipLab;
    const std::shared_ptr<ui::View> line1;
    const std::shared_ptr<ui::View> line2;
    const ui::LabelPtr priceLabel;
    const std::shared_ptr<ui::View> totalFeeView;
    const ui::LabelPtr totalFeeTipLabel;
    const ui::LabelPtr totalFeeLabel;
    const std::shared_ptr<ui::View> couponFeeView;
    const ui::LabelPtr couponFeeTipLabel;
    const ui::LabelPtr couponFeeLabel;
    const ui::LabelPtr addressLabel;
    const std::shared_ptr<ui::View> categoryContainView;
    const ui::ImageViewPtr categoryIcon;
    const ui::LabelPtr categoryLabel;
    const ui::ImageViewPtr clockIcon;
    const ui::LabelPtr timeLabel;
    const std::shared_ptr<ui::View> rateTipView;
    const ui::LabelPtr rateTipLab;
    const std::shared_ptr<ui::View> line4;
    const std::shared_ptr<ui::View> line5;

private:
    /// What the two sides fill differently.
    struct Side {
        std::string avatar;
        std::string name;
        std::string blockTitle;
        std::string deductionCaption;
        std::string amount;
        double yuanSize = 0;
        std::string deduction;
        bool collapsesZeroDeduction = false;
    };

    void configure(const Side& side, const OrderViewFacts& model, bool hideRateTitle, bool showTag);
    void collapse();
    void fillFull(const Side& side, const OrderViewFacts& model);
    void placeFeeRows(bool collapsed);
    void placeAddress(bool blank);
    void loadCategoryIcon(const std::string& url);
    /// A title line: `title` 80 × 21 centred at its top, hairlines either side 10 below its top.
    static void buildTitleLine(ui::View& line, const ui::LabelPtr& title, ui::View& left, ui::View& right);
    /// A title line's parts at `height` (0 or 21).
    static void sizeTitleLine(ui::Label& title, ui::View& left, ui::View& right, double height);
    void placeUpperPart();

    /// The category icon asked for last.
    std::string categoryIconURL_;
};

} // namespace kvr
