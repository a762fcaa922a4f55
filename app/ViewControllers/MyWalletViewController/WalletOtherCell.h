#pragma once
// A row of the wallet: an icon, a title, the account's figure at the right and a thin line at the
// bottom; the member-account row can show instead a red badge offering money for binding a card.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>

namespace kvr {

class WalletOtherCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "walletOther";

    WalletOtherCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// Each made on first use.
    const std::shared_ptr<ui::ImageView>& balanceImg();
    const std::shared_ptr<ui::Label>& balanceLabel();
    const std::shared_ptr<ui::Label>& sourceLabel();
    const std::shared_ptr<ui::View>& separatorView();
    const std::shared_ptr<ui::ImageView>& redImg();
    const std::shared_ptr<ui::Label>& cardLabel();

    /// The member-account row. No card bound (`isBind` true): no figure, and the badge
    /// "绑定会员卡送<n>元" while the application settings offer money for binding. A card bound:
    /// no badge, and the member account's balance ("%.2f元").
    void configWithIsBind(bool isBind);

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> makeLabel();

    std::shared_ptr<ui::ImageView> balanceImg_;
    std::shared_ptr<ui::Label> balanceLabel_;
    std::shared_ptr<ui::Label> sourceLabel_;
    std::shared_ptr<ui::View> separatorView_;
    std::shared_ptr<ui::ImageView> redImg_;
    std::shared_ptr<ui::Label> cardLabel_;
};

} // namespace kvr
