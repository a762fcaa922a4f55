/*
 * Builds and fills the row of one order notice. The constructor makes the subviews and tap
 * recognizers once; each of the four configuration methods then re-lays the views, resets ring and
 * stamp, writes its texts and ends in fillCommon. That order matters: showStamp updates
 * constraints the layout pass made, and fillCommon fits the distance against the ring's final
 * visibility. Taps are judged by ringTakesOrder_ and stampAction_ as the last configuration left
 * them, and then call a block if one is set. rowHeight works from the constants and not from the
 * constraints, so the two must change together.
 */
#include "Views/OrderViews/KvrPlayOrderCreateTableViewCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

#include <initializer_list>

namespace kvr {
namespace {

constexpr double kNoticeTimeHeight = 40;
constexpr double kNoticeCardInset = 12;
constexpr double kNoticeAvatarSide = 70;
constexpr double kNoticeIconSide = 14;
constexpr double kNoticeRingImageSide = 46;
constexpr double kNoticeRingInset = 1.5;
// What the row takes from the screen width beside the text: the card's insets 12 + 12, 12 before
// the title, 40 for the title and 12 after the text make 88.
constexpr double kNoticeTextSideInsets = 88;
// The row without its text: 40 for the time, 6 above and 6 below the text, the 0.5 rule, 10, the
// 70-point avatar and 10 under it make 142.5. A changed offset in the layout must be carried over
// here.
constexpr double kNoticeRowFixedHeight = 142.5;
constexpr char kNoticeTakeOrderImage[] = "kvrMessageJie";
constexpr char kNoticePlaceholderImage[] = "touxiang_moren.png";

// Has to stay equal to the font of playOrderDetailLabel, because the row's height is measured with
// this one and not asked from the label.
const ui::Font& noticeTextFont()
{
    static const ui::Font font = ui::Font::systemFont(13);
    return font;
}

/// The height of the notice's text in the card, one line of "哈哈" for an empty text.
double noticeTextHeight(const std::string& text)
{
    const double width = ui::Screen::main().bounds().width() - kNoticeTextSideInsets;
    return KvrNestUtility::sizeForString(text.empty() ? "哈哈" : text, width, noticeTextFont()).height;
}

void loadNoticeImage(ui::ImageView& view, const std::string& url)
{
    ui::WebImageOptions progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    ui::WebImage::shared().setImage(view, url, ui::Image::named(kNoticePlaceholderImage), nullptr, progressive);
}

} // namespace

KvrPlayOrderCreateTableViewCell::KvrPlayOrderCreateTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::grayColor())),
      containerView(std::make_shared<ui::View>()),
      playOrderTitleLabel(ui::Label::make(ui::Font::systemFont(13), ui::Color::grayColor())),
      playOrderDetailLabel(ui::Label::make(ui::Font::systemFont(13), ui::Color::grayColor())),
      horizantalLine(std::make_shared<ui::View>()),
      playOrderAvatarIamgeView(std::make_shared<ui::ImageView>()),
      catImageView(std::make_shared<ui::ImageView>()),
      categoryNameLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::grayColor())),
      createTimeLabel(ui::Label::make(ui::Font::systemFont(14), ui::Color::white(0.608))),
      storeLabel(ui::Label::make(ui::Font::systemFont(14), ui::Color::white(0.608))),
      distanceLabel(ui::Label::make(ui::Font::systemFont(14), ui::Color::white(0.608))),
      priceLabel(ui::Label::make(ui::Font::systemFont(16), ui::Color::redColor())),
      competeImageView(std::make_shared<ui::ImageView>(ui::Image::named(kNoticeTakeOrderImage))),
      mbCircularProgressBarView(std::make_shared<ui::CircularProgressView>()),
      statusImageView(std::make_shared<ui::ImageView>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setBackgroundColor(ui::Color::white(0.973));
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    timeLabel->setTextAlignment(ui::TextAlignment::Center);
    containerView->setBackgroundColor(ui::Color::whiteColor());
    containerView->setCornerRadius(5);
    containerView->setClipsToBounds(true);
    containerView->setBorderWidth(0.5);
    containerView->setBorderColor(ui::Color::white(0.898));
    playOrderDetailLabel->setNumberOfLines(2);
    // Tells the label where to wrap when it works out its own height, which no constraint gives.
    // It is the same width noticeTextHeight measures with, read once at construction.
    playOrderDetailLabel->setPreferredMaxLayoutWidth(ui::Screen::main().bounds().width() - kNoticeTextSideInsets);
    horizantalLine->setBackgroundColor(ui::Color::white(0.898));
    playOrderAvatarIamgeView->setCornerRadius(5);
    playOrderAvatarIamgeView->setClipsToBounds(true);
    catImageView->setCornerRadius(3);
    catImageView->setClipsToBounds(true);
    priceLabel->setTextAlignment(ui::TextAlignment::Center);

    auto& ring = *mbCircularProgressBarView;
    ring.setBackgroundColor(ui::Color::clearColor());
    ring.setClipsToBounds(false);
    ring.maxValue = kRingMaximum;
    ring.trackTintColor = zv::toColor("ff5353");
    ring.trackLineWidth = 1;
    ring.progressTintColor = zv::toColor("e5e5e5");
    ring.progressLineWidth = 1.5;
    ring.startRotation = 0.5;
    // No configuration touches the value again. Whoever pulses the ring moves it, and a reused
    // cell shows its last value until then.
    ring.setValue(0);
    ring.setAccessibilityLabel("接单按钮");
    // Added once here and not per configuration, so reuse cannot stack up recognizers and fire the
    // block twice. The lambda holds a plain this, so the ring must not outlive the cell.
    ring.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        if (ringTakesOrder_)
            takeOrderAction();
    }));
    statusImageView->setHidden(true);
    statusImageView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        if (stampAction_ == StampAction::complete)
            completeOrderAction();
        else if (stampAction_ == StampAction::evaluate)
            evaluateOrderAction();
    }));

    contentView()->addSubview(timeLabel);
    contentView()->addSubview(containerView);
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
             playOrderTitleLabel, playOrderDetailLabel, horizantalLine, playOrderAvatarIamgeView, catImageView,
             categoryNameLabel, createTimeLabel, storeLabel, distanceLabel, competeImageView, mbCircularProgressBarView, priceLabel,
             statusImageView})
        containerView->addSubview(view);
}

