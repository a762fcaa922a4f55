/*
 * Builds a category row with one switch and forwards the switch's changes to a callback.
 * Configuring for the accepting or the grabbing section picks the switch's texts, the flag it
 * mirrors, the name's inset and whether the tag shows. A change runs through the switch's own
 * block to isWorkingSwitchAction and on to switchBlock_; the row itself writes nothing back to the
 * category.
 */
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryIsWorkingCell.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/OrderReceivingGodCategoryViewModel.h"

#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"

namespace kvr {

// Both texts are keys for localizedString. The screen's total grab switch is built here too, so a
// change of look reaches it as well.
std::shared_ptr<KvrSwitch> MyselfGodCategoryIsWorkingCell::preferenceSwitch(const std::string& onText, const std::string& offText)
{
    const auto theme = ui::Color::rgb(0, 185, 239);
    auto control = KvrSwitch::initWithFrame(ui::Rect{0, 0, 60, 24}, theme, ui::Color::whiteColor(), ui::Font::systemFont(12), 23);
    control->setOnTintColor(theme);
    control->setTintColor(ui::Color::whiteColor());
    control->setOnText(localizedString(onText));
    control->setOffText(localizedString(offText));
    return control;
}

MyselfGodCategoryIsWorkingCell::MyselfGodCategoryIsWorkingCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      categoryNameLabel_(std::make_shared<ui::Label>()),
      flagImageView_(std::make_shared<ui::ImageView>(ui::Image::named("order_jiedan_verify.png"))),
      isWorkingSwitch_(preferenceSwitch("接单", "停接"))
{
    contentView()->setBackgroundColor(ui::Color::whiteColor());
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
    categoryNameLabel_->setTextColor(ui::Color::white(0.29));
    categoryNameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    flagImageView_->setHidden(true);
    contentView()->addSubview(categoryNameLabel_);
    contentView()->addSubview(flagImageView_);
    setAccessoryView(isWorkingSwitch_);
    // Captures the bare this, since the cell holds the switch: a shared pointer to the cell in the
    // block would keep both alive.
    isWorkingSwitch_->setSwitchBlock([this](bool) { isWorkingSwitchAction(); });
}

void MyselfGodCategoryIsWorkingCell::configWithOrderReceivingGodCategoryViewModel(const OrderReceivingGodCategoryViewModel& viewModel,
                                                                                   bool forQiangDan)
{
    const auto& category = *viewModel.godCategory();
    categoryNameLabel_->setText(viewModel.categoryName());
    isWorkingSwitch_->setOnText(localizedString(forQiangDan ? "抢单" : "接单"));
    isWorkingSwitch_->setOffText(localizedString(forQiangDan ? "停抢" : "停接"));
    // Just "1" reads as on; "0", "2" and an absent flag read as off.
    isWorkingSwitch_->setOn((forQiangDan ? category.open_qiangdan : category.open_jiedan) == "1");
    const bool verified = ns::TextValue::intValue(MySelfSingleton::sharedInstance().is_auth()) == 1;
    flagImageView_->setHidden(forQiangDan || category.is_online == "1" || verified);
    const double inset = forQiangDan ? 32 : 22;
    categoryNameLabel_->remakeConstraints([inset](ui::ConstraintMaker& make) {
        // In a 45-pt row, 13 above and a height of 20 leave 12 below.
        make.top().equalToSuperview().offset(13);
        make.left().equalToSuperview().offset(inset);
        make.height().equalTo(20);
    });
    flagImageView_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(categoryNameLabel_, ui::LayoutAttribute::Right).offset(8);
        make.centerY().equalTo(categoryNameLabel_, ui::LayoutAttribute::CenterY);
        make.size().equalTo(ui::Size{85, 20});
    });
}

void MyselfGodCategoryIsWorkingCell::isWorkingSwitchAction()
{
    // Empty until the screen sets it, so the setOn made while configuring ends here.
    if (switchBlock_)
        switchBlock_(*isWorkingSwitch_);
}

} // namespace kvr
