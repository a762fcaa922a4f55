/*
 * Draws one row of an order list, for the buyer or for the god. The constructor builds the views
 * and their fixed layout once; each configuration method stores its model, resets the look, turns
 * the order's status into a caption, and settles the fee and the two buttons. A button's title is
 * more than text: placeLeftButton reads it to choose the position, and the tap handlers read it,
 * together with the stored model, to choose the block to call. Titles and visibility therefore
 * have to be final before placeLeftButton runs.
 */
#include "Views/OrderViews/OrderCenterTableViewCell.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "Money.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "foundation/DateFormatter.h"
#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"
#include "ui/WebImage.h"

#include <cmath>

namespace kvr {
namespace {

const ui::Color kOrderRowTheme = ui::Color::rgb(0, 185, 239);
const ui::Color kOrderRowGrey = ui::Color::rgb(155, 155, 155);
const ui::Color kOrderRowDark = ui::Color::rgb(74, 74, 74);
// The god's row uses this grey for ended orders, while the buyer's row uses kOrderRowGrey.
const ui::Color kOrderRowSystemGrey = ui::Color::grayColor();
constexpr double kOrderRowGap = 9;
constexpr double kOrderRowEdge = 14;
constexpr double kOrderRowAvatarSide = 52;
constexpr double kOrderRowIconSide = 14;
// Holds from construction until showStars replaces it with a width that fits the rating.
constexpr double kOrderRowStarsWidth = 125;
constexpr double kOrderRowButtonGap = 10;
const ui::Size kOrderRowButtonSize{70, 20};

// A missing flag counts as no, like a value other than "1".
bool orderRowYes(const std::optional<std::string>& flag) { return flag == "1"; }

ui::ButtonPtr orderRowButton()
{
    auto button = std::make_shared<ui::Button>();
    button->setCornerRadius(5);
    button->setBorderWidth(0.5);
    button->setBorderColor(kOrderRowTheme);
    button->setTitleColor(kOrderRowTheme);
    button->titleLabel()->setFont(ui::Font::systemFont(13));
    button->setHidden(true);
    return button;
}

std::shared_ptr<ui::View> orderRowLine()
{
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(ui::Color::white(0.898));
    return line;
}

/// Whether the begin time has been reached at `now`; an unreadable time has not.
bool orderRowBegun(const std::optional<std::string>& beginTime)
{
    const auto begin = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(beginTime.value_or(""));
    // The exact begin second counts as begun. The clock is read while the row is filled, so a row
    // on screen changes its caption only when it is configured again.
    return begin && !(ns::Date::now() < *begin);
}

} // namespace

OrderCenterTableViewCell::OrderCenterTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      statusLabel(ui::Label::make(ui::Font::systemFont(13), kOrderRowTheme)),
      rtStarRating(std::make_shared<RtStarRating>()),
      topLine(orderRowLine()),
      bottomLine(orderRowLine()),
      avatarImageView(std::make_shared<ui::ImageView>()),
      timeLabel(ui::Label::make(KvrNestUtility::getFontForDeviceSize(), kOrderRowDark)),
      addressLabel(ui::Label::make(ui::Font::systemFont(15), kOrderRowGrey)),
      modeImg(std::make_shared<ui::ImageView>()),
      feiyong(ui::Label::make(ui::Font::systemFont(13), kOrderRowGrey)),
      fee(ui::Label::make(ui::Font::systemFont(13), kOrderRowDark)),
      shensuOrAgainOrderButton(orderRowButton()),
      finishOrderOrRateButton(orderRowButton())
{
    auto& stars = *rtStarRating;
    // The image may be missing; the clear star below then falls back to a square of kStarSide.
    const auto fullStar = ui::Image::named("star_f");
    stars.setStarHighlightedImage(fullStar);
    // No empty stars show; a clear one of the same size keeps the full stars side by side.
    stars.setStarImage(ui::Image::filled(ui::Color::clearColor(), fullStar ? fullStar->size() : ui::Size{kStarSide, kStarSide}));
    stars.maxRating = 5;
    stars.setDisplayMode(RtStarRating::Accurate);
    stars.editable = false;
    stars.setEnabled(false);
    stars.setBackgroundColor(ui::Color::clearColor());
    stars.horizontalMargin = 0;
    stars.setHidden(true);
    avatarImageView->setCornerRadius(5);
    avatarImageView->setClipsToBounds(true);
    // Attached once for the life of the cell. What a tap means is decided when it comes, from the
    // title and the stored model, so reuse needs no new handlers.
    shensuOrAgainOrderButton->addAction(ui::ControlEvent::TouchUpInside,
                                        [this](ui::Control&) { shensuOrAgainOrderButtonAction(); });
    finishOrderOrRateButton->addAction(ui::ControlEvent::TouchUpInside,
                                       [this](ui::Control&) { finishOrderOrRateButtonAction(); });
    buildLayout();
}

void OrderCenterTableViewCell::buildLayout()
{
    auto* content = contentView().get();
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
             statusLabel, rtStarRating, topLine, bottomLine, avatarImageView, timeLabel, addressLabel, modeImg, feiyong,
             fee, shensuOrAgainOrderButton, finishOrderOrRateButton})
        content->addSubview(view);
    // Each band hangs from the one above it: status, top line, avatar, bottom line, then fee and
    // buttons. Between the two lines lie 9 + 52 + 9 = 70 points.
    statusLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kOrderRowEdge);
        make.top().equalToSuperview().offset(kOrderRowGap);
    });
    topLine->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalTo(statusLabel, ui::LayoutAttribute::Bottom).offset(kOrderRowGap);
        make.height().equalTo(0.5);
    });
    avatarImageView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(statusLabel);
        make.top().equalTo(topLine, ui::LayoutAttribute::Bottom).offset(kOrderRowGap);
        make.size().equalTo(ui::Size{kOrderRowAvatarSide, kOrderRowAvatarSide});
    });
    modeImg->makeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-kOrderRowEdge);
        make.top().equalTo(topLine).offset(14);
        make.size().equalTo(ui::Size{kOrderRowIconSide, kOrderRowIconSide});
    });
    timeLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(avatarImageView, ui::LayoutAttribute::Right).offset(kOrderRowGap);
        // The time is centred 13 points below the avatar's top and the address 27 further, at 40
        // of 52, which spreads the two lines almost evenly beside it.
        make.centerY().equalTo(avatarImageView, ui::LayoutAttribute::Top).offset(13);
        make.right().equalTo(modeImg, ui::LayoutAttribute::Left).offset(-12);
    });
    addressLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(timeLabel);
        make.centerY().equalTo(timeLabel).offset(27);
        make.right().equalToSuperview().offset(-10);
    });
    bottomLine->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalTo(avatarImageView, ui::LayoutAttribute::Bottom).offset(kOrderRowGap);
        make.height().equalTo(0.5);
    });
    feiyong->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(statusLabel);
        make.top().equalTo(bottomLine, ui::LayoutAttribute::Bottom).offset(kOrderRowGap);
    });
    fee->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerY().equalTo(feiyong);
        make.left().equalTo(feiyong, ui::LayoutAttribute::Right).offset(3);
    });
    finishOrderOrRateButton->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(bottomLine, ui::LayoutAttribute::Bottom).offset(5);
        make.right().equalToSuperview().offset(-kOrderRowEdge);
        make.size().equalTo(kOrderRowButtonSize);
    });
    // Both buttons are still hidden and untitled, so this first call puts the left one beside the
    // right one, its right edge 14 + 70 + 10 = 94 points from the row's edge.
    placeLeftButton();
    rtStarRating->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerY().equalTo(statusLabel);
        make.right().equalToSuperview().offset(-kOrderRowEdge);
        make.height().equalTo(kStarSide);
        make.width().equalTo(kOrderRowStarsWidth);
    });
}