double KvrPlayOrderCreateTableViewCell::rowHeight(const std::string& context)
{
    return noticeTextHeight(context) + kNoticeRowFixedHeight;
}

std::string KvrPlayOrderCreateTableViewCell::stampName() const
{
    const auto& image = statusImageView->image();
    return statusImageView->isHidden() || !image ? std::string() : image->name().value_or("");
}

// ---- Layout ----

void KvrPlayOrderCreateTableViewCell::configUIConstrainWithDetailText(const std::string& detailText)
{
    // Remaking drops what an earlier pass set. A reused cell needs that: the auto-cancel layout
    // moves icon, time and place to the card's left edge, and this pass brings them back beside
    // the avatar.
    timeLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(kNoticeTimeHeight);
    });
    containerView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kNoticeCardInset);
        make.right().equalToSuperview().offset(-kNoticeCardInset);
        make.top().equalTo(timeLabel, ui::LayoutAttribute::Bottom);
        make.bottom().equalToSuperview();
    });
    playOrderTitleLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kNoticeCardInset);
        make.top().equalToSuperview().offset(6);
        make.width().equalTo(40);
    });
    playOrderDetailLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(playOrderTitleLabel, ui::LayoutAttribute::Right);
        make.right().equalToSuperview().offset(-kNoticeCardInset);
        make.top().equalTo(playOrderTitleLabel, ui::LayoutAttribute::Top);
    });
    // An empty label gives the rule no line of text to hang from, so its place is computed: 6
    // above, one measured line, 6 below. A one-line text would put it there too, which keeps the
    // layout in step with rowHeight.
    const bool hasText = !detailText.empty();
    horizantalLine->remakeConstraints([this, hasText](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(5);
        make.right().equalToSuperview().offset(-5);
        if (hasText)
            make.top().equalTo(playOrderDetailLabel, ui::LayoutAttribute::Bottom).offset(6);
        else
            make.top().equalToSuperview().offset(noticeTextHeight("") + 12);
        make.height().equalTo(0.5);
    });
    playOrderAvatarIamgeView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.top().equalTo(horizantalLine, ui::LayoutAttribute::Bottom).offset(10);
        make.size().equalTo(ui::Size{kNoticeAvatarSide, kNoticeAvatarSide});
    });
    catImageView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::Right).offset(10);
        make.top().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::Top).offset(5);
        make.size().equalTo(ui::Size{kNoticeIconSide, kNoticeIconSide});
    });
    categoryNameLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(catImageView, ui::LayoutAttribute::Right).offset(10);
        make.centerY().equalTo(catImageView, ui::LayoutAttribute::CenterY);
    });
    createTimeLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::Right).offset(10);
        make.bottom().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::CenterY).offset(12);
    });
    // The right limit is left to placeDistance, since it depends on the ring and on the distance
    // text.
    storeLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::Right).offset(10);
        make.bottom().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::Bottom);
    });
    competeImageView->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-13);
        make.bottom().equalToSuperview().offset(-10);
        make.size().equalTo(ui::Size{kNoticeRingImageSide, kNoticeRingImageSide});
    });
    mbCircularProgressBarView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.edges().equalTo(competeImageView).inset(kNoticeRingInset);
    });
    priceLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.centerX().equalTo(competeImageView, ui::LayoutAttribute::CenterX);
        make.top().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::Top);
    });
    statusImageView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-14);
        make.centerY().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::CenterY);
    });
    // Completes the layout when this method is called by itself. It uses the distance text and
    // ring visibility of this moment; fillCommon repeats the step once both belong to the new
    // notice.
    placeDistance();
}

