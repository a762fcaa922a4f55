/*
 * Draws the header of an order's rating: the other person, the amount with its fees, the place,
 * and the category and time. Two public configure methods turn their own model into a common Side,
 * and configure then either collapses the order block or fills it. The blocks hang on one another
 * from top to bottom, so taking one out means giving it zero height as well as hiding it. The
 * category icon arrives later and is checked against the last URL requested before it is shown.
 */
#include "Views/RateUserInfoCell/RateUserInfoCell.h"

#include "Money.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Blur.h"

#include "dispatch/MainQueue.h"
#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"

#include <initializer_list>

namespace kvr {
namespace {

constexpr double kRateHeaderLineWidth = 303;
constexpr double kRateHeaderLineHeight = 21;
constexpr double kRateHeaderFeeRowHeight = 16;
constexpr double kRateHeaderCategoryRowHeight = 31;
constexpr double kRateHeaderSmallIconSide = 13;
// Compared as text with the result of rateHeaderYuan, so a change to the number format or to the
// unit's translation affects the match in fillFull.
constexpr char kRateHeaderZeroDeduction[] = "-0元";
/// A payment of one cent means a coupon covered the whole order.
constexpr char kRateHeaderCoveredPayment[] = "0.01";

ui::LabelPtr rateHeaderLabel(double size, std::string_view colour, ui::TextAlignment alignment)
{
    auto label = ui::Label::make(ui::Font::systemFont(size), zv::toColor(colour), alignment);
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

// Sets the colour alone; the thickness comes from sizeTitleLine, which can bring it down to zero.
std::shared_ptr<ui::View> rateHeaderHairline()
{
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(zv::toColor("e5e5e5"));
    return line;
}

std::string rateHeaderYuan(const Money& amount) { return amount.shortText() + localizedString("元"); }

void runRateHeaderAction(const std::function<void()>& block)
{
    if (block)
        block();
}

} // namespace

// Works in a fixed order: the views are made and styled, then added to their parents, and
// constrained last, because a constraint between two views needs them in the same tree. Texts that
// depend on the order are left to the configure methods.
RateUserInfoCell::RateUserInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView(std::make_shared<ui::ImageView>()),
      nameLabel(rateHeaderLabel(16, "4a4a4a", ui::TextAlignment::Center)),
      sendMessageButton(std::make_shared<ui::Button>()),
      orderInfoTipView(std::make_shared<ui::View>()),
      orderInfoTipLab(rateHeaderLabel(11, "9b9b9b", ui::TextAlignment::Center)),
      line1(rateHeaderHairline()),
      line2(rateHeaderHairline()),
      priceLabel(rateHeaderLabel(42, "4a4a4a", ui::TextAlignment::Center)),
      totalFeeView(std::make_shared<ui::View>()),
      totalFeeTipLabel(rateHeaderLabel(11, "858585", ui::TextAlignment::Left)),
      totalFeeLabel(rateHeaderLabel(11, "858585", ui::TextAlignment::Right)),
      couponFeeView(std::make_shared<ui::View>()),
      couponFeeTipLabel(rateHeaderLabel(11, "858585", ui::TextAlignment::Left)),
      couponFeeLabel(rateHeaderLabel(11, "858585", ui::TextAlignment::Right)),
      addressLabel(std::make_shared<ui::Label>()),
      categoryContainView(std::make_shared<ui::View>()),
      categoryIcon(std::make_shared<ui::ImageView>()),
      categoryLabel(rateHeaderLabel(12, "858585", ui::TextAlignment::Right)),
      clockIcon(std::make_shared<ui::ImageView>(ui::Image::named("rate_clock.png"))),
      timeLabel(rateHeaderLabel(12, "858585", ui::TextAlignment::Left)),
      rateTipView(std::make_shared<ui::View>()),
      rateTipLab(rateHeaderLabel(11, "9b9b9b", ui::TextAlignment::Center)),
      line4(rateHeaderHairline()),
      line5(rateHeaderHairline())
{
    avatarImageView->setCornerRadius(5);
    avatarImageView->setClipsToBounds(true);
    // The tap recogniser below needs touches to be enabled on this view.
    avatarImageView->setUserInteractionEnabled(true);
    avatarImageView->setAccessibilityLabel("头像");
    avatarImageView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { avatarTapAction(); }));
    nameLabel->setAccessibilityLabel("昵称");

