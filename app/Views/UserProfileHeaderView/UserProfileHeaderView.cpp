#include "Views/UserProfileHeaderView/UserProfileHeaderView.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Views/CoverPlaceholder/CoverPlaceholder.h"
#include "Views/EdgeShadeView/EdgeShadeView.h"

#include "ui/GestureRecognizer.h"
#include "ui/Painter.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr {
namespace {

constexpr double kHeaderTopShadeHeight = 84;
constexpr double kHeaderBottomShadeHeight = 105;
constexpr double kHeaderAvatarLeft = 16;
constexpr double kHeaderAvatarBottom = 15;
constexpr double kHeaderAvatarSide = 58;
constexpr double kHeaderTextGap = 14;
// The three centres count down from the avatar's top edge, so the text lines move along with the
// avatar.
constexpr double kHeaderNameCentre = 10;
constexpr double kHeaderBadgeCentre = 31;
constexpr double kHeaderSignCentre = 50;
constexpr double kHeaderBadgeHeight = 14;
constexpr double kHeaderAuthGap = 6;
constexpr double kHeaderAuthWidth = 53;
constexpr double kHeaderAuthHeight = 12;
constexpr double kHeaderDistanceRight = 12;
constexpr double kHeaderPlaceholderWidth = 158;
constexpr double kHeaderPlaceholderHeight = 52;
constexpr double kHeaderNameRoom = 160;

// White text over a cover picture of any brightness stays readable on a soft dark shadow.
ui::LabelPtr headerShadowedLabel(double size)
{
    auto label = ui::Label::make(ui::Font::systemFont(size), ui::Color::whiteColor());
    label->setShadowColor(ui::Color::white(0, 0.5));
    label->setShadowOffset({0.5, 1});
    return label;
}


ui::ImagePtr headerPlaceholder() { return ui::Image::named("touxiang_moren.png"); }

} // namespace

UserProfileHeaderView::UserProfileHeaderView(ui::Rect frame)
    : ui::View(frame),
      backgroundImageView_(std::make_shared<ui::ImageView>()),
      topShadowLayerView_(std::make_shared<EdgeShadeView>(true)),
      bottomShadowLayerView_(std::make_shared<EdgeShadeView>(false)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      nickNameLabel_(headerShadowedLabel(18)),
      ageLabel_(ui::Label::make(ui::Font::systemFont(9), ui::Color::whiteColor())),
      signatureLabel_(headerShadowedLabel(13)),
      distanceAndTimeLabel_(headerShadowedLabel(11)),
      authImageView_(std::make_shared<ui::ImageView>(ui::Image::named("user_detail_auth"))),
      placeholderTextImageView_(std::make_shared<ui::ImageView>(ui::Image::named("userProfile_placehoder_text.png")))
{
    // The cover is aligned to the bottom with a fixed height and reaches above the header when the
    // header is lower than that, so clipping would cut it off.
    setClipsToBounds(false);
    backgroundImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    backgroundImageView_->setClipsToBounds(true);
    backgroundImageView_->setUserInteractionEnabled(true);
    backgroundImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { viewTouchAction(); }));
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setUserInteractionEnabled(true);
    avatarImageView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { avatarImageViewTapAction(); }));
    ageLabel_->setTextAlignment(ui::TextAlignment::Center);
    ageLabel_->setCornerRadius(3);
    ageLabel_->setClipsToBounds(true);
    signatureLabel_->setNumberOfLines(1);
    // 102 is the text's left edge, 16 + 58 + 14 = 88, plus 14 on the right, the same width that
    // layoutSubviews gives the label.
    signatureLabel_->setPreferredMaxLayoutWidth(ui::Screen::main().bounds().width() - 102);
    distanceAndTimeLabel_->setTextAlignment(ui::TextAlignment::Right);
    topShadowLayerView_->setHidden(true);
    bottomShadowLayerView_->setHidden(true);
    authImageView_->setHidden(true);
    placeholderTextImageView_->setHidden(true);
    // The top shade is a child of the cover and moves with it, while the bottom shade is a child
    // of the header.
    backgroundImageView_->addSubview(topShadowLayerView_);
    // The cover is added first and so lies beneath everything else.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             backgroundImageView_, bottomShadowLayerView_, avatarImageView_, nickNameLabel_, ageLabel_, signatureLabel_,
             distanceAndTimeLabel_, authImageView_, placeholderTextImageView_})
        addSubview(view);
}