// Shares the bottom line between place and distance. The distance gets its measured width and
// starts where the place ends. If it is 50 points wide, the place must end at least 60 points
// before the ring, so the distance stops 10 points short of it.
void KvrPlayOrderCreateTableViewCell::placeDistance()
{
    // The place gives way first: the distance keeps its width right after it.
    const double distanceWidth = KvrNestUtility::sizeForString(distanceLabel->text(), ui::Screen::main().bounds().width(),
                                                               distanceLabel->font())
                                     .width;
    const bool ring = !mbCircularProgressBarView->isHidden();
    storeLabel->updateConstraints([this, ring, distanceWidth](ui::ConstraintMaker& make) {
        if (ring)
            make.right().lessThanOrEqualTo(mbCircularProgressBarView, ui::LayoutAttribute::Left).offset(-10 - distanceWidth);
        else
            make.right().lessThanOrEqualTo(nullptr, ui::LayoutAttribute::Right).offset(-10 - distanceWidth);
    });
    distanceLabel->remakeConstraints([this, distanceWidth](ui::ConstraintMaker& make) {
        make.left().equalTo(storeLabel, ui::LayoutAttribute::Right);
        make.bottom().equalTo(storeLabel, ui::LayoutAttribute::Bottom);
        make.width().equalTo(distanceWidth);
    });
}

// ---- Filling ----

void KvrPlayOrderCreateTableViewCell::showRing(bool shown)
{
    competeImageView->setHidden(!shown);
    mbCircularProgressBarView->setHidden(!shown);
    priceLabel->setHidden(!shown);
    isComplete_ = !shown;
    // Cleared even when the ring is shown, so showing it does not arm it. configWithViewModel sets
    // the flag after this call; set earlier, it would be lost.
    ringTakesOrder_ = false;
}

// An empty name hides the stamp and drops its image. The action is replaced on each call, so none
// survives from an earlier row.
void KvrPlayOrderCreateTableViewCell::showStamp(const std::string& name, StampAction action)
{
    stampAction_ = action;
    statusImageView->setUserInteractionEnabled(action != StampAction::none);
    statusImageView->setHidden(name.empty());
    // Must come before the constraint below, which reads the stamp's size from this image; a
    // non-empty name therefore has to belong to an existing image. The update leaves the position
    // from the layout pass in place.
    statusImageView->setImage(name.empty() ? nullptr : ui::Image::named(name));
    if (!name.empty())
        statusImageView->updateConstraints([this](ui::ConstraintMaker& make) { make.size().equalTo(statusImageView->image()->size()); });
}

