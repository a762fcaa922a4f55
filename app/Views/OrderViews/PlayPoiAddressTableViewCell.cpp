/*
 * Shows the place of an order in two labels that are created on first use. The buyer's
 * configuration sets texts, fonts and colours and then arranges the labels; the god's goes
 * straight to the arrangement. Both end in placeName, which replaces earlier constraints, so a
 * cell can switch between the two.
 */
#include "Views/OrderViews/PlayPoiAddressTableViewCell.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

PlayPoiAddressTableViewCell::PlayPoiAddressTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
}

// Creates the label and adds it to the content view on the first call; later calls return the same
// one. Code that reads playName_ directly needs this call to have come first.
const ui::LabelPtr& PlayPoiAddressTableViewCell::playName()
{
    if (!playName_) {
        playName_ = std::make_shared<ui::Label>();
        playName_->setTextAlignment(ui::TextAlignment::Right);
        playName_->setNumberOfLines(0);
        contentView()->addSubview(playName_);
    }
    return playName_;
}

const ui::LabelPtr& PlayPoiAddressTableViewCell::playAddress()
{
    if (!playAddress_) {
        playAddress_ = std::make_shared<ui::Label>();
        playAddress_->setTextAlignment(ui::TextAlignment::Right);
        playAddress_->setNumberOfLines(0);
        playAddress_->setTextColor(ui::Color::white(0.5));
        contentView()->addSubview(playAddress_);
    }
    return playAddress_;
}

void PlayPoiAddressTableViewCell::configWithPlayModel(const PlayOrderViewModel& model)
{
    playName()->setText(model.playPoiName.value_or(""));
    playName()->setFont(ui::Font::systemFont(15));
    playName()->setTextColor(ui::Color::white(0.29));
    playAddress()->setText(model.playPoiAddress.value_or(""));
    playAddress()->setFont(ui::Font::systemFont(15));
    // Replaces the 0.5 grey that the accessor gave the label at creation.
    playAddress()->setTextColor(ui::Color::white(0.608));
    // An absent and an empty vip_title both count as no VIP order.
    const double rightInset = model.vip_title.value_or("").empty() ? kRightInset : kVipRightInset;
    placeName(model.playPoiAddress.value_or("").empty(), rightInset);
}

void PlayPoiAddressTableViewCell::configForGodPlayOrder() { placeName(false, kRightInset); }

void PlayPoiAddressTableViewCell::placeName(bool centred, double rightInset)
{
    // Calling the accessor here makes sure the name exists and is in the content view before the
    // address is tied to playName_ below.
    playName()->remakeConstraints([this, centred, rightInset](ui::ConstraintMaker& make) {
        if (centred)
            make.centerY().equalTo(contentView());
        else
            make.top().equalTo(contentView()).offset(9);
        make.left().equalTo(contentView()).offset(kLeftInset);
        make.right().equalTo(contentView()).offset(-rightInset);
    });
    playAddress()->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(playName_, ui::LayoutAttribute::Bottom).offset(5);
        make.left().equalTo(contentView()).offset(kLeftInset);
        // The address takes its right edge from the name, so the inset is applied once. In a cell
        // 320 wide both lines get 320 - 53 - 40 = 227 points, or 254 with the VIP inset of 13.
        make.right().equalTo(playName_);
    });
}

} // namespace kvr