// ---- Shared steps ----

void OrderCenterTableViewCell::resetLook()
{
    // A reused cell still carries the last order's look. Emptying the status text matters for a
    // status no case handles, which would otherwise keep the old caption. Buttons and fee texts
    // are left to the configurations.
    timeLabel->setTextColor(kOrderRowDark);
    statusLabel->setTextColor(kOrderRowTheme);
    statusLabel->setText("");
    statusLabel->setHidden(false);
    addressLabel->setHidden(false);
    rtStarRating->setHidden(true);
}

void OrderCenterTableViewCell::showStatus(const std::string& text, const ui::Color& colour)
{
    statusLabel->setText(text);
    statusLabel->setTextColor(colour);
}

void OrderCenterTableViewCell::showStars(const std::string& score)
{
    // Part stars are rounded up: a score of "4.2" lights five, "4.0" four. The view is then made
    // that many stars wide with its right edge fixed, so a lower rating still sits at the right
    // margin.
    const double stars = std::ceil(ns::TextValue::doubleValue(score));
    rtStarRating->setRating(static_cast<float>(stars));
    rtStarRating->setHidden(false);
    rtStarRating->remakeConstraints([this, stars](ui::ConstraintMaker& make) {
        make.centerY().equalTo(statusLabel);
        make.right().equalToSuperview().offset(-kOrderRowEdge);
        make.height().equalTo(kStarSide);
        make.width().equalTo(kStarSide * stars);
    });
}

