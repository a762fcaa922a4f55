/*
 * Builds a coupon notice row once and refills it for each coupon it shows. The constructor creates
 * the views, adds them to the card and pins those whose place never changes; each configuration
 * then re-pins the parts that depend on the coupon's kind, before it sets texts, pictures and
 * colours. The model last shown is kept in `shown_`, and a category icon that arrives late is
 * compared with it, so that a reused row does not take the picture of an earlier coupon.
 */
#include "Views/NoticeViews/KvrCouponTableViewCell.h"

#include "Models/WalletModels.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Blur.h"
#include "Views/NoticeViews/NoticeCardStyle.h"

#include "dispatch/MainQueue.h"
#include "foundation/DateFormatter.h"
#include "foundation/Utf16.h"
#include "ui/ConstraintMaker.h"
#include "ui/Image.h"
#include "ui/Transform.h"
#include "ui/WebImage.h"

#include <array>
#include <numbers>

namespace kvr {
namespace {

constexpr double kCouponNoticeIconSide = 64;
// Amounts of up to this many UTF-16 units get the large font: "100" is drawn at 30, "99.5" at 25.
constexpr std::size_t kCouponNoticeLargeAmountLength = 3;
/// The card, as the superview of the ticket's parts.
constexpr const ui::View* kCouponNoticeCard = nullptr;

ui::Color couponNoticeGrey(double level) { return ui::Color::white(level); }

} // namespace

// Picks the picture from the coupon's type, and for a recharge coupon also from the merchant it is
// limited to. An empty result tells the configuration to leave the icon blank.
std::string KvrCouponTableViewCell::kindImageName(const CouponViewModel& model)
{
    if (model.couponType == CouponType::kCategory)
        return "coupon_category_enable";
    if (model.couponType == CouponType::kDrink)
        return "coupon_drink_enable";
    if (model.couponType == CouponType::kMemberAccount)
        return "internalCoupon";
    // A recharge coupon without a merchant field has no picture, while one whose field is present
    // but empty counts as valid everywhere and gets the general picture below. The test also
    // guards the dereference that follows.
    if (model.couponType != CouponType::kRecharge || !model.coupon || !model.coupon->limit_merchant)
        return "";
    const std::string& merchant = *model.coupon->limit_merchant;
    if (merchant.empty())
        return "coupon_all_enable";
    if (merchant == CouponMerchant::kAppBalance)
        return "coupon_kvr_enable";
    // A merchant other than the two known ones yields no picture.
    return merchant == CouponMerchant::kMemberAccount ? "coupon_vurn_enable" : "";
}

// A member-account coupon has its own text for this line, so it counts whatever its limit is. For
// other types the limit is compared as text, so just the exact string "0" means no condition.
bool KvrCouponTableViewCell::showsUseLimit(const CouponViewModel& model)
{
    return model.couponType == CouponType::kMemberAccount || model.limitMoney != "0";
}

KvrCouponTableViewCell::KvrCouponTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel(noticecard::label(12, couponNoticeGrey(0.5), ui::TextAlignment::Center)),
      containerView(noticecard::card(ui::Color::whiteColor(), 3)),
      playOrderTitleLabel(noticecard::label(14, couponNoticeGrey(0.5))),
      horizontalLine(noticecard::rule()),
      iconImageView(std::make_shared<ui::ImageView>()),
      categoryImageView(std::make_shared<ui::ImageView>()),
      categoryLabel(noticecard::label(12, couponNoticeGrey(0.29))),
      detailLabel(noticecard::label(12, couponNoticeGrey(0.608))),
      expiredTimeLabel(noticecard::label(12, couponNoticeGrey(0.29))),
      convertCodeLabel(noticecard::label(12, zv::toColor("ffc057"))),
      numberLabel(noticecard::label(30, zv::toColor("ff7093"), ui::TextAlignment::Center)),
      useLimitLabel(noticecard::label(12, couponNoticeGrey(0.608), ui::TextAlignment::Center)),
      dashLineImageView(std::make_shared<ui::ImageView>(ui::Image::named("coupon_dash"))),
      deleteLineView(noticecard::rule()),
      userdOrExpiredLabel(noticecard::label(12, ui::Color::whiteColor(), ui::TextAlignment::Center))
{
    noticecard::styleRow(*this);
    // The optional parts start hidden. The category icon and the history marks are switched by
    // each configuration, but the dashed line stays hidden and serves as a layout anchor for the
    // description's right edge.
    categoryImageView->setHidden(true);
    detailLabel->setNumberOfLines(2);
    dashLineImageView->setHidden(true);
    deleteLineView->setHidden(true);
    userdOrExpiredLabel->setBackgroundColor(couponNoticeGrey(0.898));
    // A turn of 45 degrees about the label's centre, which is pinned 22 in from the card's top and
    // right edges, makes the stamp a band across that corner.
    userdOrExpiredLabel->setTransform(ui::Transform::rotation(std::numbers::pi / 4));
    userdOrExpiredLabel->setHidden(true);
    contentView()->addSubview(timeLabel);
    contentView()->addSubview(containerView);
    // The order is also the stacking order: the strike line comes last, so it lies over the redeem
    // code.
    for (const auto& view : std::array<std::shared_ptr<ui::View>, 13>{
             playOrderTitleLabel, horizontalLine, numberLabel, detailLabel, expiredTimeLabel, useLimitLabel, categoryLabel,
             categoryImageView, iconImageView, convertCodeLabel, userdOrExpiredLabel, dashLineImageView, deleteLineView})
        containerView->addSubview(view);
    // This has to follow the adding of the subviews, since the constraints refer to superviews and
    // siblings.
    installFixedConstraints();
}

// Pins what does not depend on the coupon. Some of these constraints refer to the amount and the
// redeem code, which get their own position only in `setupConstrainWithCouponViewModel`, so the
// layout is complete after the first configuration and not before.
void KvrCouponTableViewCell::installFixedConstraints()
{
    timeLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(noticecard::kTimeLineHeight);
    });
    containerView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.right().equalToSuperview().offset(-10);
        make.top().equalTo(timeLabel, ui::LayoutAttribute::Bottom);
        make.bottom().equalToSuperview().offset(-5);
    });
    playOrderTitleLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(12);
        make.right().equalToSuperview().offset(-12);
        make.top().equalToSuperview().offset(6);
    });
    horizontalLine->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(5);
        make.right().equalToSuperview().offset(-5);
        make.top().equalTo(playOrderTitleLabel, ui::LayoutAttribute::Bottom).offset(3);
        make.height().equalTo(0.5);
    });
    iconImageView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.top().equalTo(horizontalLine, ui::LayoutAttribute::Top).offset(6.5);
        make.size().equalTo(ui::Size{kCouponNoticeIconSide, kCouponNoticeIconSide});
    });
    dashLineImageView->makeConstraints([](ui::ConstraintMaker& make) {
        // The centre is 88 in from the card's right edge, which marks off an 88-wide column for
        // the amount.
        make.centerX().equalTo(kCouponNoticeCard, ui::LayoutAttribute::Right).offset(-88);
        make.top().equalToSuperview().offset(-3);
        make.size().equalTo(ui::Size{6, 113});
    });
    // The strike line follows the redeem code's width, reaching 5 past its left end and 10 past
    // its right, so it adapts when the code changes.
    deleteLineView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(convertCodeLabel, ui::LayoutAttribute::Left).offset(-5);
        make.right().equalTo(convertCodeLabel, ui::LayoutAttribute::Right).offset(10);
        make.centerY().equalTo(convertCodeLabel, ui::LayoutAttribute::CenterY);
        make.height().equalTo(0.5);
    });
    useLimitLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerX().equalTo(numberLabel, ui::LayoutAttribute::CenterX);
        make.top().equalTo(numberLabel, ui::LayoutAttribute::Bottom);
    });
    userdOrExpiredLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.centerX().equalTo(kCouponNoticeCard, ui::LayoutAttribute::Right).offset(-22);
        make.centerY().equalTo(kCouponNoticeCard, ui::LayoutAttribute::Top).offset(22);
        make.width().equalTo(100);
    });
}

