/*
 * Lays out and fills a reusable coupon row. The constructor creates the subviews and the
 * constraints that are the same for every coupon; each of the two config methods then remakes the
 * variable constraints and sets colours, images and texts for one model. Both record that model in
 * `shown_` before anything else, because the category icon arrives later through callbacks and is
 * applied only if `shown_` is still the model it was requested for.
 */
#include "Views/CouponTableViewCell/CouponTableViewCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Blur.h"

#include "dispatch/GlobalQueue.h"
#include "dispatch/MainQueue.h"
#include "foundation/DateFormatter.h"
#include "foundation/Utf16.h"
#include "ui/Color.h"
#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <numbers>

namespace kvr {
namespace {

constexpr double kCardInset = 10;
constexpr double kIconSide = 64;
constexpr double kIconTop = 21.5;
constexpr double kDescriptionWidthTaken = 184.5; // card insets, icon, gaps, stub and divider
constexpr double kOneLineHeight = 15;
constexpr double kAmountRaise = 10;
constexpr double kCategoryIconSide = 15;
constexpr size_t kLargeAmountLength = 3;

constexpr ui::Color grey(double level) { return ui::Color::white(level); }

constexpr ui::Color kPink = ui::Color::hex(0xFF7093);
constexpr ui::Color kCodeYellow = ui::Color::hex(0xFFC057);
constexpr ui::Color kFaded = grey(0.898);

bool isDrink(const CouponViewModel& model) { return model.couponType == CouponType::kDrink; }

} // namespace

CouponTableViewCell::CouponTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      containerView(std::make_shared<ui::View>()),
      numberLabel(ui::Label::make(ui::Font::systemFont(30), kPink)),
      detailLabel(ui::Label::make(ui::Font::systemFont(12), grey(0.608))),
      expiredTimeLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::blackColor())),
      useLimitLabel(ui::Label::make(ui::Font::systemFont(10), grey(0.608))),
      categoryLabel(ui::Label::make(ui::Font::systemFont(12), grey(0.29))),
      categoryImageView(std::make_shared<ui::ImageView>()),
      iconImageView(std::make_shared<ui::ImageView>()),
      convertCodeLabel(ui::Label::make(ui::Font::systemFont(12), kCodeYellow)),
      usedOrExpiredLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::whiteColor())),
      dashLineImageView(std::make_shared<ui::ImageView>(ui::Image::named("coupon_dash"))),
      deleteLineView(std::make_shared<ui::View>())
{
    setBackgroundColor(ui::Color::clearColor());
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    containerView->setBackgroundColor(ui::Color::whiteColor());
    containerView->setBorderWidth(0.5);
    containerView->setBorderColor(kFaded);
    containerView->setCornerRadius(3);
    // Needed for the divider, which starts 3 points above the card's top edge and would otherwise
    // stick out of it.
    containerView->setClipsToBounds(true);
    numberLabel->setTextAlignment(ui::TextAlignment::Center);
    detailLabel->setNumberOfLines(2);
    useLimitLabel->setTextAlignment(ui::TextAlignment::Center);
    categoryImageView->setHidden(true);
    usedOrExpiredLabel->setBackgroundColor(kFaded);
    usedOrExpiredLabel->setTextAlignment(ui::TextAlignment::Center);
    usedOrExpiredLabel->setTransform(ui::Transform::rotation(std::numbers::pi / 4));
    deleteLineView->setBackgroundColor(kFaded);
    deleteLineView->setHidden(true);
    contentView()->addSubview(containerView);
    // Later subviews draw over earlier ones, so `deleteLineView` comes last in order to cross the
    // exchange code instead of lying beneath it.
    for (const std::shared_ptr<ui::View>& part :
         std::initializer_list<std::shared_ptr<ui::View>>{numberLabel, detailLabel, expiredTimeLabel, useLimitLabel,
                                                          categoryLabel, categoryImageView, iconImageView, convertCodeLabel,
                                                          usedOrExpiredLabel, dashLineImageView, deleteLineView})
        containerView->addSubview(part);
    // Runs after the subviews are added, since the constraints refer to superviews and siblings.
    buildFixedLayout();
}

