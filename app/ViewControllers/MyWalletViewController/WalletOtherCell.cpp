/*
 * Builds the subviews of a wallet row on demand and places them by hand. Each getter creates its
 * view on first call, adds it to the content view and returns the same one afterwards, so creation
 * order decides what lies on top. configWithIsBind switches the right side between figure and
 * badge, then asks for a new layout. layoutSubviews calls every getter, so after the first layout
 * a row owns all six views, even those it never shows.
 */
#include "ViewControllers/MyWalletViewController/WalletOtherCell.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "ui/Image.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kWalletIconLeft = 10;
constexpr double kWalletIconSide = 22;
constexpr double kWalletRightInset = 15;
constexpr ui::Size kWalletBadgeSize{100, 15};
constexpr double kWalletLineLeft = 25;
// Added to the content width, so the line runs past the content view's right edge instead of
// stopping at it.
constexpr double kWalletLineOverhang = 12.5;

} // namespace

WalletOtherCell::WalletOtherCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
}

std::shared_ptr<ui::Label> WalletOtherCell::makeLabel()
{
    auto label = std::make_shared<ui::Label>();
    contentView()->addSubview(label);
    return label;
}

const std::shared_ptr<ui::ImageView>& WalletOtherCell::balanceImg()
{
    if (!balanceImg_) {
        balanceImg_ = std::make_shared<ui::ImageView>();
        contentView()->addSubview(balanceImg_);
    }
    return balanceImg_;
}

const std::shared_ptr<ui::Label>& WalletOtherCell::balanceLabel()
{
    if (!balanceLabel_) {
        balanceLabel_ = makeLabel();
        balanceLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    }
    return balanceLabel_;
}

const std::shared_ptr<ui::Label>& WalletOtherCell::sourceLabel()
{
    if (!sourceLabel_) {
        sourceLabel_ = makeLabel();
        sourceLabel_->setFont(ui::Font::systemFont(13));
        sourceLabel_->setTextColor(settingslook::lightGrayColor());
        sourceLabel_->setTextAlignment(ui::TextAlignment::Center);
    }
    return sourceLabel_;
}

const std::shared_ptr<ui::View>& WalletOtherCell::separatorView()
{
    if (!separatorView_) {
        separatorView_ = std::make_shared<ui::View>();
        separatorView_->setBackgroundColor(ui::Color::white(0.898));
        contentView()->addSubview(separatorView_);
    }
    return separatorView_;
}

const std::shared_ptr<ui::ImageView>& WalletOtherCell::redImg()
{
    if (!redImg_) {
        redImg_ = std::make_shared<ui::ImageView>(ui::Image::named("Rectangle 163"));
        // Starts hidden because layoutSubviews creates the badge in every row, including those
        // that never call configWithIsBind; without this they would all show it.
        redImg_->setHidden(true);
        contentView()->addSubview(redImg_);
    }
    return redImg_;
}

const std::shared_ptr<ui::Label>& WalletOtherCell::cardLabel()
{
    if (!cardLabel_) {
        redImg(); // the badge's text lies over its picture
        cardLabel_ = makeLabel();
        cardLabel_->setTextColor(ui::Color::whiteColor());
        cardLabel_->setFont(ui::Font::systemFont(10));
        cardLabel_->setTextAlignment(ui::TextAlignment::Center);
        cardLabel_->setHidden(true);
    }
    return cardLabel_;
}

// Both branches set the hidden flag of all three right-hand views, so the row can be switched back
// and forth on reloads without traces of the previous state.
void WalletOtherCell::configWithIsBind(bool isBind)
{
    const auto giveMoney = KvrNestCacheManager::defaultManager().getApplicationSettings().bind_give_money.value_or("");
    // This call also creates the label, which is why the branches below may use cardLabel_
    // directly.
    cardLabel()->setText(fmt::format("绑定会员卡送{}元", giveMoney));
    if (isBind) {
        sourceLabel()->setHidden(true);
        // With no amount on offer the badge would read without a number, so it stays hidden and
        // the right side is empty.
        redImg()->setHidden(giveMoney.empty());
        cardLabel_->setHidden(giveMoney.empty());
    } else {
        redImg()->setHidden(true);
        cardLabel_->setHidden(true);
        sourceLabel()->setHidden(false);
        sourceLabel_->setText(Money::fromText(MySelfSingleton::sharedInstance().cash_balance()).fixedText(2) + "元");
    }
    // The figure's frame depends on its text width, so a changed balance needs a new layout pass.
    setNeedsLayout();
}

void WalletOtherCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const double middle = content.height() / 2;
    balanceImg()->setFrame({kWalletIconLeft, middle - kWalletIconSide / 2, kWalletIconSide, kWalletIconSide});
    const auto titleSize = balanceLabel()->sizeThatFits(content.size);
    // The title starts at 10 + 22 + 10 = 42, ten points after the icon.
    balanceLabel_->setFrame({kWalletIconLeft + kWalletIconSide + 10, middle - titleSize.height / 2, titleSize.width, titleSize.height});
    const auto figureSize = sourceLabel()->sizeThatFits(content.size);
    sourceLabel_->setFrame(
        {content.width() - kWalletRightInset - figureSize.width, middle - figureSize.height / 2, figureSize.width, figureSize.height});
    // For a content width of 320 the line starts at 25 and is 307.5 wide, ending at 332.5.
    separatorView()->setFrame({kWalletLineLeft, content.height() - 0.5, content.width() + kWalletLineOverhang - kWalletLineLeft, 0.5});
    const ui::Rect badge{content.width() - kWalletRightInset - kWalletBadgeSize.width, middle - kWalletBadgeSize.height / 2,
                         kWalletBadgeSize.width, kWalletBadgeSize.height};
    // Picture and text share one frame, so the centred text sits in the middle of the badge; at
    // width 320 it spans 205 to 305.
    redImg()->setFrame(badge);
    cardLabel()->setFrame(badge);
}

} // namespace kvr