// Places the parts that differ between coupons. Constraints are remade rather than added, because
// a reused row still holds those of its last coupon and the two sets would conflict.
void KvrCouponTableViewCell::setupConstrainWithCouponViewModel(const CouponViewModel& model)
{
    // The use condition hangs from the bottom of the amount, so moving the amount up by 10 keeps
    // the pair roughly centred on the kind icon.
    const double raise = showsUseLimit(model) ? 10 : 0;
    numberLabel->remakeConstraints([this, raise](ui::ConstraintMaker& make) {
        // 44 is half of the 88-wide right column, so the amount is centred in it.
        make.centerX().equalTo(kCouponNoticeCard, ui::LayoutAttribute::Right).offset(-44);
        make.centerY().equalTo(iconImageView, ui::LayoutAttribute::CenterY).offset(-raise);
    });
    // Without a category icon its view shrinks to nothing but still anchors the name: the name
    // then starts 9 + 0 + 1 = 10 to the right of the kind icon, against 9 + 15 + 1 = 25 with one.
    const double categorySide = model.cat_icon.empty() ? 0 : 15;
    categoryImageView->remakeConstraints([this, categorySide](ui::ConstraintMaker& make) {
        make.top().equalTo(iconImageView, ui::LayoutAttribute::Top);
        make.left().equalTo(iconImageView, ui::LayoutAttribute::Right).offset(9);
        make.size().equalTo(ui::Size{categorySide, categorySide});
    });
    categoryLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(iconImageView, ui::LayoutAttribute::Top);
        make.left().equalTo(categoryImageView, ui::LayoutAttribute::Right).offset(1);
    });
    // A drink coupon has one more line, the redeem code, so its description is cut to a single
    // line and the texts are stacked from the name down with gaps of 2. Other kinds get two lines
    // centred on the kind icon, with the validity near the icon's bottom.
    const bool drink = model.couponType == CouponType::kDrink;
    detailLabel->setNumberOfLines(drink ? 1 : 2);
    detailLabel->remakeConstraints([this, drink](ui::ConstraintMaker& make) {
        if (drink)
            make.top().equalTo(categoryLabel, ui::LayoutAttribute::Bottom).offset(2);
        else
            make.centerY().equalTo(iconImageView, ui::LayoutAttribute::CenterY);
        make.left().equalTo(iconImageView, ui::LayoutAttribute::Right).offset(9);
        // The dashed line is 6 wide, so its left edge is 91 in from the card's right, and the
        // description ends 95 in.
        make.right().equalTo(dashLineImageView, ui::LayoutAttribute::Left).offset(-4);
    });
    expiredTimeLabel->remakeConstraints([this, drink](ui::ConstraintMaker& make) {
        make.left().equalTo(detailLabel, ui::LayoutAttribute::Left);
        if (drink)
            make.top().equalTo(detailLabel, ui::LayoutAttribute::Bottom).offset(2);
        else
            make.bottom().equalTo(iconImageView, ui::LayoutAttribute::Bottom).offset(-3);
    });
    convertCodeLabel->remakeConstraints([this, drink](ui::ConstraintMaker& make) {
        make.left().equalTo(detailLabel, ui::LayoutAttribute::Left);
        make.top().equalTo(expiredTimeLabel, ui::LayoutAttribute::Bottom).offset(drink ? 2 : 12);
    });
}

