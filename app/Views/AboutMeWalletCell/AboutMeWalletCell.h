#pragma once
// The wallet strip under the Me tab's "My wallet" row, 57 pt high: three equal columns with a
// figure and a caption each, read from the session: the app-account balance ("KVR Account"), the
// member-account balance ("VURN Account") and the number of coupons ("Card"). Each column is a
// button under its labels, to which the Me tab attaches its actions. A fourth column, the god's
// income, is declared with its button and never built.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class AboutMeWalletCell : public ui::TableViewCell {
public:
    AboutMeWalletCell();

    /// Reads the three figures from the session and lays the columns out for the screen's size.
    void config();

    /// A balance as the strip shows it: 0 or less as "0.00", else two decimals, halves up.
    static std::string moneyText(const std::string& amount);
    /// Column width and gap (points) for the screen's size class.
    static std::pair<double, double> columnWidthAndGap();

    const std::shared_ptr<ui::Label>& balanceTopLabel() const { return balanceTopLabel_; }
    const std::shared_ptr<ui::Label>& balanceBottomLabel() const { return balanceBottomLabel_; }
    const std::shared_ptr<ui::Label>& integralTopLabel() const { return integralTopLabel_; }
    const std::shared_ptr<ui::Label>& integralBottomLabel() const { return integralBottomLabel_; }
    const std::shared_ptr<ui::Label>& cardTopLabel() const { return cardTopLabel_; }
    const std::shared_ptr<ui::Label>& cardBottomLabel() const { return cardBottomLabel_; }
    const std::shared_ptr<ui::Button>& balanceButton() const { return balanceButton_; }
    const std::shared_ptr<ui::Button>& integralButton() const { return integralButton_; }
    const std::shared_ptr<ui::Button>& cardButton() const { return cardButton_; }
    /// Never added to the strip.
    const std::shared_ptr<ui::Button>& godEarningButton() const { return godEarningButton_; }

    void layoutSubviews() override;

private:
    struct Column {
        std::shared_ptr<ui::Label> figure;
        std::shared_ptr<ui::Label> caption;
        std::shared_ptr<ui::Button> button;
    };
    Column column(size_t index) const;

    std::shared_ptr<ui::Label> balanceTopLabel_;
    std::shared_ptr<ui::Label> balanceBottomLabel_;
    std::shared_ptr<ui::Label> integralTopLabel_;
    std::shared_ptr<ui::Label> integralBottomLabel_;
    std::shared_ptr<ui::Label> cardTopLabel_;
    std::shared_ptr<ui::Label> cardBottomLabel_;
    std::shared_ptr<ui::Button> balanceButton_;
    std::shared_ptr<ui::Button> integralButton_;
    std::shared_ptr<ui::Button> cardButton_;
    std::shared_ptr<ui::Label> godEarningLabel_;
    std::shared_ptr<ui::Label> godEarningBottomLabel_;
    std::shared_ptr<ui::Button> godEarningButton_;
};

} // namespace kvr