    sendMessageButton->setImage(ui::Image::named("order_chat"));
    sendMessageButton->setTitle(localizedString("Send Message"));
    sendMessageButton->titleLabel()->setFont(ui::Font::systemFont(11));
    sendMessageButton->setTitleColor(ui::Color::white(0.608));
    sendMessageButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { sendMessageButtonAction(); });

    totalFeeTipLabel->setText("订单金额：");
    addressLabel->setFont(ui::Font::systemFont(12));
    addressLabel->setTextAlignment(ui::TextAlignment::Center);
    addressLabel->setBackgroundColor(ui::Color::clearColor());
    addressLabel->setUserInteractionEnabled(true);
    addressLabel->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { jumpAddressDetailTapAction(); }));
    categoryIcon->setImage(ui::Image::named("touxiang_moren"));
    rateTipLab->setText(localizedString("匿名评价"));

    auto& content = *contentView();
    // The list names its element type because it mixes images, labels, buttons and plain views.
    // These parts must be in the content view before placeUpperPart ties them to one another.
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarImageView, nameLabel, sendMessageButton, orderInfoTipView, priceLabel, totalFeeView, couponFeeView,
             addressLabel, categoryContainView, rateTipView})
        content.addSubview(part);
    // Caption and value sit inside a row view, so a fee row can be moved by changing the
    // constraints of that one view.
    totalFeeView->addSubview(totalFeeTipLabel);
    totalFeeView->addSubview(totalFeeLabel);
    couponFeeView->addSubview(couponFeeTipLabel);
    couponFeeView->addSubview(couponFeeLabel);
    for (const std::shared_ptr<ui::View>& part :
         std::initializer_list<std::shared_ptr<ui::View>>{categoryIcon, categoryLabel, clockIcon, timeLabel})
        categoryContainView->addSubview(part);
    buildTitleLine(*orderInfoTipView, orderInfoTipLab, *line1, *line2);
    buildTitleLine(*rateTipView, rateTipLab, *line4, *line5);
    placeUpperPart();
}

// The hairlines arrive as references, and shared_from_this recovers the owning pointers that
// addSubview takes. They must therefore already be held by shared pointers, as line1, line2, line4
// and line5 are.
void RateUserInfoCell::buildTitleLine(ui::View& line, const ui::LabelPtr& title, ui::View& left, ui::View& right)
{
    line.addSubview(left.shared_from_this());
    line.addSubview(title);
    line.addSubview(right.shared_from_this());
    sizeTitleLine(*title, left, right, kRateHeaderLineHeight);
}

void RateUserInfoCell::sizeTitleLine(ui::Label& title, ui::View& left, ui::View& right, double height)
{
    // The hairlines have a height of their own, so they must be flattened together with the title.
    const double hairline = height > 0 ? 1 : 0;
    title.remakeConstraints([height](ui::ConstraintMaker& make) {
        make.top().centerX().equalToSuperview();
        make.size().equalTo(ui::Size{80, height});
    });
    left.remakeConstraints([&title, hairline](ui::ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalTo(&title, ui::LayoutAttribute::Left);
        make.top().equalToSuperview().offset(10);
        make.height().equalTo(hairline);
    });
    right.remakeConstraints([&title, hairline](ui::ConstraintMaker& make) {
        make.left().equalTo(&title, ui::LayoutAttribute::Right);
        make.right().equalToSuperview();
        make.top().equalToSuperview().offset(10);
        make.height().equalTo(hairline);
    });
}

// The full-layout places of avatar, name, button, block title, amount, fee rows and place line.
void RateUserInfoCell::placeUpperPart()
{
    // From the top, the avatar covers 30 to 100, the name 105 to 129, and the message button
    // starts at 139. The button gets no size here, so what follows depends on the height of its
    // content.
    avatarImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(30);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{70, 70});
    });
    nameLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(avatarImageView, ui::LayoutAttribute::Bottom).offset(5);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{200, 24});
    });
    sendMessageButton->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(nameLabel, ui::LayoutAttribute::Bottom).offset(10);
        make.centerX().equalToSuperview();
    });
    orderInfoTipView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(sendMessageButton, ui::LayoutAttribute::Bottom).offset(10);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{kRateHeaderLineWidth, kRateHeaderLineHeight});
    });
    // The width is left open because the amount's length varies; the height is fixed so that the
    // fee rows below start at a steady distance.
    priceLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(orderInfoTipView, ui::LayoutAttribute::Bottom).offset(20);
        make.centerX().equalToSuperview();
        make.height().equalTo(40);
    });
    totalFeeTipLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().equalToSuperview();
        make.height().equalTo(kRateHeaderFeeRowHeight);
    });
    totalFeeLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().right().equalToSuperview();
        make.height().equalTo(kRateHeaderFeeRowHeight);
    });
    couponFeeTipLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().equalToSuperview();
        make.size().equalTo(ui::Size{80, kRateHeaderFeeRowHeight});
    });
    couponFeeLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().right().equalToSuperview();
        make.height().equalTo(kRateHeaderFeeRowHeight);
    });
    // Gives the fee rows and the place line their open form before a model arrives. Both are
    // remade on configuring, when it is known whether they have something to show.
    placeFeeRows(false);
    placeAddress(false);
}