// Fills the row from the coupon and, for the time and the notice text, from the message; a missing
// message blanks those two. Without a coupon it returns before touching anything, so the row keeps
// what it showed.
void KvrCouponTableViewCell::configWithCouponViewModel(const CouponViewModelPtr& model, bool isHistoryCoupon,
                                                       const std::shared_ptr<KvrMessageViewModel>& kvrMessage)
{
    if (!model)
        return;
    // Must be set before the category icon is requested, because the load captures this pointer to
    // recognise its coupon later.
    shown_ = model;
    deleteLineView->setHidden(!isHistoryCoupon);
    userdOrExpiredLabel->setHidden(!isHistoryCoupon);
    setupConstrainWithCouponViewModel(*model);
    timeLabel->setText(kvrMessage ? kvrMessage->showTimeText : "");
    playOrderTitleLabel->setText(kvrMessage ? kvrMessage->showContentText : "");

    // The icon and the code are set below just for some coupons, so they are cleared first;
    // otherwise a reused row would keep the old ones.
    iconImageView->setImage(nullptr);
    convertCodeLabel->setText("");
    if (const auto kind = kindImageName(*model); !kind.empty())
        iconImageView->setImage(ui::Image::named(kind));
    if (model->couponType == CouponType::kDrink && !model->couponCode.empty())
        convertCodeLabel->setText("兑换码：" + model->couponCode);
    userdOrExpiredLabel->setText("");

    categoryImageView->setHidden(model->cat_icon.empty());
    if (!model->cat_icon.empty())
        loadCategoryIcon(model->cat_icon, isHistoryCoupon);
    // A coupon limited to a city shows it in brackets after the name, as in "name(city)".
    categoryLabel->setText(model->limit_city_name.empty() ? model->couponName
                                                          : model->couponName + "(" + model->limit_city_name + ")");
    // Without an end time the date part is empty and the line shows its prefix alone.
    const auto until = model->endTime ? ns::DateFormatter("yyyy.MM.dd").stringFromDate(*model->endTime) : std::string();
    expiredTimeLabel->setText("有效期：" + until);
    detailLabel->setText(model->coupon ? model->coupon->coupon_des.value_or("") : "");
    numberLabel->setFont(ui::Font::systemFont(ns::utf16::length(model->money) <= kCouponNoticeLargeAmountLength ? 30 : 25));
    numberLabel->setAttributedText(model->internalMoneyAttributedString);
    // A limit of "100" reads "满100元使用"; a limit of "0" leaves the line blank, in step with
    // `showsUseLimit`, which then does not raise the amount.
    useLimitLabel->setText(model->limitMoney == "0" ? "" : "满" + model->limitMoney + "元使用");
    useLimitLabel->setTextColor(couponNoticeGrey(0.608));
    // Replaces the general condition with the member account's own text and colour. The grey is
    // set again just above for each coupon, since a reused row may still carry this colour.
    if (model->couponType == CouponType::kMemberAccount) {
        useLimitLabel->setText(model->internalCoupnMoneyText);
        useLimitLabel->setTextColor(model->internalColor);
    }
    setNeedsLayout();
}

