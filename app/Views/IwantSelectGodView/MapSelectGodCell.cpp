/*
 * Builds the row's views once in the constructor, refills them from a view model at configure, and
 * places them in a separate layout pass. Configure ends by asking for that pass, because text and
 * icon count decide the frames. The category icons are the one part whose number changes between
 * uses; `icons_` keeps them in display order and is what layout walks. A tap on the avatar leaves
 * through a block that the row's user sets.
 */
#include "Views/IwantSelectGodView/MapSelectGodCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UILabel/UILabel+Font.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

const ui::Color kMapRowGrey = ui::Color::rgb(155, 155, 155);
constexpr double kMapRowAvatarSide = 68;
// Used on the left, right and bottom of the card but not on top: a row of 90 gives a card 85 high,
// and the 5 points left below it separate it from the next row.
constexpr double kMapRowInset = 5;

ui::WebImage::Options mapRowFadeIn()
{
    ui::WebImage::Options options;
    options.fadeIn = true;
    return options;
}

} // namespace

MapSelectGodCell::MapSelectGodCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      card_(std::make_shared<ui::View>()),
      avatar_(std::make_shared<ui::ImageView>()),
      name_(labelfont::labelWithFont(KvrNestUtility::getFontForDeviceSize())),
      age_(labelfont::labelWithFont(ui::Font::systemFont(12))),
      distance_(labelfont::labelWithFont(ui::Font::systemFont(12), kMapRowGrey)),
      signature_(labelfont::labelWithFont(ui::Font::systemFont(12), kMapRowGrey)),
      totalPrice_(labelfont::labelWithFont(ui::Font::systemFont(15), ui::Color::hex(0xFF5353))),
      orderCount_(labelfont::labelWithFont(ui::Font::systemFont(11), kMapRowGrey))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setBackgroundColor(ui::Color::clearColor());
    contentView()->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    card_->setBackgroundColor(ui::Color::whiteColor());
    card_->setCornerRadius(4);
    card_->setClipsToBounds(true);
    avatar_->setCornerRadius(4);
    avatar_->setClipsToBounds(true);
    avatar_->setUserInteractionEnabled(true);
    // The recogniser hangs on a view the cell itself holds, so a strong pointer to the cell here
    // would close an ownership cycle; hence the plain `this`.
    avatar_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { goToUserDetailTap(); }));
    contentView()->addSubview(card_);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatar_, name_, age_, distance_, signature_,
                                                                             totalPrice_, orderCount_})
        card_->addSubview(view);
}

void MapSelectGodCell::goToUserDetailTap()
{
    // Calling an empty std::function throws, so a row whose block was never set ignores the tap.
    if (avatarImgTapBlock)
        avatarImgTapBlock();
}

void MapSelectGodCell::configureWithResponseGodViewModel(const ResponseGodViewModel& model, bool andIsFreeCat)
{
    ui::WebImage::shared().setImage(*avatar_, model.avatarImageURL, ui::Image::named("touxiang_moren"), nullptr, mapRowFadeIn());
    avatar_->setAccessibilityLabel(model.nickNameText + "的头像");
    name_->setText(model.nickNameText);
    age_->setText(model.birthdayText + " " + model.ageText);
    age_->setTextColor(model.genderColor);
    distance_->setText(model.distanceText);
    signature_->setText(model.signatureText);
    totalPrice_->setText(model.totalPriceText);
    orderCount_->setText(model.priceInfoText);
    // Both flags are written at every configure, true or false, so a row last used for a free
    // request shows its price again for a paid one.
    totalPrice_->setHidden(andIsFreeCat);
    orderCount_->setHidden(andIsFreeCat);
    // The god's choice and an online request hide the distance, as on the waiting screen's rows.
    distance_->setHidden(model.is_online == "1" || !model.isShowDistance);
    // The card holds these views as well as the vector, so they must leave the card first;
    // clearing the vector alone would leave the earlier icons on screen.
    for (const auto& icon : icons_)
        icon->removeFromSuperview();
    icons_.clear();
    const auto placeholder = colorimage::generateImageWithColor(ui::Color::rgb(248, 248, 248));
    for (const auto& url : model.godCategoryIconsArray) {
        auto icon = std::make_shared<ui::ImageView>(ui::Rect{{0, 0}, {kIconSide, kIconSide}});
        ui::WebImage::shared().setImage(*icon, url, placeholder, nullptr, mapRowFadeIn());
        card_->addSubview(icon);
        icons_.push_back(std::move(icon));
    }
    // Needed even when the row keeps its size: labels are fitted to their new text and the new
    // icons still have an origin of 0, 0.
    setNeedsLayout();
}

void MapSelectGodCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    // The clamp covers a content view narrower than 10 or lower than 5 points, such as one not yet
    // sized, which would otherwise give the card a negative size.
    card_->setFrame({{kMapRowInset, 0}, {std::max(0.0, size.width - 2 * kMapRowInset), std::max(0.0, size.height - kMapRowInset)}});
    const auto cardSize = card_->bounds().size;
    const double right = cardSize.width - 9;
    avatar_->setFrame({{9, 9}, {kMapRowAvatarSide, kMapRowAvatarSide}});
    // The avatar spans 9 to 77, so the text column starts at 86.
    const double left = avatar_->frame().maxX() + 9;
    frame::placeFittingUpTo(*distance_, right, 21);
    frame::placeFittingFrom(*name_, left, 21);
    frame::placeFittingFrom(*age_, left, 43);
    // The icons follow the age text, so its frame has to be settled before this. If the age ends
    // at 150, the first icon spans 154 to 168 and the second 172 to 186. Nothing stops a long run
    // of icons before the price at the right edge.
    double x = age_->frame().maxX();
    for (const auto& icon : icons_) {
        icon->setFrame({{x + 4, 43 - kIconSide / 2}, {kIconSide, kIconSide}});
        x = icon->frame().maxX();
    }
    frame::placeFittingUpTo(*totalPrice_, right, 43);
    const bool largeScreen = ui::Screen::main().sizeClass() == ui::DeviceSizeClass::Inch5_5;
    // The signature ends at a point measured from the card's middle, not at its own text width. A
    // 320-point row has a 310-point card, so it ends at 155 + 90 = 245 and is 245 - 86 = 159 wide.
    const double signatureRight = cardSize.width / 2 + (largeScreen ? 120 : 90);
    // Fitting gives the signature its position and height; the width alone is then replaced. The
    // order count below takes its bottom edge from this frame, so it must come last.
    frame::placeFittingFrom(*signature_, left, 65);
    auto signature = signature_->frame();
    signature.size.width = std::max(0.0, signatureRight - left);
    signature_->setFrame(signature);
    const auto countSize = orderCount_->sizeThatFits({0, 0});
    orderCount_->setFrame({{right - countSize.width, signature.maxY() - countSize.height}, countSize});
}

} // namespace kvr
