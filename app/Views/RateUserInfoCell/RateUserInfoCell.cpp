#include "Views/RateUserInfoCell/RateUserInfoCell.h"

#include "DateFormatterUtil.h"
#include "Money.h"

#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

const ui::Color kRateHeaderTheme = ui::Color::rgb(0, 185, 239);
const ui::Color kRateHeaderDark = ui::Color::rgb(74, 74, 74);
const ui::Color kRateHeaderGrey = ui::Color::rgb(155, 155, 155);
constexpr double kRateHeaderAvatarSide = 60;
constexpr double kRateHeaderLineGap = 12;
constexpr double kRateHeaderEdge = 15;

ui::LabelPtr rateHeaderLabel(double size, const ui::Color& colour)
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(colour);
    return label;
}

void runIfSet(const std::function<void()>& block)
{
    if (block)
        block();
}

} // namespace

RateUserInfoCell::RateUserInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView(std::make_shared<ui::ImageView>()),
      nameLabel(rateHeaderLabel(16, kRateHeaderDark)),
      sendMessageButton(std::make_shared<ui::Button>()),
      categoryLabel(rateHeaderLabel(14, kRateHeaderDark)),
      timeLabel(rateHeaderLabel(14, kRateHeaderDark)),
      addressLabel(rateHeaderLabel(14, kRateHeaderDark)),
      orderAmountLabel(rateHeaderLabel(14, kRateHeaderDark)),
      couponLabel(rateHeaderLabel(14, kRateHeaderGrey)),
      paidLabel(rateHeaderLabel(16, kRateHeaderTheme)),
      rateTitleLabel(rateHeaderLabel(14, kRateHeaderGrey))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    avatarImageView->setCornerRadius(kRateHeaderAvatarSide / 2);
    avatarImageView->setClipsToBounds(true);
    avatarImageView->setUserInteractionEnabled(true);
    avatarImageView->setAccessibilityLabel("大神头像");
    avatarImageView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { runIfSet(avatarTapActionBlock); }));
    addressLabel->setUserInteractionEnabled(true);
    addressLabel->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { runIfSet(jumpAddressDetailTapActionBlock); }));
    sendMessageButton->setTitle(kSendMessageTitle);
    sendMessageButton->setTitleColor(kRateHeaderTheme);
    sendMessageButton->titleLabel()->setFont(ui::Font::systemFont(13));
    sendMessageButton->setCornerRadius(5);
    sendMessageButton->setBorderWidth(0.5);
    sendMessageButton->setBorderColor(kRateHeaderTheme);
    sendMessageButton->addAction(ui::ControlEvent::TouchUpInside,
                                 [this](ui::Control&) { runIfSet(sendMessageButtonActionBlock); });
    rateTitleLabel->setText("我对大神的评价");
    rateTitleLabel->setTextAlignment(ui::TextAlignment::Center);

    auto* content = contentView().get();
    avatarImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(20);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{kRateHeaderAvatarSide, kRateHeaderAvatarSide});
    });
    content->addSubview(avatarImageView);
    std::shared_ptr<ui::View> above = avatarImageView;
    for (const auto& label : {nameLabel, categoryLabel, timeLabel, addressLabel, orderAmountLabel, couponLabel, paidLabel,
                              rateTitleLabel}) {
        content->addSubview(label);
        label->makeConstraints([&above, first = label == nameLabel](ui::ConstraintMaker& make) {
            make.top().equalTo(above, ui::LayoutAttribute::Bottom).offset(kRateHeaderLineGap);
            if (first) {
                make.centerX().equalToSuperview();
            } else {
                make.left().equalToSuperview().offset(kRateHeaderEdge);
                make.right().equalToSuperview().offset(-kRateHeaderEdge);
            }
        });
        above = label;
        if (label == nameLabel) {
            content->addSubview(sendMessageButton);
            sendMessageButton->makeConstraints([this](ui::ConstraintMaker& make) {
                make.top().equalTo(nameLabel, ui::LayoutAttribute::Bottom).offset(8);
                make.centerX().equalToSuperview();
                make.size().equalTo(ui::Size{80, 26});
            });
            above = sendMessageButton;
        }
    }
}

void RateUserInfoCell::showOrderFacts(const OrderViewFacts& model, const std::optional<std::string>& avatar,
                                      const std::optional<std::string>& name)
{
    ui::WebImage::shared().setImage(*avatarImageView, avatar.value_or(""), ui::Image::named("touxiang_moren"));
    nameLabel->setText(name.value_or(""));
    categoryLabel->setText("品类:  " + model.catName.value_or(""));
    timeLabel->setText("时间:  " + DateFormatterUtil::formatterOrderListCellBeginTime(model.beginTime.value_or("")) + " " +
                       model.hours.value_or("") + model.unit);
    addressLabel->setText("地点:  " + model.playPoiName.value_or(""));
}

void RateUserInfoCell::configPlayOrderViewModel(const PlayOrderViewModel& model, bool hideRateTitle, bool /*showTag*/)
{
    static const PlayOrder kNoOrder;
    const auto& order = model.playOrder ? *model.playOrder : kNoOrder;
    showOrderFacts(model, model.godAvatar, model.godName);
    orderAmountLabel->setText("订单金额:  " + Money::fromText(model.totalFee).fixedText(2) + "元");
    couponLabel->setText("优惠券:  -" + (Money::fromText(model.totalFee) - Money::fromText(order.pay_fee)).fixedText(2) + "元");
    paidLabel->setText("实付:  " + Money::fromText(order.pay_fee).fixedText(2) + "元");
    rateTitleLabel->setHidden(hideRateTitle);
}

void RateUserInfoCell::configGodPlayOrderViewModel(const GodPlayOrderViewModel& model, bool hideRateTitle, bool /*showTag*/)
{
    showOrderFacts(model, model.userAvatar, model.userName);
    orderAmountLabel->setText("订单金额:  " + Money::fromText(model.totalFee).fixedText(2) + "元");
    couponLabel->setText("平台交易费：" + Money::fromText(model.rate_money).fixedText(2) + "元");
    paidLabel->setText("收入:  " + model.totalPriceText + "元");
    rateTitleLabel->setHidden(hideRateTitle);
}

} // namespace kvr
