/*
 * Shows one offer as an icon, two lines of text and a button, and passes taps on the button to the
 * owner's block. configWithViewModel only writes the texts, the icon and the button's state and
 * then asks for a layout; layoutSubviews measures the new texts and places the parts around the
 * bar's vertical middle. Name and level share the upper line, price and unit the lower one. In
 * each line the right-hand label is placed from the frame of the left-hand one, so that frame has
 * to be set first.
 */
#include "Views/InviteGodInMessageView/InviteGodInMessageView.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kInviteBarButtonRight = 18;
constexpr double kInviteBarButtonWidth = 75;
constexpr double kInviteBarButtonHeight = 25;
constexpr double kInviteBarIconLeft = 14;
constexpr double kInviteBarIconSide = 35;
constexpr double kInviteBarTextGap = 12;
constexpr double kInviteBarLineGap = 2;
constexpr double kInviteBarLevelGap = 4;
constexpr double kInviteBarLevelHeight = 16;
constexpr const char* kInviteBarOrderNow = "立即下单";
constexpr const char* kInviteBarOrderAgain = "再次下单";
constexpr const char* kInviteBarLevelColour = "BDAE9F";
constexpr const char* kInviteBarPriceColour = "FF5353";

ui::Size inviteBarTextSize(const ui::Label& label) { return label.sizeThatFits({0, 0}); }

} // namespace

InviteGodInMessageView::InviteGodInMessageView(ui::Rect frame)
    : ui::View(frame),
      inviteButton_(std::make_shared<ui::Button>()),
      categoryIconImageView_(std::make_shared<ui::ImageView>(ui::Image::named("touxiang_moren.png"))),
      categoryNameLabel_(ui::Label::make(KvrNestUtility::getFontForDeviceSize())),
      priceLabel_(ui::Label::make(KvrNestUtility::getFontForDeviceSize(), zv::toColor(kInviteBarPriceColour))),
      unitLabel_(ui::Label::make(ui::Font::systemFont(12), zv::toColor(kInviteBarPriceColour))),
      categoryLevelLabel_(ui::Label::make(ui::Font::systemFont(12), zv::toColor(kInviteBarLevelColour)))
{
    setBackgroundColor(ui::Color::whiteColor());
    inviteButton_->setTitle(localizedString(kInviteBarOrderNow));
    inviteButton_->setTitleColor(ui::Color::whiteColor());
    inviteButton_->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    inviteButton_->setCornerRadius(5);
    inviteButton_->setClipsToBounds(true);
    inviteButton_->titleLabel()->setFont(ui::Font::systemFont(14));
    inviteButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { inviteButtonAction(); });
    // The hex parser returns an optional; if it gives no colour, the frame turns clear and the
    // text still shows.
    categoryLevelLabel_->setBorderColor(hexcolor::colorWithHexString(kInviteBarLevelColour).value_or(ui::Color::clearColor()));
    categoryLevelLabel_->setBorderWidth(0.7);
    categoryLevelLabel_->setCornerRadius(2);
    categoryLevelLabel_->setClipsToBounds(true);
    // The list names the common base type because the parts have different pointer types, from
    // which a braced list could not deduce one.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             inviteButton_, categoryIconImageView_, categoryNameLabel_, priceLabel_, categoryLevelLabel_, unitLabel_})
        addSubview(part);
}

void InviteGodInMessageView::configWithViewModel(const MessageOrderViewModel& model)
{
    const MessageInviteInfoModel offer = model.orderOffer();
    inviteButton_->setHidden(!model.hasOrderOffer());
    inviteButton_->setTitle(model.messageOrderStatusType() == 1 ? kInviteBarOrderNow : kInviteBarOrderAgain);
    categoryNameLabel_->setText(offer.cat_name.value_or(""));
    // The spaces are the padding between the text and its thin frame, because the label is laid
    // out exactly as wide as its text.
    categoryLevelLabel_->setText("  " + offer.property_value.value_or("") + "  ");
    priceLabel_->setText(offer.price.value_or(""));
    // The currency prefix belongs to this label, so a price of "30" and a unit of "小时" read
    // "30元/小时". Without a unit the prefix remains.
    unitLabel_->setText("元/" + offer.unit.value_or(""));
    ui::WebImage::shared().setImage(*categoryIconImageView_, offer.cat_icon.value_or(""), ui::Image::named("touxiang_moren.png"),
                                    nullptr, {.retryFailed = true, .progressive = true, .fadeIn = true});
    // The frames are derived from the measured texts, so new texts need a new layout or they would
    // sit in the old ones' widths.
    setNeedsLayout();
}

void InviteGodInMessageView::inviteButtonAction()
{
    if (inviteGodBolck_)
        inviteGodBolck_();
}

void InviteGodInMessageView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const auto size = bounds().size;
    const double middle = size.height / 2;
    // On a bar 375 wide and 60 high the button's left edge is 375 - 18 - 75 = 282 and its top is
    // 30 - 12.5 = 17.5.
    inviteButton_->setFrame({size.width - kInviteBarButtonRight - kInviteBarButtonWidth, middle - kInviteBarButtonHeight / 2,
                             kInviteBarButtonWidth, kInviteBarButtonHeight});
    categoryIconImageView_->setFrame({kInviteBarIconLeft, middle - kInviteBarIconSide / 2, kInviteBarIconSide, kInviteBarIconSide});
    const double textLeft = kInviteBarIconLeft + kInviteBarIconSide + kInviteBarTextGap;
    const auto name = inviteBarTextSize(*categoryNameLabel_);
    // The upper line ends 2 points above the middle and the lower one starts 2 below it. In a bar
    // 60 high, a name 20 high spans 8 to 28 and the price starts at 32.
    categoryNameLabel_->setFrame({textLeft, middle - kInviteBarLineGap - name.height, name.width, name.height});
    const double levelWidth = inviteBarTextSize(*categoryLevelLabel_).width;
    // The level has a fixed height, so it is centred on the name instead of sharing its top: a
    // name from 8 to 28 puts the level's top at 18 - 8 = 10.
    categoryLevelLabel_->setFrame({categoryNameLabel_->frame().maxX() + kInviteBarLevelGap,
                                   categoryNameLabel_->frame().midY() - kInviteBarLevelHeight / 2, levelWidth, kInviteBarLevelHeight});
    const auto price = inviteBarTextSize(*priceLabel_);
    priceLabel_->setFrame({textLeft, middle + kInviteBarLineGap, price.width, price.height});
    const auto unit = inviteBarTextSize(*unitLabel_);
    // The unit follows the price without a gap, its bottom edge 2 points higher. A price ending at
    // 52 and a unit 15 high give a top of 35.
    unitLabel_->setFrame({priceLabel_->frame().maxX(), priceLabel_->frame().maxY() - kInviteBarLineGap - unit.height, unit.width,
                          unit.height});
}

} // namespace kvr