// Installs the constraints that no coupon changes. Several hang on `numberLabel`,
// `categoryImageView` or `convertCodeLabel`, which get their own position only in
// setupConstrainWithCouponViewModel, so the layout is complete only after that method has run.
void CouponTableViewCell::buildFixedLayout()
{
    containerView->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview().inset(kCardInset);
        make.top().equalToSuperview();
        // Leaves a 5-point gap below the card, which separates it from the next row.
        make.bottom().equalToSuperview().offset(-5);
    });
    iconImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{kIconSide, kIconSide});
        make.left().equalToSuperview().offset(10);
        make.top().equalToSuperview().offset(kIconTop);
    });
    dashLineImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{6, 113});
        make.centerX().equalTo(nullptr, ui::LayoutAttribute::Right).offset(-88);
        make.top().equalToSuperview().offset(-3);
    });
    useLimitLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerX().equalTo(numberLabel);
        make.top().equalTo(numberLabel, ui::LayoutAttribute::Bottom);
    });
    // The stamp is placed by its centre because it is rotated about it; equal distances of 22 from
    // the top and right edges put it on the corner's diagonal.
    usedOrExpiredLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.centerX().equalTo(nullptr, ui::LayoutAttribute::Right).offset(-22);
        make.centerY().equalTo(nullptr, ui::LayoutAttribute::Top).offset(22);
    });
    categoryLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(categoryImageView, ui::LayoutAttribute::Right).offset(1);
        make.top().equalTo(categoryImageView, ui::LayoutAttribute::Top);
    });
    deleteLineView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(convertCodeLabel, ui::LayoutAttribute::Left).offset(-1);
        make.right().equalTo(convertCodeLabel, ui::LayoutAttribute::Right).offset(1);
        make.centerY().equalTo(convertCodeLabel);
        make.height().equalTo(1);
    });
}

// Remakes the constraints instead of adding to them, so those of a reused cell's previous coupon
// do not remain and conflict. Two facts choose the arrangement: whether the coupon is for a drink,
// and whether its description needs more than one line.
void CouponTableViewCell::setupConstrainWithCouponViewModel(const CouponViewModel& model)
{
    // On a screen 375 points wide the description is measured at 375 - 184.5 = 190.5 points; a
    // result taller than 15 points counts as two lines.
    const double width = ui::Screen::main().bounds().width() - kDescriptionWidthTaken;
    const bool twoLines =
        KvrNestUtility::sizeForString(model.coupon->coupon_des.value_or(""), width, 12).height > kOneLineHeight;
    const bool drink = isDrink(model);
    // How far the name moves up from the top of the kind image to make room. A drink stacks name,
    // description, validity and code downwards, so it needs more: with two lines its name starts
    // at 21.5 - 11 = 10.5 points below the card's top.
    const double titleRaise = drink ? (twoLines ? 11 : 3) : (twoLines ? 5 : 0);

    numberLabel->remakeConstraints([this, &model](ui::ConstraintMaker& make) {
        // 44 is half of the divider's 88, which centres the amount on the stub. A limit other than
        // "0" raises it by 10 points to make room for `useLimitLabel` below.
        make.centerX().equalTo(nullptr, ui::LayoutAttribute::Right).offset(-44);
        make.centerY().equalTo(iconImageView).offset(model.limitMoney != "0" ? -kAmountRaise : 0);
    });
    categoryImageView->remakeConstraints([this, titleRaise, &model](ui::ConstraintMaker& make) {
        // Without an icon the view shrinks to nothing but keeps its place, because `categoryLabel`
        // is tied to its right edge: the name then starts 7 + 0 + 1 = 8 points from the kind image
        // instead of 7 + 15 + 1 = 23.
        const double side = model.cat_icon.empty() ? 0 : kCategoryIconSide;
        make.size().equalTo(ui::Size{side, side});
        make.left().equalTo(iconImageView, ui::LayoutAttribute::Right).offset(7);
        make.top().equalTo(iconImageView, ui::LayoutAttribute::Top).offset(-titleRaise);
    });
    // A drink's description follows its name; for the other kinds it is centred on the kind image,
    // so it grows both up and down when it wraps.
    detailLabel->remakeConstraints([this, drink](ui::ConstraintMaker& make) {
        make.left().equalTo(iconImageView, ui::LayoutAttribute::Right).offset(7);
        make.right().equalTo(dashLineImageView, ui::LayoutAttribute::Left).offset(-4);
        if (drink)
            make.top().equalTo(categoryLabel, ui::LayoutAttribute::Bottom).offset(4);
        else
            make.centerY().equalTo(iconImageView);
    });
    // For kinds other than drinks the validity is tied to the kind image's bottom: 3 points above
    // it under one line of description, 5 below it under two, to clear the taller text.
    expiredTimeLabel->remakeConstraints([this, drink, twoLines](ui::ConstraintMaker& make) {
        make.left().equalTo(detailLabel, ui::LayoutAttribute::Left);
        if (drink)
            make.top().equalTo(detailLabel, ui::LayoutAttribute::Bottom).offset(4);
        else
            make.bottom().equalTo(iconImageView, ui::LayoutAttribute::Bottom).offset(twoLines ? 5 : -3);
    });
    convertCodeLabel->remakeConstraints([this, drink](ui::ConstraintMaker& make) {
        make.left().equalTo(detailLabel, ui::LayoutAttribute::Left);
        make.top().equalTo(expiredTimeLabel, ui::LayoutAttribute::Bottom).offset(drink ? 4 : 12);
    });
}

