/*
 * Builds the profile editor's header in three stages. The constructor creates and stacks the parts
 * once, configuring fills them from a view model, and layout places them by the measured width of
 * their texts, so each configuration ends by asking for a new layout. The cover picture arrives
 * through a callback, and that callback is what brings up the dark bands.
 */
#include "Views/EditUserAvatarBGPhotoView/EditUserAvatarBGPhotoView.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"
#include "Views/CoverPlaceholder/CoverPlaceholder.h"
#include "Views/EdgeShadeView/EdgeShadeView.h"
#include "Views/UserProfileHeaderView/UserProfileHeaderView.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kEditHeaderTopBand = 64;
constexpr double kEditHeaderBottomBand = 75;
constexpr double kEditHeaderTopFade = 0.8;
constexpr double kEditHeaderAvatarLeft = 16;
// The avatar spans 179 to 237, which leaves 6 below it in a header 243 high.
constexpr double kEditHeaderAvatarTop = 179;
constexpr double kEditHeaderAvatarSide = 58;
constexpr double kEditHeaderEditWidth = 30;
constexpr double kEditHeaderEditHeight = 13;
constexpr double kEditHeaderTextGap = 14;
// The three centres count from the avatar's top, so name, badge and signature stand at 189, 209
// and 229, all beside the avatar.
constexpr double kEditHeaderNameCentre = 10;
constexpr double kEditHeaderBadgeCentre = 30;
constexpr double kEditHeaderSignCentre = 50;
constexpr double kEditHeaderAuthGap = 6;
constexpr double kEditHeaderAuthWidth = 53;
constexpr double kEditHeaderAuthHeight = 12;
constexpr double kEditHeaderSignRoom = 100;

// The nickname and the signature stand on the cover on a soft dark shadow.
std::shared_ptr<ui::Label> editHeaderShadowedLabel(double size)
{
    auto label = ui::Label::make(ui::Font::systemFont(size), ui::Color::whiteColor());
    label->setShadowColor(ui::Color::white(0, 0.5));
    label->setShadowOffset({0.5, 1});
    return label;
}

ui::ImagePtr editHeaderPlaceholder() { return ui::Image::named("touxiang_moren.png"); }

} // namespace

EditUserAvatarBGPhotoView::EditUserAvatarBGPhotoView(ui::Rect frame)
    : ui::View(frame),
      backgroundImageView_(std::make_shared<ui::ImageView>(coverPlaceholderImage())),
      topShadowLayerView_(std::make_shared<EdgeShadeView>(true, kEditHeaderTopFade)),
      bottomShadowLayerView_(std::make_shared<EdgeShadeView>(false)),
      avatarButton_(std::make_shared<ui::ImageView>(editHeaderPlaceholder())),
      nickNameLabel_(editHeaderShadowedLabel(18)),
      ageLabel_(ui::Label::make(ui::Font::systemFont(11), ui::Color::whiteColor())),
      signatureLabel_(editHeaderShadowedLabel(13)),
      editImageView_(std::make_shared<ui::ImageView>(ui::Image::named("me_edit_image"))),
      authImageView_(std::make_shared<ui::ImageView>(ui::Image::named("user_detail_auth")))
{
    backgroundImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    backgroundImageView_->setClipsToBounds(true);
    backgroundImageView_->setUserInteractionEnabled(true);
    // The handler holds a plain `this`: the cover belongs to the header, so a shared pointer would
    // close an ownership cycle, and none can be had inside the constructor anyway. The cover must
    // therefore not deliver taps once the header is gone.
    backgroundImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        // Calling an empty std::function throws, so a tap before the owner has set the block is
        // ignored.
        if (changePhotoBlock)
            changePhotoBlock();
    }));
    avatarButton_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarButton_->setCornerRadius(4);
    avatarButton_->setClipsToBounds(true);
    // The avatar and the two marks refuse touches so that a tap on them reaches the cover behind,
    // which holds the recogniser.
    avatarButton_->setUserInteractionEnabled(false);
    editImageView_->setUserInteractionEnabled(false);
    authImageView_->setUserInteractionEnabled(false);
    signatureLabel_->setNumberOfLines(1);
    topShadowLayerView_->setHidden(true);
    bottomShadowLayerView_->setHidden(true);
    // The top band is a child of the cover, the bottom band a sibling of it. Both can use header
    // coordinates because layout puts the cover at (0, 0).
    backgroundImageView_->addSubview(topShadowLayerView_);
    // The order here is the stacking order: the cover goes first, the bottom band over it but
    // under the avatar and texts, and the edit mark after the avatar whose corner it overlaps.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{backgroundImageView_, bottomShadowLayerView_, avatarButton_,
                                                                             nickNameLabel_, ageLabel_, signatureLabel_, editImageView_,
                                                                             authImageView_})
        addSubview(part);
}