void KvrPlayOrderCreateTableViewCell::fillCommon(const KvrMessagePlayOrderViewModel& model)
{
    timeLabel->setText(model.showTimeText());
    categoryNameLabel->setText(model.cat_name());
    loadNoticeImage(*catImageView, model.cat_icon());
    createTimeLabel->setText(model.timeDuration());
    if (model.is_online() == "1") {
        storeLabel->setText("");
        distanceLabel->setText("");
    } else {
        storeLabel->setText(model.storeName());
        // The distance comes as text in metres and is shown in kilometres with one decimal: "2360"
        // becomes "|2.4km". The bar parts it from the place just before it.
        distanceLabel->setText(fmt::format("|{:.1f}km", ns::TextValue::doubleValue(model.distance()) / 1000));
    }
    placeDistance();
}

void KvrPlayOrderCreateTableViewCell::configWithViewModel(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model)
{
    // Without a model nothing is touched: the cell keeps its earlier content and tap actions, here
    // and in the other three configurations.
    if (!model)
        return;
    const auto& notice = *model->kvrMessage();
    // With a notice text the rule hangs from the detail label. That label gets a single space
    // below instead of an empty string, so it still stands one line high.
    configUIConstrainWithDetailText(notice.context.value_or(""));
    showRing(true);
    showStamp("");
    playOrderAvatarIamgeView->setHidden(false);
    const auto& order = notice.play_order_model;
    // A notice without an order gives an empty status. It matches none of the named values, so the
    // ring goes and the kvrMessageDaifuwu stamp is shown.
    const auto status = order ? order->status.value_or("") : "";
    if (status == "1") {
        ringTakesOrder_ = true;
    } else {
        showRing(false);
        // Status "0" is split by pre_status: "12" gives kvrMessageYijujue, another or missing
        // value kvrMessageYiquxiao. The order needs no null check there, since a missing one
        // leaves the status empty and cannot match "0".
        if (status == "5")
            showStamp("kvrMessageTimeout");
        else if (status == "0")
            showStamp(order->pre_status == "12" ? "kvrMessageYijujue" : "kvrMessageYiquxiao");
        else
            showStamp("kvrMessageDaifuwu");
    }
    playOrderTitleLabel->setText("接单");
    // This layout shows no text, although the row keeps the text's height.
    playOrderDetailLabel->setText(" ");
    loadNoticeImage(*playOrderAvatarIamgeView, model->playOrderAvatar());
    priceLabel->setText(model->totalFee() + "元");
    fillCommon(*model);
}

// Expects a model already checked for null. It leaves the stamp hidden and does not call
// fillCommon, so that the caller can choose a stamp and then finish the row.
void KvrPlayOrderCreateTableViewCell::partyLayout(const KvrMessagePlayOrderViewModel& model, const std::string& avatar,
                                                  const std::string& title)
{
    const auto& context = model.kvrMessage()->context.value_or("");
    configUIConstrainWithDetailText(context);
    showRing(false);
    showStamp("");
    priceLabel->setText("");
    playOrderAvatarIamgeView->setHidden(false);
    loadNoticeImage(*playOrderAvatarIamgeView, avatar);
    playOrderTitleLabel->setText(title);
    playOrderDetailLabel->setText(context);
}

void KvrPlayOrderCreateTableViewCell::godOrderConfigWithViewModel(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model)
{
    if (!model)
        return;
    partyLayout(*model, model->playOrderAvatar(), "接单:");
    const auto& notice = *model->kvrMessage();
    const auto type = notice.notify_type.value_or("");
    // Stays empty without an order. An empty value differs from "13", so a missing order does not
    // by itself hold back the rating stamp below.
    const auto preStatus = notice.play_order_model ? notice.play_order_model->pre_status : std::nullopt;
    // A type not listed here keeps the hidden stamp partyLayout left, and so does a finished order
    // that fails the rating test.
    if (type == "buyer_canceled_order") {
        showStamp("kvrMessageYiquxiao");
    } else if (type == "play_order_auto_finish_god" || type == "buyer_finished_order") {
        if (model->god_is_rate() != "1" && preStatus != "13")
            showStamp("kvrMessagePingjia", StampAction::evaluate);
    } else if (type == "customer_choosed_god") {
        showStamp("kvrMessageDaifuwu");
    }
    fillCommon(*model);
}