ui::Font UserProfileHeaderView::nickNameFont(const std::string& name)
{
    // Longer names get a smaller font, sooner on the two small screen classes: a count of 7 gives
    // 13 pt there but 18 pt elsewhere, and from 8 on the larger screens use 15 pt.
    const auto count = wordscount::wordsCount(name);
    const auto sizeClass = ui::Screen::main().sizeClass();
    const bool smallScreen = sizeClass == ui::DeviceSizeClass::Inch3_5 || sizeClass == ui::DeviceSizeClass::Inch4;
    if (smallScreen)
        return ui::Font::systemFont(count < 7 ? 18 : 13);
    return ui::Font::systemFont(count < 8 ? 18 : 15);
}

double UserProfileHeaderView::nickNameWidth(const std::string& name, const ui::Font& font)
{
    // The room kept free holds the text's left edge (88), the gap (6) and the verification picture
    // (53), which leaves 13 points at the right edge.
    const double room = ui::Screen::main().bounds().width() - kHeaderNameRoom;
    const double width = KvrNestUtility::sizeForString(name, 0, font).width;
    // The extra point is slack so that the label does not shorten a name that just fits. On a
    // screen 375 wide the room is 215: a name of 100 gets 101 and one of 300 gets 215.
    return width > room ? room : width + 1;
}

void UserProfileHeaderView::configWithUserProfileViewModel(const UserProfileViewModel& model)
{
    // The values are matched to Fill by position and several are strings, so two swapped ones
    // would still compile. The spaces in the format pad the badge: "Leo" and 25 become " Leo 25 ".
    // A gender of 1 gives the blue badge, other values the pink one.
    fill({model.isAuth, model.coverImageURL, model.avatarImageURL, model.nickNameText, model.signText,
          fmt::format(" {} {} ", model.constellationText, model.ageText), zv::toColor(model.gender == 1 ? "009BDD" : "FF88A0"),
          model.distanceAndTimeText});
}

void UserProfileHeaderView::configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model)
{
    // The detail record may be absent, so it is tested before it is read; without it the user
    // counts as not verified.
    const bool verified = model.userDetail && model.userDetail->is_auth == "1";
    fill({verified, model.cover_image_url, model.avatar_image_url, model.nickName, model.signText, model.ageText,
          model.genderColor, model.distanceAndTimeText});
}

void UserProfileHeaderView::fill(const Fill& content)
{
    // Undoes the placeholder and the state of an earlier fill, so the shades wait for the new
    // cover.
    placeholderTextImageView_->setHidden(true);
    topShadowLayerView_->setHidden(true);
    bottomShadowLayerView_->setHidden(true);
    authImageView_->setHidden(!content.isAuth);
    // The load may finish after the header is gone, so the callback holds it weakly. The header
    // has to be owned by a shared pointer by now, or the lock fails and the shades stay hidden.
    std::weak_ptr<ui::View> weakSelf = weak_from_this();
    ui::WebImage::shared().setImage(*backgroundImageView_, content.coverURL, coverPlaceholderImage(),
                                    [weakSelf](const ui::ImagePtr&, const std::string&) {
                                        // The shades come up once the cover has answered, whatever it said.
                                        if (const auto self = weakSelf.lock()) {
                                            auto& header = static_cast<UserProfileHeaderView&>(*self);
                                            header.topShadowLayerView_->setHidden(false);
                                            header.bottomShadowLayerView_->setHidden(false);
                                        }
                                    },
                                    {.progressive = true, .fadeIn = true});
    ui::WebImage::shared().setImage(*avatarImageView_, content.avatarURL, headerPlaceholder(), nullptr, {.progressive = true, .fadeIn = true});
    // The same font must go to the label and to the measurement, or the stored width would not
    // suit the shown name.
    const auto font = nickNameFont(content.name);
    nickNameLabel_->setFont(font);
    nickNameLabel_->setText(content.name);
    nickNameWidth_ = nickNameWidth(content.name, font);
    signatureLabel_->setText(content.sign);
    distanceAndTimeLabel_->setText(content.distanceAndTime);
    ageLabel_->setText(content.badge);
    ageLabel_->setBackgroundColor(content.badgeColour);
    // Measured in the 9-point font the badge label was created with, plus 5 points of padding.
    badgeWidth_ = KvrNestUtility::widthForString(content.badge, ui::Font::systemFont(9)) + 5;
    // A new name or badge does not change the header's own size, so the layout has to be requested
    // for the new widths to take effect.
    setNeedsLayout();
    layoutIfNeeded();
}