// Finds a base name from the coupon type, and for recharge coupons also from `limit_merchant`,
// then adds the suffix of the look. A recharge coupon without a merchant in grey gives
// "coupon_all" and so "coupon_all_disable". Unmatched types and merchants give an empty name,
// returned before a suffix could turn it into a bare "_enable".
std::string CouponTableViewCell::kindImageName(const CouponViewModel& model, bool coloured, bool onList)
{
    const auto kind = [&]() -> std::string {
        if (model.couponType == CouponType::kCategory)
            return "coupon_category";
        if (model.couponType == CouponType::kDrink)
            return "coupon_drink";
        if (model.couponType == CouponType::kMemberAccount)
            return onList ? "internalCoupon" : "";
        if (model.couponType != CouponType::kRecharge)
            return "";
        const auto merchant = model.coupon->limit_merchant.value_or("");
        if (merchant.empty())
            return "coupon_all";
        if (merchant == CouponMerchant::kAppBalance)
            return "coupon_kvr";
        if (merchant == CouponMerchant::kMemberAccount)
            return "coupon_vurn";
        return "";
    }();
    if (kind.empty())
        return kind;
    // This image has no "_enable" form: its coloured look uses the plain name.
    if (kind == "internalCoupon")
        return coloured ? kind : kind + "_disable";
    return kind + (coloured ? "_enable" : "_disable");
}

void CouponTableViewCell::configWithCouponViewModel(const CouponViewModelPtr& model, bool canUseCoupon)
{
    // Must come before fillCommonTexts, whose icon load captures `shown_` as the model to compare
    // with later.
    shown_ = model;
    deleteLineView->setHidden(true);
    usedOrExpiredLabel->setHidden(true);
    setupConstrainWithCouponViewModel(*model);
    const Look look = canUseCoupon ? Look::Coloured : Look::ChooserGrey;
    applyColours(look, false);
    iconImageView->setImage(ui::Image::named(kindImageName(*model, canUseCoupon, false)));
    fillExchangeCode(*model, canUseCoupon);
    fillCommonTexts(*model, look);
    // The chooser shows the face value alone: "money" of "50" with "give_money" of "10" reads 50元
    // here, and 60元 on the lists.
    ui::AttributedString amount(model->money);
    amount.append(ui::TextRun("元", ui::Font::systemFont(CouponViewModel::kYuanFontSize)));
    fillAmount(amount, model->money);
    useLimitLabel->setText(model->limitMoney == "0" ? "" : "满" + model->limitMoney + "元使用");
}

void CouponTableViewCell::configWithCouponViewModelIsHistoryCoupon(const CouponViewModelPtr& model, bool isHistoryCoupon)
{
    shown_ = model;
    // Has to precede fillExchangeCode, which may hide the line again but does not show it.
    deleteLineView->setHidden(!isHistoryCoupon || model->couponCode.empty());
    usedOrExpiredLabel->setHidden(!isHistoryCoupon);
    setupConstrainWithCouponViewModel(*model);
    const Look look = isHistoryCoupon ? Look::ListGrey : Look::Coloured;
    applyColours(look, true);
    // Among history coupons, status "2" gets the used text and every other status the overdue
    // text.
    usedOrExpiredLabel->setText(!isHistoryCoupon ? std::string()
                                : model->status == "2" ? localizedString("OverUsed")
                                                       : localizedString("Overdue"));
    iconImageView->setImage(ui::Image::named(kindImageName(*model, !isHistoryCoupon, true)));
    fillExchangeCode(*model, !isHistoryCoupon);
    fillCommonTexts(*model, look);
    fillAmount(model->internalMoneyAttributedString, model->money);
    useLimitLabel->setText(model->limitMoney == "0" ? "" : "满" + model->limitMoney + "元使用");
    // Comes last because it replaces the limit text set just above and the colour set by
    // applyColours.
    if (model->couponType == CouponType::kMemberAccount) {
        useLimitLabel->setText(model->internalCoupnMoneyText);
        useLimitLabel->setTextColor(isHistoryCoupon ? kFaded : model->internalColor);
    }
}