void EditUserAvatarBGPhotoView::configWithEditUserDetailViewModel(const EditUserDetailViewModel& model)
{
    editImageView_->setHidden(false);
    // Hidden again on each call, since an earlier cover may have brought the bands up and the new
    // one has not answered yet.
    topShadowLayerView_->setHidden(true);
    bottomShadowLayerView_->setHidden(true);
    // The verified mark depends on the shared user object, not on `model`; any value but "1" hides
    // it.
    authImageView_->setHidden(MySelfSingleton::sharedInstance().is_auth() != "1");
    // Without a cover address the placeholder stays and so do the bands.
    if (model.cover_imageURL.empty()) {
        backgroundImageView_->setImageURL("");
        backgroundImageView_->setImage(coverPlaceholderImage());
    } else {
        // The picture may arrive after the header is gone, so the callback holds it weakly. This
        // needs a header owned by a shared_ptr; otherwise the lock fails and the bands stay
        // hidden.
        std::weak_ptr<ui::View> weakSelf = weak_from_this();
        ui::WebImage::shared().setImage(*backgroundImageView_, model.cover_imageURL, coverPlaceholderImage(),
                                        [weakSelf](const ui::ImagePtr&, const std::string&) {
                                            // The bands come up once the cover has answered, whatever it said.
                                            if (const auto self = weakSelf.lock()) {
                                                // `weak_from_this` gives the base type; the cast
                                                // down holds because the pointer was taken from this
                                                // very object.
                                                auto& header = static_cast<EditUserAvatarBGPhotoView&>(*self);
                                                header.topShadowLayerView_->setHidden(false);
                                                header.bottomShadowLayerView_->setHidden(false);
                                            }
                                        },
                                        {.progressive = true, .fadeIn = true});
    }
    ui::WebImage::shared().setImage(*avatarButton_, model.avataURL, editHeaderPlaceholder(), nullptr, {.progressive = true, .fadeIn = true});
    // The font is chosen from the name itself, and layout measures the name with the label's font,
    // so both must be set before the next layout.
    nickNameLabel_->setFont(UserProfileHeaderView::nickNameFont(model.nameText));
    nickNameLabel_->setText(model.nameText);
    signatureLabel_->setText(model.signatureText);
    // The outer spaces pad the coloured badge: "Leo" and "25" would give " Leo 25 ", and layout
    // measures the text with them.
    ageLabel_->setText(fmt::format(" {} {} ", model.constellationText, model.ageText));
    // Only "0" gives the pink; an empty or unknown gender falls to the blue.
    ageLabel_->setBackgroundColor(zv::toColor(model.genderText == "0" ? "FF88A0" : "009BDD"));
    // Without a readable birthday there is no age to show.
    ageLabel_->setHidden(model.ageText.empty());
    setNeedsLayout();
}

void EditUserAvatarBGPhotoView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double width = bounds().width();
    const double height = bounds().height();
    backgroundImageView_->setFrame({0, 0, width, height});
    topShadowLayerView_->setFrame({0, 0, width, kEditHeaderTopBand});
    bottomShadowLayerView_->setFrame({0, height - kEditHeaderBottomBand, width, kEditHeaderBottomBand});
    avatarButton_->setFrame({kEditHeaderAvatarLeft, kEditHeaderAvatarTop, kEditHeaderAvatarSide, kEditHeaderAvatarSide});
    // Lines the mark up with the avatar's lower right corner: left 16 + 58 - 30 = 44, top 179 + 58
    // - 13 = 224.
    editImageView_->setFrame({kEditHeaderAvatarLeft + kEditHeaderAvatarSide - kEditHeaderEditWidth,
                              kEditHeaderAvatarTop + kEditHeaderAvatarSide - kEditHeaderEditHeight, kEditHeaderEditWidth, kEditHeaderEditHeight});
    // The common left edge of the three texts: 16 + 58 + 14 = 88.
    const double textLeft = kEditHeaderAvatarLeft + kEditHeaderAvatarSide + kEditHeaderTextGap;
    frame::placeOnCentreY(*nickNameLabel_, textLeft, kEditHeaderAvatarTop + kEditHeaderNameCentre,
                          KvrNestUtility::widthForString(nickNameLabel_->text(), nickNameLabel_->font()) + 1);
    // Reads the nickname's frame, so it has to follow the nickname's placement. The top is 179 +
    // 10 - 6 = 183, which centres the mark on the name's line.
    authImageView_->setFrame({nickNameLabel_->frame().maxX() + kEditHeaderAuthGap,
                              kEditHeaderAvatarTop + kEditHeaderNameCentre - kEditHeaderAuthHeight / 2, kEditHeaderAuthWidth, kEditHeaderAuthHeight});
    const double badgeWidth = KvrNestUtility::widthForString(ageLabel_->text(), ageLabel_->font()) + 1;
    frame::placeOnCentreY(*ageLabel_, textLeft, kEditHeaderAvatarTop + kEditHeaderBadgeCentre, badgeWidth);
    // The width comes from the screen, not from the header's bounds or the text: on a screen 375
    // wide it is 275, so the single line ends at 363.
    frame::placeOnCentreY(*signatureLabel_, textLeft, kEditHeaderAvatarTop + kEditHeaderSignCentre,
                          ui::Screen::main().bounds().width() - kEditHeaderSignRoom);
}

} // namespace kvr