void OrderCenterTableViewCell::placeLeftButton()
{
    // The order-again button may take the edge when the right button is hidden; in the other cases
    // it keeps its place to the left, hidden neighbour or not. A title or visibility changed after
    // this call needs another one.
    const bool aloneAtTheEdge = shensuOrAgainOrderButton->currentTitle() == kOrderAgainTitle &&
                                !shensuOrAgainOrderButton->isHidden() && finishOrderOrRateButton->isHidden();
    shensuOrAgainOrderButton->remakeConstraints([this, aloneAtTheEdge](ui::ConstraintMaker& make) {
        make.top().equalTo(bottomLine, ui::LayoutAttribute::Bottom).offset(5);
        make.size().equalTo(kOrderRowButtonSize);
        if (aloneAtTheEdge)
            make.right().equalToSuperview().offset(-kOrderRowEdge);
        else
            make.right().equalTo(finishOrderOrRateButton, ui::LayoutAttribute::Left).offset(-kOrderRowButtonGap);
    });
}

// ---- The buyer's row ----

void OrderCenterTableViewCell::applyBuyerButtonRule(const PlayOrderViewModel& model)
{
    // Each button serves two purposes, and the first wins. With is_show_again and is_can_shenshu
    // both "1" the left button offers the repeat and not the appeal; likewise completing goes
    // before rating. Titles are set even on hidden buttons.
    const bool again = orderRowYes(model.is_show_again);
    const bool complete = orderRowYes(model.is_show_complete);
    shensuOrAgainOrderButton->setHidden(!again && !orderRowYes(model.is_can_shenshu));
    finishOrderOrRateButton->setHidden(!complete && !orderRowYes(model.is_show_rate));
    shensuOrAgainOrderButton->setTitle(again ? kOrderAgainTitle : kAppealTitle);
    finishOrderOrRateButton->setTitle(complete ? kCompleteTitle : kRateGodTitle);
}