// `onList` matters only in the coloured look, where the lists have a pink limit and a black
// validity and the chooser has both in grey. The two grey looks are treated alike.
void CouponTableViewCell::applyColours(Look look, bool onList)
{
    if (look != Look::Coloured) {
        setBackgroundColor(grey(0.973));
        for (const auto& part : {detailLabel, numberLabel, useLimitLabel, expiredTimeLabel, convertCodeLabel, categoryLabel})
            part->setTextColor(kFaded);
        return;
    }
    detailLabel->setTextColor(grey(0.608));
    numberLabel->setTextColor(kPink);
    useLimitLabel->setTextColor(onList ? kPink : grey(0.608));
    expiredTimeLabel->setTextColor(onList ? ui::Color::blackColor() : grey(0.608));
    convertCodeLabel->setTextColor(kCodeYellow);
    categoryLabel->setTextColor(grey(0.29));
}

// Clears the text first, so the early return for other kinds, or for a drink without a code, does
// not leave the previous coupon's code in a reused cell.
void CouponTableViewCell::fillExchangeCode(const CouponViewModel& model, bool coloured)
{
    convertCodeLabel->setText("");
    if (model.couponCode.empty())
        deleteLineView->setHidden(true);
    if (!isDrink(model) || model.couponCode.empty())
        return;
    convertCodeLabel->setText((coloured ? "兑换码:" : "兑换码：") + model.couponCode);
}

void CouponTableViewCell::fillCommonTexts(const CouponViewModel& model, Look look)
{
    loadCategoryIcon(model, look != Look::Coloured);
    categoryLabel->setText(model.limit_city_name.empty() ? model.couponName
                                                         : model.couponName + "(" + model.limit_city_name + ")");
    // Without an end time the validity label shows its lead-in text with nothing after it.
    const auto until = model.endTime ? ns::DateFormatter("yyyy.MM.dd").stringFromDate(*model.endTime) : std::string();
    expiredTimeLabel->setText(localizedString("Will be valid until") + until);
    detailLabel->setText(model.coupon->coupon_des.value_or(""));
}

// The length of `money`, counted in UTF-16 units and without the 元, picks the size: "100" has 3
// and gets 30 points, "88.5" has 4 and gets 25. The digits of `amount` bring no font and take this
// one.
void CouponTableViewCell::fillAmount(const ui::AttributedString& amount, const std::string& money)
{
    numberLabel->setFont(ui::Font::systemFont(ns::utf16::length(money) <= kLargeAmountLength ? 30 : 25));
    numberLabel->setAttributedText(amount);
}

void CouponTableViewCell::loadCategoryIcon(const CouponViewModel& model, bool grey)
{
    categoryImageView->setHidden(model.cat_icon.empty());
    if (model.cat_icon.empty())
        return;
    // Replaces the icon of the cell's previous coupon while the new one loads.
    categoryImageView->setImage(ui::Image::named("touxiang_moren"));
    // The callbacks hold the cell weakly, so a pending load does not keep it alive. They hold the
    // model strongly, so its address cannot be reused by another model before showCategoryIcon
    // compares pointers.
    const auto weakSelf = weak_from_this();
    ui::WebImage::shared().load(model.cat_icon, [weakSelf, model = shown_, grey](ui::ImagePtr image, const std::string&) {
        auto self = std::static_pointer_cast<CouponTableViewCell>(weakSelf.lock());
        if (!self || !image)
            return;
        if (!grey) {
            self->showCategoryIcon(model, image);
            return;
        }
        // The filter runs on a global queue to keep scrolling smooth, and the result goes back to
        // the main queue because it changes a view. The cell is locked anew there, as it may have
        // gone in the meantime.
        gcd::globalAsync([weakSelf, model, image] {
            auto mono = imageblur::filterImage(*image, "CIPhotoEffectMono");
            gcd::async([weakSelf, model, mono] {
                if (auto cell = std::static_pointer_cast<CouponTableViewCell>(weakSelf.lock()); cell && mono)
                    cell->showCategoryIcon(model, mono);
            });
        });
    });
}

// Compares model pointers, not coupon ids: an image that arrives after the cell was given another
// model is dropped, even if both models describe the same coupon.
void CouponTableViewCell::showCategoryIcon(const CouponViewModelPtr& model, ui::ImagePtr image)
{
    if (shown_ == model)
        categoryImageView->showLoadedImage(std::move(image), ui::WebImage::Options::kFadeSeconds);
}

} // namespace kvr