// ---- Configuring ----

void RateUserInfoCell::configPlayOrderViewModel(const PlayOrderViewModel& model, bool hideRateTitle, bool showTag)
{
    // A missing order and a missing fee are treated alike, as an empty text.
    const auto payFee = model.playOrder ? model.playOrder->pay_fee.value_or("") : std::string();
    const auto total = Money::fromText(model.totalFee);
    // Normally the deduction is the total less the payment: 30 with 25 paid gives 5. If the
    // payment text is exactly "0.01", the deduction is the whole 30, not 29.99. The large amount
    // still shows the payment itself.
    const auto deduction = payFee == kRateHeaderCoveredPayment ? "-" + rateHeaderYuan(total)
                                                               : "-" + rateHeaderYuan(total - Money::fromText(payFee));
    // Side is filled by position, so these values must keep the order of its fields. The 22 is the
    // font size of the unit after the amount, and the final true lets the fee rows collapse when
    // nothing was deducted.
    configure({model.godAvatar.value_or(""), model.godName.value_or(""), "支付详情", "优惠券：",
               Money::fromText(payFee).shortText(), 22, deduction, true},
              model, hideRateTitle, showTag);
}

void RateUserInfoCell::configGodPlayOrderViewModel(const GodPlayOrderViewModel& model, bool hideRateTitle, bool showTag)
{
    // Here the fee is the deduction and the large amount is what remains: a total of 100 with a
    // fee of 20 shows 80, and 20 as deducted. The final false keeps the fee rows open even for a
    // fee of zero.
    const auto fee = Money::fromText(model.rate_money);
    configure({model.userAvatar.value_or(""), model.userName.value_or(""), model.godIsRate() ? "收入详情" : "订单详情",
               "平台交易费：", (Money::fromText(model.totalFee) - fee).shortText(), 20, "-" + rateHeaderYuan(fee), false},
              model, hideRateTitle, showTag);
}

// Does the work common to both kinds of order. The two flags are independent: hideRateTitle
// affects the line above the rating, while showTag picks the collapsed form, in which the amounts,
// place, category and time are not filled in.
void RateUserInfoCell::configure(const Side& side, const OrderViewFacts& model, bool hideRateTitle, bool showTag)
{
    // Hiding leaves the constraints alone, so the title line keeps its space. The label is cast
    // because a braced list needs one pointer type throughout.
    for (ui::View* part : {rateTipView.get(), static_cast<ui::View*>(rateTipLab.get()), line4.get(), line5.get()})
        part->setHidden(hideRateTitle);
    ui::WebImage::Options progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    // The default picture is handed over as the placeholder for the avatar.
    ui::WebImage::shared().setImage(*avatarImageView, side.avatar, ui::Image::named("touxiang_moren.png"), nullptr, progressive);
    nameLabel->setText(side.name);
    orderInfoTipLab->setText(side.blockTitle);
    couponFeeTipLabel->setText(side.deductionCaption);
    if (showTag)
        collapse();
    else
        fillFull(side, model);
}

