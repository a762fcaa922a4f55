/*
 * A horizontally scrolling strip of square photos with a line of age, extra information and a love
 * button below it. Two kinds of view model can fill the row, and both pass through the same two
 * steps, first the photos and then the texts. The photo side is stored on the way, because layout
 * derives the strip's height and the position of the text line from it. Taps on a photo or the
 * button are forwarded to optional blocks.
 */
#include "ViewControllers/UserProfileDetailViewController/UserDetailPhotoListCell.h"

#include "MySelfSingleton.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewModel.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kUserDetailPhotoTop = 8;
constexpr double kUserDetailPhotoTextGap = 8;
constexpr double kUserDetailPhotoSideInset = 10;
constexpr double kUserDetailPhotoLoveGap = 4;
constexpr double kUserDetailPhotoCorner = 5;

} // namespace

UserDetailPhotoListCell::UserDetailPhotoListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      photoListScrollView_(std::make_shared<ui::ScrollView>()),
      ageLabel_(std::make_shared<ui::Label>()),
      extraInfoLabel_(std::make_shared<ui::Label>()),
      loveGodButton_(std::make_shared<ui::Button>()),
      genderImageView_(std::make_shared<ui::ImageView>()),
      constellationLabel_(std::make_shared<ui::Label>())
{
    photoListScrollView_->showsHorizontalScrollIndicator = false;
    photoListScrollView_->showsVerticalScrollIndicator = false;
    // Hidden from the start, and neither filled nor given a frame by the code below; the same
    // holds for the constellation label.
    genderImageView_->setHidden(true);
    constellationLabel_->setHidden(true);
    constellationLabel_->setFont(ui::Font::systemFont(13));
    loveGodButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { loveGodButtonAction(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             photoListScrollView_, ageLabel_, extraInfoLabel_, loveGodButton_, genderImageView_, constellationLabel_})
        contentView()->addSubview(view);
}

void UserDetailPhotoListCell::configWithUserDetailViewModel(const UserDetailViewModel& model)
{
    showPhotos(model.photoURLArray, model.userDetailPhotoListCellPhotoWidth, model.userDetailPhotoListCellGapWidth);
    showTexts(model.isLoved(), model.extraInfoText, model.genderColor, model.ageText);
    // The row counts as the user's own when the model's token equals that of the signed-in user. A
    // model without userDetail counts as someone else's.
    const bool own = model.userDetail && model.userDetail->token.value_or("") == MySelfSingleton::sharedInstance().user_token();
    extraInfoLabel_->setHidden(own);
    // The button needs both another user's profile and at least one available category.
    loveGodButton_->setHidden(own || model.availableCategoryCount == 0);
}

// Sets photos and texts only; the hidden flags of the extra information and the love button stay
// as they are.
void UserDetailPhotoListCell::configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model)
{
    showPhotos(model.photoURLArray, model.selectGodDetailphotoListCellPhotoWidth, model.selectGodDetailphotoListCellGapWidth);
    showTexts(model.isLoved, model.extraInfoText(), model.genderColor, model.ageText);
}

void UserDetailPhotoListCell::showPhotos(const std::vector<std::string>& urls, double side, double gap)
{
    // The photos sit in one container, so removing the scroll view's children drops them all at
    // once. The copy keeps the loop valid while the list shrinks.
    for (const auto& old : std::vector<std::shared_ptr<ui::View>>(photoListScrollView_->subviews()))
        old->removeFromSuperview();
    photoSide_ = side;
    auto container = std::make_shared<ui::View>();
    // Starts with one gap, and each photo adds its side and another gap, so the strip has a gap at
    // both ends. Three photos of side 80 with gap 10 lie at 10, 100 and 190, and left ends at 280,
    // the content width. Without photos it is just the gap.
    double left = gap;
    for (std::size_t index = 0; index < urls.size(); ++index) {
        auto photo = std::make_shared<ui::ImageView>();
        photo->setCornerRadius(kUserDetailPhotoCorner);
        photo->setClipsToBounds(true);
        ui::WebImage::shared().setImage(*photo, urls[index], ui::Image::named("touxiang_moren.png"), nullptr,
                                        {.progressive = true, .fadeIn = true});
        photo->setUserInteractionEnabled(true);
        // The tag carries the position in the list, and photoTapGestureAction subtracts the same
        // base to get it back.
        photo->setTag(kFirstPhotoTag + static_cast<long>(index));
        photo->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) { photoTapGestureAction(tap); }));
        photo->setFrame({left, 0, side, side});
        container->addSubview(photo);
        left += side + gap;
    }
    container->setFrame({0, 0, left, side});
    photoListScrollView_->addSubview(container);
    photoListScrollView_->setContentSize({left, side});
}

void UserDetailPhotoListCell::showTexts(bool loved, const std::string& extraInfo, const ui::Color& genderColor,
                                        const std::string& age)
{
    loveGodButton_->setImage(ui::Image::named(loved ? "huifu_love_icon1" : "huifu_love_icon2"));
    extraInfoLabel_->setFont(ui::Font::systemFont(13));
    extraInfoLabel_->setTextColor(ui::Color::lightGrayColor());
    extraInfoLabel_->setTextAlignment(ui::TextAlignment::Right);
    extraInfoLabel_->setText(extraInfo);
    ageLabel_->setFont(ui::Font::systemFont(12));
    ageLabel_->setTextColor(genderColor);
    ageLabel_->setText(age);
    // This request also covers the photo side stored by showPhotos, which asks for no layout
    // itself, so a call to showPhotos should be followed by this method.
    setNeedsLayout();
}

void UserDetailPhotoListCell::photoTapGestureAction(ui::GestureRecognizer& tap)
{
    // The block receives the zero-based photo index. A recogniser without a view has no tag to
    // read, so such a tap is ignored.
    if (photoImageViewTapActionBlock && tap.view())
        photoImageViewTapActionBlock(tap.view()->tag() - kFirstPhotoTag, tap);
}

void UserDetailPhotoListCell::loveGodButtonAction()
{
    if (loveGodButtonActionBlock)
        loveGodButtonActionBlock();
}

void UserDetailPhotoListCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    photoListScrollView_->setFrame({0, kUserDetailPhotoTop, width, photoSide_});
    // With photos of side 80 the text line starts at 8 + 80 + 8 = 96.
    const double textTop = kUserDetailPhotoTop + photoSide_ + kUserDetailPhotoTextGap;
    const auto age = ageLabel_->sizeThatFits({0, 0});
    ageLabel_->setFrame({kUserDetailPhotoSideInset, textTop, age.width, age.height});
    const auto extra = extraInfoLabel_->sizeThatFits({0, 0});
    // Placed from the right edge inwards, and before the button, whose position is read from this
    // frame. The label is measured even when hidden.
    extraInfoLabel_->setFrame({width - kUserDetailPhotoSideInset - extra.width, textTop, extra.width, extra.height});
    const auto love = loveGodButton_->sizeThatFits({0, 0});
    // In a row 375 wide with extra information 100 wide, that label starts at 265 and a button 24
    // wide at 265 - 4 - 24 = 237. Vertically the button is centred on the age text.
    loveGodButton_->setFrame({extraInfoLabel_->frame().minX() - kUserDetailPhotoLoveGap - love.width,
                              textTop + age.height / 2 - love.height / 2, love.width, love.height});
}

} // namespace kvr