// Changes only the three pictures and leaves the labels and shades as they are.
void UserProfileHeaderView::configWithPlaceholder()
{
    backgroundImageView_->setImage(colorimage::imageWithColor(ui::Color::blackColor()));
    placeholderTextImageView_->setHidden(false);
    avatarImageView_->setImage(ui::Image::named("userProfile_placehoder_avatar.png"));
}

// Hands the image view itself to the callback; without a callback the tap is ignored.
void UserProfileHeaderView::avatarImageViewTapAction()
{
    if (photoImageViewTapActionBlock)
        photoImageViewTapActionBlock(avatarImageView_);
}

void UserProfileHeaderView::viewTouchAction()
{
    if (backgroundImageViewTapActionBlock)
        backgroundImageViewTapActionBlock(backgroundImageView_);
}

void UserProfileHeaderView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double width = bounds().width();
    const double height = bounds().height();
    // Keeps the cover's bottom on the header's bottom, so a change of the header's height shows at
    // the upper edge.
    backgroundImageView_->setFrame({0, height - kCoverHeight, width, kCoverHeight});
    // In the cover's coordinates, so 0 is the top of the cover and not of the header.
    topShadowLayerView_->setFrame({0, 0, width, kHeaderTopShadeHeight});
    bottomShadowLayerView_->setFrame({0, height - kHeaderBottomShadeHeight, width, kHeaderBottomShadeHeight});
    // In a header 300 high the avatar starts at 300 - 15 - 58 = 227, which puts the centres of
    // name, badge and signature at 237, 258 and 277.
    const double avatarTop = height - kHeaderAvatarBottom - kHeaderAvatarSide;
    avatarImageView_->setFrame({kHeaderAvatarLeft, avatarTop, kHeaderAvatarSide, kHeaderAvatarSide});
    const double textLeft = kHeaderAvatarLeft + kHeaderAvatarSide + kHeaderTextGap;
    frame::placeOnCentreY(*nickNameLabel_, textLeft, avatarTop + kHeaderNameCentre, nickNameWidth_);
    // Reads the name's frame, so the name must be placed first. The picture is centred on the
    // name's line: 237 - 6 = 231 in the same example.
    authImageView_->setFrame({nickNameLabel_->frame().maxX() + kHeaderAuthGap, avatarTop + kHeaderNameCentre - kHeaderAuthHeight / 2,
                              kHeaderAuthWidth, kHeaderAuthHeight});
    frame::placeOnCentreY(*ageLabel_, textLeft, avatarTop + kHeaderBadgeCentre, badgeWidth_, kHeaderBadgeHeight);
    frame::placeOnCentreY(*signatureLabel_, textLeft, avatarTop + kHeaderSignCentre, width - kHeaderTextGap - textLeft);
    // Made as wide as its text so that its right edge stays 12 points from the header's; it shares
    // the badge's line.
    const double distanceWidth = distanceAndTimeLabel_->sizeThatFits({0, 0}).width;
    frame::placeOnCentreY(*distanceAndTimeLabel_, width - kHeaderDistanceRight - distanceWidth, avatarTop + kHeaderBadgeCentre, distanceWidth);
    // Centred on the avatar's middle, 227 + 29 - 26 = 230 in the example, where it covers the area
    // of the text lines.
    placeholderTextImageView_->setFrame({textLeft, avatarTop + kHeaderAvatarSide / 2 - kHeaderPlaceholderHeight / 2,
                                         kHeaderPlaceholderWidth, kHeaderPlaceholderHeight});
}

} // namespace kvr