// Takes the order block out of the layout. Each view keeps its place in the chain but gets zero
// height, so the views below still have something to hang on.
void RateUserInfoCell::collapse()
{
    // Hung on the name here, not on the message button as in the full form; with zero height it
    // takes no room beside the button.
    orderInfoTipView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(nameLabel, ui::LayoutAttribute::Bottom).offset(15);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{kRateHeaderLineWidth, 0});
    });
    // The title and hairlines carry their own heights, so flattening their parent would not
    // flatten them.
    sizeTitleLine(*orderInfoTipLab, *line1, *line2, 0);
    priceLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(orderInfoTipView, ui::LayoutAttribute::Bottom).offset(20);
        make.centerX().equalToSuperview();
        make.height().equalTo(0.0);
    });
    placeFeeRows(true);
    addressLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(couponFeeView, ui::LayoutAttribute::Bottom);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{300, 0});
    });
    categoryContainView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(addressLabel, ui::LayoutAttribute::Bottom).offset(10);
        make.left().equalToSuperview().offset(10);
        make.right().equalToSuperview().offset(-10);
        make.height().equalTo(0.0);
    });
    // Zero height alone is not enough: a parent that does not clip still draws its children
    // outside its bounds. The casts bring labels and plain views to one pointer type.
    for (ui::View* part : {static_cast<ui::View*>(orderInfoTipView.get()), static_cast<ui::View*>(priceLabel.get()),
                           static_cast<ui::View*>(totalFeeView.get()), static_cast<ui::View*>(couponFeeView.get()),
                           static_cast<ui::View*>(addressLabel.get()), categoryContainView.get()})
        part->setHidden(true);
    // Drops the right-to-left chain that updateLayout builds, so the parts of the flattened row no
    // longer depend on one another's widths.
    for (const auto& part : {timeLabel, categoryLabel})
        part->remakeConstraints([](ui::ConstraintMaker& make) {
            make.centerY().equalToSuperview();
            make.right().equalToSuperview();
            make.height().equalTo(0.0);
        });
    for (const auto& part : {clockIcon, categoryIcon})
        part->remakeConstraints([](ui::ConstraintMaker& make) {
            make.centerY().equalToSuperview();
            make.right().equalToSuperview();
            make.size().equalTo(ui::Size{kRateHeaderSmallIconSide, 0});
        });
    // Tied to the message button instead of the category row. The offsets between the flattened
    // views remain, putting that row 15 + 20 + 10 = 45 below the name whatever the button's
    // height, while the rating title has to stay 15 below the button.
    rateTipView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(sendMessageButton, ui::LayoutAttribute::Bottom).offset(15);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{kRateHeaderLineWidth, kRateHeaderLineHeight});
    });
}

// Fills in the order block. The fee rows and the place line are settled first, then updateLayout
// builds the category row, and the row's final width is set last.
void RateUserInfoCell::fillFull(const Side& side, const OrderViewFacts& model)
{
    // The number uses the label's own large font; the unit is appended with a smaller one, 22 or
    // 20 depending on the side.
    ui::AttributedString amount(side.amount);
    amount.append({localizedString("元"), ui::Font::systemFont(side.yuanSize)});
    priceLabel->setAttributedText(amount);
    totalFeeLabel->setText(rateHeaderYuan(Money::fromText(model.totalFee)));
    couponFeeLabel->setText(side.deduction);
    addressLabel->setText(model.playPoiName.value_or("") + " >");
    // Both conditions are needed: the side must allow collapsing and the deduction text must equal
    // the zero text. A payer whose payment equals the total thus sees no fee rows, while a zero
    // platform fee stays visible.
    placeFeeRows(side.collapsesZeroDeduction && side.deduction == kRateHeaderZeroDeduction);
    // Without a place the text is just the arrow, so the line is given no height.
    placeAddress(zv::isNullOrEmpty(model.playPoiName.value_or("")));
    updateLayout();
    categoryLabel->setText(model.catName.value_or(""));
    timeLabel->setText(model.rateShowTime);
    loadCategoryIcon(model.catIcon.value_or(""));
    // Must follow updateLayout, which stretches the row between the side margins. This replaces
    // that with the model's width, so that the icon, category, clock and time appear centred as a
    // group.
    categoryContainView->remakeConstraints([this, width = model.categoryContainWidth](ui::ConstraintMaker& make) {
        make.top().equalTo(addressLabel, ui::LayoutAttribute::Bottom).offset(10);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{width, kRateHeaderCategoryRowHeight});
    });
}

// Open, the rows take 15 + 16 + 16 = 47 below the amount; collapsed, they take nothing, because
// the gap goes as well.
void RateUserInfoCell::placeFeeRows(bool collapsed)
{
    const double height = collapsed ? 0 : kRateHeaderFeeRowHeight;
    totalFeeView->remakeConstraints([this, collapsed, height](ui::ConstraintMaker& make) {
        make.top().equalTo(priceLabel, ui::LayoutAttribute::Bottom).offset(collapsed ? 0.0 : 15.0);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{100, height});
    });
    couponFeeView->remakeConstraints([this, height](ui::ConstraintMaker& make) {
        make.top().equalTo(totalFeeView, ui::LayoutAttribute::Bottom);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{100, height});
    });
    // The labels keep their own height of 16 inside a flattened row, so they have to be hidden
    // separately.
    for (const auto& label : {totalFeeTipLabel, totalFeeLabel, couponFeeTipLabel, couponFeeLabel})
        label->setHidden(collapsed);
}