void OrderCenterTableViewCell::configWithPlayOrderViewModel(std::shared_ptr<PlayOrderViewModel> model)
{
    // Stored before the check, so passing null also takes the model away from the tap handlers
    // while the drawn row stays as it was. The other side's model is not cleared, and the handlers
    // ask for this one first, so a cell should serve one side.
    playOrderViewModel = std::move(model);
    if (!playOrderViewModel)
        return;
    const auto& row = *playOrderViewModel;
    // Stands in for a missing order, so the reads below need no null checks. Being static, it
    // outlives the reference to it.
    static const PlayOrder kNoOrder;
    const auto& order = row.playOrder ? *row.playOrder : kNoOrder;

    ui::WebImage::shared().setImage(*avatarImageView, row.godAvatar.value_or(""),
                                    colorimage::generateImageWithColor(ui::Color::white(0.973)), nullptr, {.progressive = true, .fadeIn = true});
    const auto begin = DateFormatterUtil::formatterOrderListCellBeginTime(row.beginTime.value_or(""));
    // An order with a vip_title shows its begin time alone, the others add the duration.
    timeLabel->setText(order.vip_title ? begin : begin + " " + row.hours.value_or("") + row.unit);
    addressLabel->setText(row.playPoiName.value_or(""));
    const auto& icon = row.catIcon.value_or("");
    // The hidden icon keeps its constraints, so the time label's right end does not move.
    modeImg->setHidden(icon.empty());
    ui::WebImage::shared().setImage(*modeImg, icon, ui::Image::named("touxiang_moren.png"), nullptr, {.progressive = true, .fadeIn = true});
    // Lasts only for the early return below; the path through the status switch replaces or blanks
    // it.
    fee->setText(Money::fromText(order.pay_fee).centText() + "元");

    resetLook();
    const bool hasGod = !row.godName.value_or("").empty();
    const auto paidCaption = hasGod ? localizedString("Payed") : std::string();
    const auto refundCaption = hasGod ? std::string("已退款:") : std::string();
    feiyong->setText(paidCaption);

    const bool free = orderRowYes(order.is_free);
    // These two kinds are shown as finished whatever their status says, and they skip the
    // is_shensu step at the end. An event keeps the paid caption and the fee set above. The other
    // kind gets the fee caption, or neither text when it is free.
    if (ns::TextValue::intValue(row.order_type.value_or("")) == 3 || row.order_type == PlayOrderType::kEvent) {
        showStatus(localizedString("Finshed"), kOrderRowGrey);
        if (row.order_type != PlayOrderType::kEvent) {
            feiyong->setText(free ? std::string() : localizedString("Fee"));
            if (free)
                fee->setText("");
        }
        applyBuyerButtonRule(row);
        placeLeftButton();
        return;
    }

    // Settles caption, stars and refund wording. A status not listed keeps the empty caption from
    // resetLook.
    switch (ns::TextValue::intValue(row.status.value_or(""))) {
    case 6:
    case 7: showStatus(localizedString("To Be Chosen"), kOrderRowTheme); break;
    case 1: showStatus(localizedString("To Be Determined"), kOrderRowTheme); break;
    case 2: showStatus(orderRowBegun(row.beginTime) ? localizedString("on the march") : "待服务", kOrderRowTheme); break;
    case 3:
        if (orderRowYes(row.is_rate)) {
            showStatus(localizedString("Finshed"), kOrderRowGrey);
            showStars(row.rate_score.value_or(""));
        } else {
            showStatus(localizedString("To Be Evaluated"), kOrderRowTheme);
        }
        break;
    case 0:
    case 8:
        showStatus(localizedString("Canceled"), kOrderRowGrey);
        feiyong->setText(refundCaption);
        break;
    case 4:
        showStatus(row.pre_status == PlayOrderPreStatus::kVoided ? "已作废" : localizedString("Canceled"), kOrderRowGrey);
        feiyong->setText(refundCaption);
        break;
    case 5:
        showStatus(localizedString("Overdue"), kOrderRowGrey);
        feiyong->setText(refundCaption);
        break;
    default: break;
    }

    // Comes after the switch because it overrides its wording: without a god, or for a free order,
    // there is no amount to show and nothing to act on.
    if (!hasGod || free) {
        feiyong->setText("");
        fee->setText("");
        shensuOrAgainOrderButton->setHidden(true);
        finishOrderOrRateButton->setHidden(true);
    } else {
        fee->setText(Money::fromText(order.pay_fee).fixedText(2) + "元");
        applyBuyerButtonRule(row);
    }
    placeLeftButton();
    // Has to be last, since applyBuyerButtonRule would show the buttons again and the switch would
    // set another caption. The fee texts stay.
    if (orderRowYes(row.is_shensu)) {
        shensuOrAgainOrderButton->setHidden(true);
        finishOrderOrRateButton->setHidden(true);
        showStatus("已申诉", kOrderRowGrey);
    }
}

// ---- The god's row ----

