/*
 * Turns an order's two status codes into a state column, then fills and places one list row around
 * it. Configuration comes first: it stores whether the order is open and whether it names a place,
 * sets the texts and starts the image loads. The layout pass reads those two flags later and
 * measures the labels, so it has to run again after each fill. Inside the card the positions build
 * on one another, from the avatar to the place line, and from there to the ring, the state word
 * and the fee.
 */
#include "Views/CompeteOrderTableViewCell/CompeteOrderTableViewCell.h"

#include "DateFormatterUtil.h"
#include "Navigation/KvrNavigationController.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrTimeFormat.h"

#include "foundation/TextValue.h"
#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr {
namespace {

constexpr double kCompeteRowInset = 10;
constexpr double kCompeteAvatarSide = 70;
constexpr double kCompeteIconSide = 14;
constexpr double kCompeteRingSide = 50;
constexpr double kCompeteStateWidth = 50;

double fittingWidth(const ui::Label& label) { return label.sizeThatFits({0, 0}).width; }
double fittingHeight(const ui::Label& label) { return label.sizeThatFits({0, 0}).height; }

/// " | 1.2km" after a place name, "1.2km" without; nothing without a distance.
std::string competeDistanceText(const CompeteOrder& order)
{
    const auto& distance = order.distance.value_or("");
    if (distance.empty())
        return {};
    // The distance arrives as text in metres: "1234" becomes 1.234 and is shown as "1.2km".
    const float kilometres = ns::TextValue::floatValue(distance) / 1000;
    const auto shown = fmt::format("{:.1f}km", kilometres);
    return order.play_poi_name.value_or("").empty() ? shown : " | " + shown;
}

} // namespace

// The codes are compared as text, and a missing one counts as "", so an order without a status
// ends at the last line as "已被抢". The code for a cancelled request depends on the status: "10"
// under status "0", but "11" under "1" and "2". Status "1" with request "11" therefore reads
// "已取消", while "1" with any other request reads "已抢单".
CompeteOrderRowState CompeteOrderRowState::of(const CompeteOrder& order)
{
    const auto& status = order.status.value_or("");
    const auto& request = order.request_status.value_or("");
    const auto grey = ui::Color::white(0.608);
    if (status == "0") {
        // This is the only branch that opens the row for grabbing; it turns on the ring, the fee
        // and the narrower distance line.
        if (request == "6" || request == "7")
            return {"抢", ui::Color::redColor(), true};
        return {request == "10" ? "已取消" : "已被抢", grey, false};
    }
    if (status == "1")
        return request == "11" ? CompeteOrderRowState{"已取消", grey, false} : CompeteOrderRowState{"已抢单", themeColor(), false};
    if (status == "2")
        return request == "11" ? CompeteOrderRowState{"已取消", grey, false} : CompeteOrderRowState{"抢单\n成功", ui::Color::redColor(), false};
    return {"已被抢", grey, false};
}

CompeteOrderTableViewCell::CompeteOrderTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      dateTimeLabel_(ui::Label::make(ui::Font::systemFont(12), ui::Color::white(0.608))),
      containerView_(std::make_shared<ui::View>()),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      catImageView_(std::make_shared<ui::ImageView>()),
      catLabel_(ui::Label::make(ui::Font::systemFont(12), ui::Color::lightGrayColor())),
      storeLabel_(ui::Label::make(ui::Font::systemFont(14), ui::Color::blackColor())),
      timeLabel_(ui::Label::make(ui::Font::systemFont(14), ui::Color::blackColor())),
      distanceLabel_(ui::Label::make(ui::Font::systemFont(14), ui::Color::blackColor())),
      priceLabel_(ui::Label::make(ui::Font::systemFont(16), ui::Color::redColor())),
      competeLabel_(ui::Label::make(ui::Font::systemFont(15), ui::Color::redColor())),
      competeProgressView_(std::make_shared<ui::CircularProgressView>())
{
    setBackgroundColor(ui::Color::white(0.973));
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    dateTimeLabel_->setTextAlignment(ui::TextAlignment::Center);
    containerView_->setBackgroundColor(ui::Color::whiteColor());
    containerView_->setCornerRadius(5);
    containerView_->setClipsToBounds(true);
    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImageView_->setImage(ui::Image::named("touxiang_moren"));
    competeLabel_->setTextAlignment(ui::TextAlignment::Center);
    priceLabel_->setTextAlignment(ui::TextAlignment::Center);
    // Zero lifts the line limit, which the two-line word "抢单\n成功" needs.
    competeLabel_->setNumberOfLines(0);

    auto& ring = *competeProgressView_;
    // The ring lies over the state word, so its background has to be clear for "抢" to show
    // through.
    ring.setBackgroundColor(ui::Color::clearColor());
    ring.setClipsToBounds(false);
    ring.maxValue = kProgressMaximum;
    ring.trackTintColor = ui::Color::redColor();
    ring.trackLineWidth = 1;
    ring.progressTintColor = ui::Color::whiteColor();
    ring.progressLineWidth = 2;
    ring.startRotation = 0.5;
    ring.setValue(0);
    // The closure holds a bare `this`, because a shared pointer would make the cell and its ring
    // own each other. The ring must therefore take no taps once the cell is gone.
    ring.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { competeProgressViewTapAction(); }));

    contentView()->addSubview(dateTimeLabel_);
    contentView()->addSubview(containerView_);
    // Later subviews lie on top: the ring comes last, above the state word in its middle, so a tap
    // on the word reaches the ring.
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarImageView_, catImageView_, catLabel_, storeLabel_, timeLabel_, distanceLabel_, priceLabel_,
             competeLabel_, competeProgressView_})
        containerView_->addSubview(view);
}