// Takes 5 + 20 = 25 below the fee rows, or nothing when blank, so the category row moves up by 25
// for an order without a place.
void RateUserInfoCell::placeAddress(bool blank)
{
    addressLabel->remakeConstraints([this, blank](ui::ConstraintMaker& make) {
        make.top().equalTo(couponFeeView, ui::LayoutAttribute::Bottom).offset(blank ? 0.0 : 5.0);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{300, blank ? 0.0 : 20.0});
    });
}

// Builds the category row from right to left, each part hanging on its right-hand neighbour: time,
// clock, category, icon. With a time 60 wide and a category 40 wide, the icon's left edge is 60 +
// 5 + 13 + 10 + 40 + 5 + 13 = 146 from the row's right edge.
void RateUserInfoCell::updateLayout()
{
    categoryContainView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(addressLabel, ui::LayoutAttribute::Bottom).offset(10);
        make.left().equalToSuperview().offset(10);
        make.right().equalToSuperview().offset(-10);
        make.height().equalTo(kRateHeaderCategoryRowHeight);
    });
    timeLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().centerY().equalToSuperview();
        make.height().equalTo(kRateHeaderLineHeight);
    });
    clockIcon->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalTo(timeLabel, ui::LayoutAttribute::Left).offset(-5);
        make.centerY().equalToSuperview();
        make.size().equalTo(ui::Size{kRateHeaderSmallIconSide, kRateHeaderSmallIconSide});
    });
    categoryLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalTo(clockIcon, ui::LayoutAttribute::Left).offset(-10);
        make.centerY().equalToSuperview();
        make.height().equalTo(kRateHeaderLineHeight);
    });
    categoryIcon->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalTo(categoryLabel, ui::LayoutAttribute::Left).offset(-5);
        make.centerY().equalToSuperview();
        make.size().equalTo(ui::Size{kRateHeaderSmallIconSide, kRateHeaderSmallIconSide});
    });
    // In the full form the rating title follows the category row, so it shifts with the fee rows
    // and the place line above.
    rateTipView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(categoryContainView, ui::LayoutAttribute::Bottom).offset(15);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{kRateHeaderLineWidth, kRateHeaderLineHeight});
    });
    // Applies the pending constraints now instead of waiting for the next layout pass.
    contentView()->layoutIfNeeded();
}

// The icon shows in grey tones once it has loaded; a cell that has gone, or wants another icon by
// then, is left alone.
void RateUserInfoCell::loadCategoryIcon(const std::string& url)
{
    // Set before loading, so a reused cell does not show its former category meanwhile. It also
    // remains if the load or the filter yields no image.
    categoryIcon->setImage(ui::Image::named("touxiang_moren"));
    // Recorded before the request starts, because the completion compares its own URL with this
    // one.
    categoryIconURL_ = url;
    // A weak reference lets the cell be released while the download is still running.
    const auto weakCell = std::weak_ptr<ui::View>(weak_from_this());
    ui::WebImage::shared().load(url, [weakCell, url](ui::ImagePtr image, const std::string&) {
        // Checked before filtering, to save that work when there is no image or the cell has gone.
        if (!image || weakCell.expired())
            return;
        auto grey = imageblur::filterImage(*image, "CIPhotoEffectMono");
        if (!grey)
            return;
        // Setting the image is queued as a separate step, so the cell and URL are checked again
        // there. If icon A is requested, then icon B, and A finishes late, the stored URL is
        // already B and A's picture is dropped.
        gcd::async([weakCell, url, grey = std::move(grey)] {
            const auto cell = std::static_pointer_cast<RateUserInfoCell>(weakCell.lock());
            if (cell && cell->categoryIconURL_ == url)
                cell->categoryIcon->setImage(grey);
        });
    });
}

// ---- Taps ----

void RateUserInfoCell::avatarTapAction() { runRateHeaderAction(avatarTapActionBlock); }

// The block is looked up at the moment of the tap, so the owner may set or replace it after the
// cell is built; with none set, the tap does nothing.
void RateUserInfoCell::jumpAddressDetailTapAction() { runRateHeaderAction(jumpAddressDetailTapActionBlock); }

void RateUserInfoCell::sendMessageButtonAction() { runRateHeaderAction(sendMessageButtonActionBlock); }

} // namespace kvr