void KvrPlayOrderCreateTableViewCell::buyerOrderConfigWithViewModel(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model)
{
    if (!model)
        return;
    partyLayout(*model, model->godAvatar(), "订单:");
    const auto& notice = *model->kvrMessage();
    const auto type = notice.notify_type.value_or("");
    const auto* order = notice.play_order_model.get();
    if (type == "play_order_god_pass" || type == "customer_yue_success") {
        showStamp("kvrMessageDaifuwu");
    } else if (type == "play_order_god_refuse" || type == "buyer_canceled_order_to_buyer") {
        showStamp("kvrMessageYiquxiao");
    } else if (type == "play_order_exprised") {
        showStamp("kvrMessageTimeout");
    } else if (type == "play_order_create_to_user") {
        showStamp("kvrMessageDaiqueding");
    } else if (type == "handling_complaints_success") {
        showStamp("kvrMessageYizuofei");
    } else if (type == "handling_complaints_fail") {
        showStamp("kvrMessageYiwancheng");
    } else if (type == "play_order_auto_finish_user" || type == "order_time_end") {
        // One of three values is enough to withhold the rating stamp: is_rate "1", is_shensu "1"
        // or pre_status "13". Without an order is_rate alone decides, so an unrated one still gets
        // the stamp.
        const bool closed = model->is_rate() == "1" || (order && (order->is_shensu == "1" || order->pre_status == "13"));
        if (!closed)
            showStamp("kvrMessagePingjia", StampAction::evaluate);
    } else if (type == "play_order_auto_remind") {
        if (model->showCompleteBtn())
            showStamp("kvrMessageShowComplete", StampAction::complete);
    }
    fillCommon(*model);
}

// Takes the usual layout and shifts it left for a row without an avatar. The hidden avatar keeps
// its frame and remains the vertical anchor of the icon, time and place lines, so the row keeps
// its height.
void KvrPlayOrderCreateTableViewCell::orderAutoCancelConfigWithViewModel(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model)
{
    if (!model)
        return;
    const auto& context = model->kvrMessage()->context.value_or("");
    configUIConstrainWithDetailText(context);
    catImageView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.top().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::Top).offset(5);
        make.size().equalTo(ui::Size{kNoticeIconSide, kNoticeIconSide});
    });
    createTimeLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.bottom().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::CenterY).offset(12);
    });
    // Remaking also drops the right limit placeDistance had set. fillCommon at the end brings it
    // back, in the form for a hidden ring.
    storeLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(createTimeLabel, ui::LayoutAttribute::Left);
        make.bottom().equalTo(playOrderAvatarIamgeView, ui::LayoutAttribute::Bottom);
    });
    showRing(false);
    showStamp("kvrMessageYiquxiao");
    priceLabel->setText("");
    playOrderAvatarIamgeView->setHidden(true);
    playOrderTitleLabel->setText("订单:");
    playOrderDetailLabel->setText(context);
    fillCommon(*model);
}

// ---- Taps ----

void KvrPlayOrderCreateTableViewCell::takeOrderAction()
{
    // Calling an empty std::function throws, hence the check here and in the two methods below.
    // Configurations do not clear the blocks, so the owner of a reused cell sets them for each new
    // row. The ringTakesOrder_ test sits in the tap handler, so a direct call passes it by.
    if (takeOrderBlock)
        takeOrderBlock();
}

void KvrPlayOrderCreateTableViewCell::completeOrderAction()
{
    if (completeOrderBlock)
        completeOrderBlock();
}

void KvrPlayOrderCreateTableViewCell::evaluateOrderAction()
{
    // The god's and the buyer's layouts both lead here, and the block gets no argument to tell
    // them apart.
    if (evaluateOrderBlock)
        evaluateOrderBlock();
}

} // namespace kvr