void CompeteOrderTableViewCell::competeProgressViewTapAction()
{
    if (competeProgressViewTapBlock)
        competeProgressViewTapBlock();
}

void CompeteOrderTableViewCell::configureWithCompeteOrder(const CompeteOrder& order, const std::string& lastDateString)
{
    const auto state = CompeteOrderRowState::of(order);
    competeLabel_->setText(state.word);
    competeLabel_->setTextColor(state.colour);
    isComplete_ = state.isComplete;
    priceLabel_->setHidden(!isComplete_);
    competeProgressView_->setHidden(!isComplete_);
    // This runs before the texts are set, which is fine because it only stores a flag and asks for
    // a layout; the labels are measured in the later pass, with their final texts.
    setupConstrainWithCompeteOrder(order);

    const auto& created = order.create_time.value_or("");
    // The empty check comes first, so the first row gets its date without a comparison. A row in
    // the same batch as the one above gets an empty date line.
    const bool sameBatch = !lastDateString.empty() && kvrtimeformat::isInThreeMinutes(created, lastDateString);
    dateTimeLabel_->setText(sameBatch ? std::string() : kvrtimeformat::convertToCompeteOrderFormat(created));

    ui::WebImageOptions progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    ui::WebImage::shared().setImage(*avatarImageView_, order.customer_avatar.value_or(""), ui::Image::named("touxiang_moren"), nullptr, progressive);
    distanceLabel_->setText(competeDistanceText(order));
    ui::WebImage::shared().setImage(*catImageView_, order.cat_icon.value_or(""), ui::Image::named("touxiang_moren.png"), nullptr, progressive);
    catLabel_->setText(order.play_category_name.value_or(""));
    timeLabel_->setText(fmt::format("{} {}{}", DateFormatterUtil::formatterOrderListCellBeginTime(order.begin_time.value_or("")),
                                    order.hours.value_or(""), order.unit.value_or("")));
    const auto& place = order.play_poi_name.value_or("");
    // A missing place is set as one space, which still measures as a line of text; the ring and
    // the fee are positioned from this label's height.
    storeLabel_->setText(place.empty() ? " " : place);
    priceLabel_->setText(order.total_fee.value_or("") + "元");
    // This has to follow the normal fill, since it clears the place and distance texts set above
    // for an order played online.
    if (order.is_online.value_or("") == "1") {
        distanceLabel_->setText("");
        storeLabel_->setText("");
    }
}

void CompeteOrderTableViewCell::setupConstrainWithCompeteOrder(const CompeteOrder& order)
{
    distanceAfterPlace_ = !order.play_poi_name.value_or("").empty();
    setNeedsLayout();
}

void CompeteOrderTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const double cardWidth = std::max(0.0, content.width() - 2 * kCompeteRowInset);
    // The card hangs from the bottom of the row and the date line gets the rest. With 120 pt of
    // content the card starts at 30 and the date line is 20 pt high; with 105 pt they are 15 and
    // 5.
    const double cardTop = content.height() - kCardHeight;
    containerView_->setFrame({{kCompeteRowInset, cardTop}, {cardWidth, kCardHeight}});
    const double dateTop = kCompeteRowInset;
    dateTimeLabel_->setFrame({{0, dateTop}, {content.width(), std::max(0.0, cardTop - dateTop)}});

    avatarImageView_->setFrame({{kCompeteRowInset, kCompeteRowInset}, {kCompeteAvatarSide, kCompeteAvatarSide}});
    const double textLeft = kCompeteRowInset + kCompeteAvatarSide + kCompeteRowInset;
    const double iconTop = kCompeteRowInset + 8;
    catImageView_->setFrame({{textLeft, iconTop}, {kCompeteIconSide, kCompeteIconSide}});
    const double iconCentre = iconTop + kCompeteIconSide / 2;
    const double catHeight = fittingHeight(*catLabel_);
    const double catLeft = textLeft + kCompeteIconSide + 4;
    // The category stops where the state column begins. In a card 355 pt wide it starts at 90 + 14
    // + 4 = 108 and ends at 295, so it is 187 pt wide.
    catLabel_->setFrame({{catLeft, iconCentre - catHeight / 2}, {std::max(0.0, cardWidth - kCompeteRowInset - kCompeteStateWidth - catLeft), catHeight}});

    const double avatarCentre = kCompeteRowInset + kCompeteAvatarSide / 2;
    const double ringLeft = cardWidth - kCompeteRowInset - kCompeteRingSide;
    const double placeHeight = fittingHeight(*storeLabel_);
    // The avatar's centre is at 45, so the place line ends at 57 whatever its height; only its top
    // edge moves with the font.
    const double placeBottom = avatarCentre + 12;
    storeLabel_->setFrame({{textLeft, placeBottom - placeHeight}, {std::max(0.0, ringLeft - kCompeteRowInset - textLeft), placeHeight}});
    const double placeCentre = placeBottom - placeHeight / 2;
    // The ring's transform (the pulse's mirror) turns it about its centre; place it untransformed.
    const auto pulse = competeProgressView_->transform();
    competeProgressView_->setTransform(ui::Transform::identity());
    competeProgressView_->setFrame({{ringLeft, placeCentre - kCompeteRingSide / 2}, {kCompeteRingSide, kCompeteRingSide}});
    competeProgressView_->setTransform(pulse);

    const double stateLeft = cardWidth - kCompeteRowInset - kCompeteStateWidth;
    const double stateHeight = fittingHeight(*competeLabel_);
    // An open row centres the word inside the ring; any other row has no visible ring and centres
    // it on the avatar.
    const double stateCentre = isComplete_ ? placeCentre : avatarCentre;
    competeLabel_->setFrame({{stateLeft, stateCentre - stateHeight / 2}, {kCompeteStateWidth, stateHeight}});
    // The fee is at least as wide as the state column, and a longer one grows evenly to both
    // sides: 64 pt in the 50 pt column moves its left edge by (50 - 64) / 2 = -7.
    const double priceWidth = std::max(fittingWidth(*priceLabel_), kCompeteStateWidth);
    const double priceHeight = fittingHeight(*priceLabel_);
    // In an open row the fee ends exactly at the ring's upper edge.
    const double priceTop = isComplete_ ? placeCentre - kCompeteRingSide / 2 - priceHeight : iconCentre - priceHeight / 2;
    priceLabel_->setFrame({{stateLeft + (kCompeteStateWidth - priceWidth) / 2, priceTop}, {priceWidth, priceHeight}});

    // The time gives way before the distance when the line is too short for both.
    const double lineBottom = kCompeteRowInset + kCompeteAvatarSide;
    const double distanceRight = isComplete_ ? ringLeft - 9 : cardWidth - 9;
    const double distanceWidth = fittingWidth(*distanceLabel_);
    const double timeHeight = fittingHeight(*timeLabel_);
    const double timeRoom = distanceAfterPlace_ ? distanceRight - distanceWidth - textLeft : distanceRight - textLeft;
    // `std::clamp` needs an upper bound no lower than the lower one, hence the floor of 0 for a
    // room that turns negative. In an open row with a place, a 355 pt card and a 60 pt distance,
    // the room is 286 - 60 - 90 = 136, so a time of 150 pt is cut to 136.
    const double timeWidth = std::clamp(fittingWidth(*timeLabel_), 0.0, std::max(0.0, timeRoom));
    timeLabel_->setFrame({{textLeft, lineBottom - timeHeight}, {timeWidth, timeHeight}});
    const double distanceLeft = distanceAfterPlace_ ? textLeft + timeWidth : textLeft;
    const double distanceHeight = fittingHeight(*distanceLabel_);
    distanceLabel_->setFrame({{distanceLeft, lineBottom - distanceHeight}, {std::max(0.0, distanceRight - distanceLeft), distanceHeight}});
}

} // namespace kvr
