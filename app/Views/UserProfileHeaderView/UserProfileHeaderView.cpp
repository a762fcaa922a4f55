#include "Views/UserProfileHeaderView/UserProfileHeaderView.h"

#include "KvrNestUtility.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"

#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/Painter.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr char kHeaderPlaceholderImage[] = "touxiang_moren.png";
constexpr double kHeaderAvatarSide = 58;
/// Wide enough that a name or badge text measures on one line.
constexpr double kHeaderOneLineWidth = 10000;

/// A dark shade: black at alpha 0.5 at the edge named by `darkAtTop`, fading to clear.
class HeaderShadeView final : public ui::View {
public:
    explicit HeaderShadeView(bool darkAtTop) : darkAtTop_(darkAtTop) { setUserInteractionEnabled(false); }

    void draw(cairo_t* cairo, ui::Rect rect) const override
    {
        const auto dark = ui::Color::white(0, 0.5);
        const auto clear = ui::Color::clearColor();
        const ui::Point top{0, rect.minY()};
        const ui::Point bottom{0, rect.maxY()};
        ui::paint::linearGradient(cairo, top, bottom, darkAtTop_ ? dark : clear, darkAtTop_ ? clear : dark);
    }

private:
    bool darkAtTop_;
};

/// The name's font by screen class and how long the name is.
ui::Font headerNameFont(const std::string& name)
{
    const double longSide = ui::Screen::main().bounds().height();
    const auto count = wordscount::wordsCount(name);
    if (longSide == 480 || longSide == 568)
        return ui::Font::systemFont(count < 7 ? 18 : 13);
    return ui::Font::systemFont(count < 8 ? 18 : 15);
}

void addTapAction(ui::ImageView& view, std::function<void(ui::ImageView&)> action)
{
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&view, action](ui::GestureRecognizer&) { action(view); }));
}

} // namespace

UserProfileHeaderView::UserProfileHeaderView(ui::Rect frame)
    : ui::View(frame),
      backgroundImageView(std::make_shared<ui::ImageView>()),
      topShadowLayerView(std::make_shared<HeaderShadeView>(true)),
      bottomShadowLayerView(std::make_shared<HeaderShadeView>(false)),
      avatarImageView(std::make_shared<ui::ImageView>()),
      nickNameLabel(std::make_shared<ui::Label>()),
      ageLabel(std::make_shared<ui::Label>()),
      signatureLabel(std::make_shared<ui::Label>()),
      distanceAndTimeLabel(std::make_shared<ui::Label>()),
      authImageView(std::make_shared<ui::ImageView>(ui::Image::named("user_detail_auth"))),
      placeholderTextImageView(std::make_shared<ui::ImageView>(ui::Image::named("userProfile_placehoder_text.png")))
{
    configUserInterface();
}

void UserProfileHeaderView::configUserInterface()
{
    const double width = ui::Screen::main().bounds().width();
    backgroundImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    backgroundImageView->setClipsToBounds(true);
    addTapAction(*backgroundImageView, [this](ui::ImageView& tapped) {
        if (backgroundImageViewTapActionBlock_)
            backgroundImageViewTapActionBlock_(tapped);
    });
    avatarImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImageView->setCornerRadius(5);
    avatarImageView->setClipsToBounds(true);
    addTapAction(*avatarImageView, [this](ui::ImageView& tapped) {
        if (photoImageViewTapActionBlock_)
            photoImageViewTapActionBlock_(tapped);
    });
    topShadowLayerView->setHidden(true);
    bottomShadowLayerView->setHidden(true);
    nickNameLabel->setFont(ui::Font::systemFont(18));
    nickNameLabel->setTextColor(ui::Color::whiteColor());
    ageLabel->setFont(ui::Font::systemFont(9));
    ageLabel->setTextColor(ui::Color::whiteColor());
    ageLabel->setTextAlignment(ui::TextAlignment::Center);
    ageLabel->setCornerRadius(3);
    ageLabel->setClipsToBounds(true);
    signatureLabel->setFont(ui::Font::systemFont(13));
    signatureLabel->setNumberOfLines(1);
    signatureLabel->setTextColor(ui::Color::whiteColor());
    distanceAndTimeLabel->setFont(ui::Font::systemFont(11));
    distanceAndTimeLabel->setTextAlignment(ui::TextAlignment::Right);
    distanceAndTimeLabel->setTextColor(ui::Color::whiteColor());
    authImageView->setHidden(true);
    placeholderTextImageView->setHidden(true);

    addSubview(backgroundImageView);
    backgroundImageView->addSubview(topShadowLayerView);
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             bottomShadowLayerView, avatarImageView, nickNameLabel, ageLabel, signatureLabel, distanceAndTimeLabel,
             authImageView, placeholderTextImageView})
        addSubview(part);

    backgroundImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(kCoverHeight);
    });
    topShadowLayerView->makeConstraints([width](ui::ConstraintMaker& make) {
        make.left().top().equalToSuperview();
        make.width().equalTo(width);
        make.height().equalTo(84);
    });
    bottomShadowLayerView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(backgroundImageView);
        make.height().equalTo(105);
    });
    avatarImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(16);
        make.bottom().equalToSuperview().offset(-15);
        make.size().equalTo(ui::Size{kHeaderAvatarSide, kHeaderAvatarSide});
    });
    authImageView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(nickNameLabel, ui::LayoutAttribute::Right).offset(6);
        make.centerY().equalTo(nickNameLabel);
        make.size().equalTo(ui::Size{53, 12});
    });
    signatureLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerY().equalTo(avatarImageView, ui::LayoutAttribute::Top).offset(50);
        make.left().equalTo(avatarImageView, ui::LayoutAttribute::Right).offset(14);
        make.right().equalToSuperview().offset(-14);
    });
    distanceAndTimeLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerY().equalTo(ageLabel);
        make.right().equalToSuperview().offset(-12);
    });
    placeholderTextImageView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerY().equalTo(avatarImageView);
        make.left().equalTo(avatarImageView, ui::LayoutAttribute::Right).offset(14);
        make.size().equalTo(ui::Size{158, 52});
    });
}

