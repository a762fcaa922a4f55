/*
 * Builds three kinds of table row: a titled row with an arrow and a bottom line, a service row
 * with a small picture beside its title, and a contact block with phone, hours and version. Each
 * creates its views in the constructor, takes its texts in config and places its parts by frames
 * in layoutSubviews. config ends by asking for a new layout, which the contact block needs because
 * two of its frames are measured from their texts.
 */
#include "ViewControllers/AssistViewController/AssistCells.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "KvrServiceAccounts.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIApplication/UIApplication+ApplicationInfo.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "ui/Screen.h"

#include <fmt/format.h>

namespace kvr {
namespace {

// Two size classes are told apart; a screen of any other class, smaller or larger, takes the last
// value.
double bySizeClass(double fourSevenInch, double fiveFiveInch, double other)
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
        return fourSevenInch;
    case ui::DeviceSizeClass::Inch5_5:
        return fiveFiveInch;
    default:
        return other;
    }
}

} // namespace

// ---- AssistOtherCell ----

AssistOtherCell::AssistOtherCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
    textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    setAccessoryView(settingslook::arrowView());
    lineView_ = settingslook::hairline();
    // Added to the cell itself and not to the content view, so the line can run the full width,
    // under the arrow too.
    addSubview(lineView_);
}

void AssistOtherCell::config(const std::string& title)
{
    textLabel()->setText(title);
    setNeedsLayout();
}

void AssistOtherCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // The line sits inside the bottom edge: in a row 44 high it starts at 43.5.
    lineView_->setFrame({0, bounds().height() - 0.5, bounds().width(), 0.5});
}

// ---- KvrServiceCell ----

KvrServiceCell::KvrServiceCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
    setAccessoryView(settingslook::arrowView());
    kvrServiceImg_ = std::make_shared<ui::ImageView>();
    contentView()->addSubview(kvrServiceImg_);
}

// The offset is fixed for each screen class and not measured from the title, so a longer title or
// another font needs new numbers here.
double KvrServiceCell::badgeLeft() { return bySizeClass(100, 110, 95); }

void KvrServiceCell::config()
{
    textLabel()->setText(localizedString("KvrService"));
    textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    setNeedsLayout();
}

void KvrServiceCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // Centred vertically: in a content view 44 high the picture starts at 14.5.
    kvrServiceImg_->setFrame({badgeLeft(), (contentView()->bounds().height() - 15) / 2, 39, 15});
}

// ---- ServiceTelCell ----

ServiceTelCell::ServiceTelCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
    setBackgroundColor(settingslook::backgroundColor());
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    const auto grey = ui::Color::white(0.608);
    serviceLabel_ = ui::Label::make(ui::Font::systemFont(12), ui::Color::white(0.29), ui::TextAlignment::Center);
    serviceTelButton_ = std::make_shared<ui::Button>();
    serviceTelButton_->setTitleColor(themeColor());
    serviceTelButton_->titleLabel()->setFont(ui::Font::systemFont(12));
    dateLabel_ = ui::Label::make(ui::Font::systemFont(12), grey, ui::TextAlignment::Center);
    consultlabel_ = ui::Label::make(ui::Font::systemFont(12), grey, ui::TextAlignment::Center);
    versionsLabel_ = ui::Label::make(ui::Font::systemFont(10), grey, ui::TextAlignment::Center);
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{serviceLabel_, serviceTelButton_, dateLabel_, consultlabel_,
                                                                             versionsLabel_})
        contentView()->addSubview(part);
}

double ServiceTelCell::leftForDevice() { return bySizeClass(115, 135, 90); }

void ServiceTelCell::config()
{
    // Read on each config call, so changed settings show the next time the row is configured.
    const auto settings = KvrNestCacheManager::defaultManager().getApplicationSettings();
    // The order matters: the labels below pick their texts by index. Settings without a service
    // time leave the date line empty.
    dataSourceArray_ = {localizedString("Customer service telephone"), KvrServiceAccounts::customerServicePhone(),
                        settings.service_time.value_or(""), localizedString("Online message please consult Kestrova customer service"),
                        fmt::format("版本{}", applicationinfo::kvr_version())};
    serviceLabel_->setText(dataSourceArray_[0]);
    serviceTelButton_->setTitle(dataSourceArray_[1]);
    dateLabel_->setText(dataSourceArray_[2]);
    consultlabel_->setText(dataSourceArray_[3]);
    versionsLabel_->setText(dataSourceArray_[4]);
    setNeedsLayout();
}

void ServiceTelCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    // The block is placed from the bottom up, with this label ending 80 above the lower edge: in
    // content 200 high it covers 105 to 120. The frames of the button and the two lines below
    // build on this one, so it has to be set first.
    serviceLabel_->setFrame({leftForDevice(), content.height() - 80 - 15, 60, 15});
    // The phone number takes its measured width and starts right where the label ends, so the two
    // read as one line.
    const double phoneWidth = serviceTelButton_->sizeThatFits({content.width(), 15}).width;
    serviceTelButton_->setFrame({serviceLabel_->frame().maxX(), serviceLabel_->frame().minY(), phoneWidth, 15});
    // Continues the chain: with the label ending at 120, this line covers 125 to 138 and the next
    // one 138 to 151.
    dateLabel_->setFrame({(content.width() - 180) / 2, serviceLabel_->frame().maxY() + 5, 180, 13});
    consultlabel_->setFrame({(content.width() - 180) / 2, dateLabel_->frame().maxY(), 180, 13});
    const double versionHeight = versionsLabel_->sizeThatFits({content.width(), 20}).height;
    // Measured from the bottom and independent of the lines above: in content 200 high, a text 12
    // high starts at 169 and ends 19 above the edge.
    versionsLabel_->setFrame({0, content.height() - 19 - versionHeight, content.width(), versionHeight});
}

} // namespace kvr
