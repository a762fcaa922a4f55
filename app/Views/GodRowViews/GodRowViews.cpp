/*
 * Creates the views of a god row inside a content view supplied by the owner, fills them from a
 * content struct and places them by hand. The constructor adds each view once, and later calls
 * only change texts, images, visibility and frames. Placement depends on the current texts, so
 * `layout` has to follow `fill` as well as a change of width.
 */
#include "Views/GodRowViews/GodRowViews.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+KvrCornerRadius.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

// The inset, the avatar and a second inset add up to the row height: 9 + 68 + 9 = 86. The three
// line values are vertical centres, 22 points apart.
constexpr double kGodRowInset = 9;
constexpr double kGodRowAvatarSide = 68;
constexpr double kGodRowFirstLine = 21;
constexpr double kGodRowSecondLine = 43;
constexpr double kGodRowThirdLine = 65;
constexpr double kGodRowIconSide = 14;
constexpr double kGodRowIconStep = 16;
constexpr double kGodRowStarGap = 2;

} // namespace

GodRowViews::GodRowViews(ui::View& contentView)
    : avatarImageView(std::make_shared<ui::ImageView>(ui::Image::named("touxiang_moren"))),
      nameLabel(ui::Label::make(KvrNestUtility::getFontForDeviceSize())),
      locationTimeLabel(ui::Label::make(ui::Font::systemFont(11), ui::Color::white(0.608))),
      ageLabel(ui::Label::make(ui::Font::systemFont(12))),
      starScoreLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::white(0.608))),
      starImageView(std::make_shared<ui::ImageView>(ui::Image::named("star_small"))),
      orderCountLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::white(0.608)))
{
    cornerradius::setKvrCornerRadius(*avatarImageView, 4);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarImageView, locationTimeLabel, nameLabel, ageLabel, starScoreLabel, starImageView, orderCountLabel})
        contentView.addSubview(view);
    for (auto& icon : catIconsImageViewArray) {
        icon = std::make_shared<ui::ImageView>();
        // Icons stay hidden until `fill` has an address for their slot.
        icon->setHidden(true);
        contentView.addSubview(icon);
    }
}

ui::Color GodRowViews::genderColor(const std::string& gender)
{
    // The result is dereferenced without a check, which relies on both literals being valid hex
    // colours; no outside text reaches the parser.
    return *hexcolor::colorWithHexString(gender == "1" ? "009BDD" : "FF88A0");
}

void GodRowViews::fill(const GodRowContent& content)
{
    auto& images = ui::WebImage::shared();
    images.setImage(*avatarImageView, content.avatarURL, ui::Image::named("touxiang_moren"));
    nameLabel->setText(content.nicknameText);
    ageLabel->setText(content.ageAndConstellationText);
    ageLabel->setTextColor(genderColor(content.gender));
    locationTimeLabel->setText(content.distanceAndTimeText);
    orderCountLabel->setText(content.orderCountText);
    starScoreLabel->setText(content.commentRateText);
    // Walks the slots, not the addresses: three addresses show slots 0 to 2 and hide 3 and 4, and
    // addresses past the fifth are ignored. A hidden slot keeps its old image, so the hidden flag
    // alone keeps a previous god's icon out of sight.
    for (size_t slot = 0; slot < kIconCount; ++slot) {
        const bool shown = slot < content.godIconsArray.size();
        catIconsImageViewArray[slot]->setHidden(!shown);
        if (shown)
            images.setImage(*catIconsImageViewArray[slot], content.godIconsArray[slot], ui::Image::named("touxiang_moren"));
    }
}

void GodRowViews::layout(double width)
{
    avatarImageView->setFrame({{kGodRowInset, kGodRowInset}, {kGodRowAvatarSide, kGodRowAvatarSide}});
    const double textLeft = kGodRowInset + kGodRowAvatarSide + kGodRowInset;
    const double right = width - kGodRowInset;
    // The distance and time keep their whole width; the name is cut before them.
    const double locationLeft = frame::placeFittingUpTo(*locationTimeLabel, right, kGodRowFirstLine);
    // In a row 320 wide, `right` is 311. If the distance text begins at 231, the name starts at 86
    // and gets at most 231 − 9 − 86 = 136 points.
    frame::placeFittingFrom(*nameLabel, textLeft, kGodRowFirstLine, locationLeft - kGodRowInset - textLeft);
    frame::placeFittingFrom(*ageLabel, textLeft, kGodRowSecondLine, right - textLeft);
    // The rating is placed first because the star sits 2 points to the left of wherever its text
    // begins.
    const double rateLeft = frame::placeFittingUpTo(*starScoreLabel, right, kGodRowSecondLine);
    starImageView->setFrame({{rateLeft - kGodRowStarGap - kGodRowIconSide, kGodRowSecondLine - kGodRowIconSide / 2},
                             {kGodRowIconSide, kGodRowIconSide}});
    frame::placeFittingUpTo(*orderCountLabel, right, kGodRowThirdLine);
    // Hidden slots get frames too, at 86, 102, 118, 134 and 150, so showing one later needs no new
    // layout.
    for (size_t slot = 0; slot < kIconCount; ++slot)
        catIconsImageViewArray[slot]->setFrame(
            {{textLeft + kGodRowIconStep * static_cast<double>(slot), kGodRowThirdLine - kGodRowIconSide / 2},
             {kGodRowIconSide, kGodRowIconSide}});
}

} // namespace kvr