void UserProfileHeaderView::configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model)
{
    placeholderTextImageView->setHidden(true);
    topShadowLayerView->setHidden(true);
    bottomShadowLayerView->setHidden(true);
    authImageView->setHidden(model.userDetail->is_auth != "1");
    showPictures(model.cover_image_url, model.avatar_image_url);
    showName(model.nickName);
    signatureLabel->setText(model.signText);
    distanceAndTimeLabel->setText(model.distanceAndTimeText);
    ageLabel->setText(model.ageText);
    ageLabel->setBackgroundColor(model.genderColor);
    layOutBadge();
}

void UserProfileHeaderView::showPictures(const std::string& coverUrl, const std::string& avatarUrl)
{
    const ui::WebImage::Options loading{.retryFailed = true, .progressive = true};
    const auto placeholder = ui::Image::named(kHeaderPlaceholderImage);
    const std::weak_ptr<ui::View> weak = weak_from_this();
    ui::WebImage::shared().setImage(
        *backgroundImageView, coverUrl, placeholder,
        [weak](const ui::ImagePtr&, const std::string&) {
            if (const auto self = std::static_pointer_cast<UserProfileHeaderView>(weak.lock())) {
                self->topShadowLayerView->setHidden(false);
                self->bottomShadowLayerView->setHidden(false);
            }
        },
        loading);
    ui::WebImage::shared().setImage(*avatarImageView, avatarUrl, placeholder, nullptr, loading);
}

void UserProfileHeaderView::showName(const std::string& name)
{
    const auto font = headerNameFont(name);
    nickNameLabel->setFont(font);
    nickNameLabel->setText(name);
    const double widest = ui::Screen::main().bounds().width() - 160;
    const double measured = KvrNestUtility::sizeForString(name, kHeaderOneLineWidth, font).width;
    const double width = measured > widest ? widest : measured + 1;
    nickNameLabel->remakeConstraints([this, width](ui::ConstraintMaker& make) {
        make.centerY().equalTo(avatarImageView, ui::LayoutAttribute::Top).offset(10);
        make.left().equalTo(avatarImageView, ui::LayoutAttribute::Right).offset(14);
        make.width().equalTo(width);
    });
}

void UserProfileHeaderView::layOutBadge()
{
    const double width = KvrNestUtility::sizeForString(ageLabel->text(), kHeaderOneLineWidth,
                                                       ui::Font::systemFont(9)).width + 5;
    ageLabel->remakeConstraints([this, width](ui::ConstraintMaker& make) {
        make.centerY().equalTo(avatarImageView, ui::LayoutAttribute::Top).offset(31);
        make.left().equalTo(avatarImageView, ui::LayoutAttribute::Right).offset(14);
        make.size().equalTo(ui::Size{width, 14});
    });
}

} // namespace kvr
