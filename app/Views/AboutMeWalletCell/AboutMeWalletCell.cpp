/*
 * Builds three figure-over-caption columns once, then refills and repositions them on demand. The
 * constructor and layoutSubviews() both reach the views through column(index), so the order of its
 * cases decides which pair stands left, middle and right. config() writes only texts and asks for
 * a layout; the frames change when layoutSubviews() runs, because the figure's measured height
 * decides where its caption goes.
 */
#include "Views/AboutMeWalletCell/AboutMeWalletCell.h"

#include "Money.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr size_t kWalletColumnCount = 3;
constexpr double kWalletFigureTop = 12;
constexpr double kWalletCaptionGap = 2;

std::shared_ptr<ui::Label> walletFigureLabel()
{
    return ui::Label::make(ui::Font::systemFont(13), ui::Color{0.322, 0.311, 0.311, 1}, ui::TextAlignment::Center);
}
std::shared_ptr<ui::Label> walletCaptionLabel()
{
    return ui::Label::make(ui::Font::systemFont(13), ui::Color::lightGrayColor(), ui::TextAlignment::Center);
}

std::shared_ptr<ui::Button> walletColumnButton()
{
    auto button = std::make_shared<ui::Button>();
    // The normal image is clear, so the column shows a grey ground only while it is pressed.
    button->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::clearColor()));
    button->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::white(0.973)), ui::ControlState::Highlighted);
    return button;
}

} // namespace

AboutMeWalletCell::AboutMeWalletCell()
    : balanceTopLabel_(walletFigureLabel()),
      balanceBottomLabel_(walletCaptionLabel()),
      integralTopLabel_(walletFigureLabel()),
      integralBottomLabel_(walletCaptionLabel()),
      cardTopLabel_(walletFigureLabel()),
      cardBottomLabel_(walletCaptionLabel()),
      balanceButton_(walletColumnButton()),
      integralButton_(walletColumnButton()),
      cardButton_(walletColumnButton()),
      godEarningLabel_(walletFigureLabel()),
      godEarningBottomLabel_(walletCaptionLabel()),
      godEarningButton_(walletColumnButton())
{
    // The row itself shows no selection; the pressed column button gives the feedback instead.
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // The buttons lie beneath the labels, which take no touches.
    for (size_t index = 0; index < kWalletColumnCount; ++index)
        contentView()->addSubview(column(index).button);
    for (size_t index = 0; index < kWalletColumnCount; ++index) {
        contentView()->addSubview(column(index).figure);
        contentView()->addSubview(column(index).caption);
    }
}

// Returns copies of the shared pointers, so a caller may keep them. Index 2 and anything above it
// yield the card column; callers stay below kWalletColumnCount.
AboutMeWalletCell::Column AboutMeWalletCell::column(size_t index) const
{
    switch (index) {
    case 0:
        return {balanceTopLabel_, balanceBottomLabel_, balanceButton_};
    case 1:
        return {integralTopLabel_, integralBottomLabel_, integralButton_};
    default:
        return {cardTopLabel_, cardBottomLabel_, cardButton_};
    }
}

// The comparison comes before the formatting, so a negative balance never shows a minus sign:
// "-3.5" gives "0.00", while "12.5" gives "12.50".
std::string AboutMeWalletCell::moneyText(const std::string& amount)
{
    const auto money = Money::fromText(amount);
    return money > Money() ? money.fixedText(2) : "0.00";
}

// Three widths and two gaps fill the screen's width exactly: 3 * 121 + 2 * 6 = 375, 3 * 134 + 2 *
// 6 = 414 and, for every other size class, 3 * 104 + 2 * 4 = 320. Change a width and its gap
// together to keep that sum.
std::pair<double, double> AboutMeWalletCell::columnWidthAndGap()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
        return {121, 6};
    case ui::DeviceSizeClass::Inch5_5:
        return {134, 6};
    default:
        return {104, 4};
    }
}

void AboutMeWalletCell::config()
{
    auto& session = MySelfSingleton::sharedInstance();
    balanceTopLabel_->setText(moneyText(session.kvr_balance()));
    balanceBottomLabel_->setText(localizedString("KVR Account"));
    integralTopLabel_->setText(moneyText(session.cash_balance()));
    integralBottomLabel_->setText(localizedString("VURN Account"));
    // The coupon count is shown as the session gives it; moneyText() would add decimals to it.
    cardTopLabel_->setText(session.coupon_count());
    cardBottomLabel_->setText(localizedString("Card"));
    setNeedsLayout();
}

void AboutMeWalletCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto [width, gap] = columnWidthAndGap();
    const double height = contentView()->bounds().height();
    for (size_t index = 0; index < kWalletColumnCount; ++index) {
        const auto [figure, caption, button] = column(index);
        // With width 121 and gap 6 the columns start at 0, 127 and 254, and the last one ends at
        // 375.
        const double left = static_cast<double>(index) * (width + gap);
        const double figureHeight = figure->sizeThatFits({width, 0}).height;
        figure->setFrame({left, kWalletFigureTop, width, figureHeight});
        caption->setFrame({left, kWalletFigureTop + figureHeight + kWalletCaptionGap, width, caption->sizeThatFits({width, 0}).height});
        // The button covers the column from top to bottom, so a touch above or below the texts
        // counts too; the gaps between columns belong to no button.
        button->setFrame({left, 0, width, height});
    }
}

} // namespace kvr