void OrderCenterTableViewCell::configWithGodPlayOrderViewModel(std::shared_ptr<GodPlayOrderViewModel> model)
{
    godPlayOrderViewModel = std::move(model);
    if (!godPlayOrderViewModel)
        return;
    const auto& row = *godPlayOrderViewModel;

    ui::WebImage::shared().setImage(*avatarImageView, row.userAvatar.value_or(""),
                                    colorimage::generateImageWithColor(ui::Color::white(0.973)), nullptr, {.progressive = true, .fadeIn = true});
    timeLabel->setText(DateFormatterUtil::formatterOrderListCellBeginTime(row.beginTime.value_or("")) + " " +
                       row.hours.value_or("") + row.unit);
    addressLabel->setText(row.playPoiName.value_or(""));
    modeImg->setHidden(false);
    ui::WebImage::shared().setImage(*modeImg, row.catIcon.value_or(""), ui::Image::named("touxiang_moren.png"), nullptr, {.progressive = true, .fadeIn = true});

    resetLook();
    // Both start hidden, and the switch opens what a status needs: two for status 1, the right one
    // for an unrated status 3.
    shensuOrAgainOrderButton->setHidden(true);
    finishOrderOrRateButton->setHidden(true);
    feiyong->setText("费用:");

    const int status = ns::TextValue::intValue(row.status.value_or(""));
    switch (status) {
    case 1:
        showStatus(localizedString("To Be Determined"), kOrderRowTheme);
        shensuOrAgainOrderButton->setTitle(kRefuseTitle);
        finishOrderOrRateButton->setTitle(kConfirmTitle);
        shensuOrAgainOrderButton->setHidden(false);
        finishOrderOrRateButton->setHidden(false);
        break;
    case 2: showStatus(orderRowBegun(row.beginTime) ? localizedString("on the march") : "待服务", kOrderRowTheme); break;
    case 3:
        feiyong->setText("已到账:");
        if (row.godIsRate()) {
            showStatus(localizedString("Finshed"), kOrderRowSystemGrey);
            showStars(row.god_rate_score.value_or(""));
        } else {
            showStatus(localizedString("To Be Evaluated"), kOrderRowTheme);
            finishOrderOrRateButton->setTitle(kRateBuyerTitle);
            finishOrderOrRateButton->setHidden(false);
        }
        break;
    case 0:
    case 8: showStatus(localizedString("Canceled"), kOrderRowSystemGrey); break;
    case 4:
        showStatus(row.pre_status == PlayOrderPreStatus::kVoided ? "已作废" : localizedString("Canceled"), kOrderRowSystemGrey);
        break;
    case 5: showStatus(localizedString("Overdue"), kOrderRowSystemGrey); break;
    default: break;
    }

    // Without an order the row counts as not free.
    const bool free = row.playOrder() && orderRowYes(row.playOrder()->is_free);
    const bool closed = status == 0 || status == 4 || status == 5 || status == 8;
    // Applies after the switch and can take back the buttons it opened: a status 1 order without a
    // user name keeps its caption but offers neither refusing nor confirming.
    if (!row.userName.value_or("").empty() && !free && !closed) {
        // The god sees the total less rate_money: "100" and "10" give "90.00元".
        fee->setText((Money::fromText(row.totalFee) - Money::fromText(row.rate_money)).fixedText(2) + "元");
    } else {
        feiyong->setText("");
        fee->setText("");
        shensuOrAgainOrderButton->setHidden(true);
        finishOrderOrRateButton->setHidden(true);
    }
    placeLeftButton();
}

// ---- Button taps ----

void OrderCenterTableViewCell::shensuOrAgainOrderButtonAction()
{
    const auto title = shensuOrAgainOrderButton->currentTitle();
    // The buyer's model decides first, and then a title other than kAppealTitle means ordering
    // again. The god's branch is reached only without a buyer's model, and its block is handed the
    // tapped button, while the buyer's blocks get nothing.
    if (playOrderViewModel) {
        const auto& block = title == kAppealTitle ? shensuOrderActionBlock : againOrderActionBlock;
        if (block)
            block();
    } else if (godPlayOrderViewModel && title == kRefuseTitle && rejectOrderActionBlock) {
        rejectOrderActionBlock(*shensuOrAgainOrderButton);
    }
}

void OrderCenterTableViewCell::finishOrderOrRateButtonAction()
{
    const auto title = finishOrderOrRateButton->currentTitle();
    if (playOrderViewModel) {
        // Here a title other than kCompleteTitle means rating. The god's titles are matched one by
        // one below, so a new title for that side needs its own branch or its tap does nothing.
        const auto& block = title == kCompleteTitle ? finishOrderActionBlock : rateOrderActionBlock;
        if (block)
            block();
    } else if (godPlayOrderViewModel && title == kRateBuyerTitle && godRateBuyerActionBlock) {
        godRateBuyerActionBlock(*finishOrderOrRateButton);
    } else if (godPlayOrderViewModel && title == kConfirmTitle && confirmOrderActionBlock) {
        confirmOrderActionBlock(*finishOrderOrRateButton);
    }
}

} // namespace kvr