// Loads the category icon in colour through the shared picture helper, or, for a history coupon,
// fetches it here so that it can be turned monochrome before it is shown.
void KvrCouponTableViewCell::loadCategoryIcon(const std::string& url, bool mono)
{
    if (!mono) {
        noticecard::loadPicture(*categoryImageView, url);
        return;
    }
    // A used or expired coupon shows its category icon without colour.
    categoryImageView->setImage(ui::Image::named("touxiang_moren"));
    // The load holds the row weakly, so a pending download does not keep a discarded row alive.
    const auto weakSelf = std::weak_ptr<ui::View>(shared_from_this());
    // Holding the model strongly keeps its address from being reused by another coupon while the
    // load runs, so the pointer comparison below cannot match by accident.
    const auto shown = shown_;
    ui::WebImage::shared().load(url, [weakSelf, shown](ui::ImagePtr image, const std::string&) {
        auto monoImage = image ? imageblur::filterImage(*image, "CIPhotoEffectMono") : nullptr;
        // The filter runs before this hop, in the loader's callback, and just the finished picture
        // is handed to the main queue, where views may be changed.
        gcd::async([weakSelf, shown, monoImage] {
            auto self = std::static_pointer_cast<KvrCouponTableViewCell>(weakSelf.lock());
            // The picture is dropped if the row is gone, if loading or filtering gave nothing, or
            // if the row has since been given another coupon. In the failure case the placeholder
            // stays.
            if (self && monoImage && self->shown_ == shown)
                self->categoryImageView->showLoadedImage(monoImage, ui::WebImage::Options::kFadeSeconds);
        });
    });
}

} // namespace kvr
