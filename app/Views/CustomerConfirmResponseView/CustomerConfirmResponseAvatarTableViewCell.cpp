/*
 * Builds the god row of the payment sheet and fills it from one of two models. The constructor
 * creates and stacks the views and then pins them with fixed constraints. The two configure
 * methods reduce their model to an avatar address, a token with a nickname, an age line and a
 * colour, and share the helpers that show the avatar and the name. Taps on the close button leave
 * the cell through a callback, so the cell knows nothing of the sheet.
 */
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseAvatarTableViewCell.h"

#include "KvrNestUtility.h"
#include "Models/ResponseGodViewModel.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr char kConfirmAvatarPlaceholder[] = "touxiang_moren";

} // namespace

CustomerConfirmResponseAvatarTableViewCell::CustomerConfirmResponseAvatarTableViewCell(ui::TableViewCellStyle style,
                                                                                       std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      topView(std::make_shared<ui::View>()),
      bottomView(std::make_shared<ui::View>()),
      avatarImageView(std::make_shared<ui::ImageView>(ui::Image::named(kConfirmAvatarPlaceholder))),
      nameLabel(std::make_shared<ui::Label>()),
      ageLabel(std::make_shared<ui::Label>()),
      cancelButton(std::make_shared<ui::Button>()),
      separatorView(std::make_shared<ui::View>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(false);
    setBackgroundColor(ui::Color::clearColor());
    contentView()->setBackgroundColor(ui::Color::clearColor());
    topView->setBackgroundColor(ui::Color::clearColor());
    bottomView->setBackgroundColor(ui::Color::whiteColor());
    avatarImageView->setCornerRadius(5);
    avatarImageView->setClipsToBounds(true);
    nameLabel->setFont(KvrNestUtility::getFontForDeviceSize());
    ageLabel->setFont(ui::Font::systemFont(12));
    cancelButton->setBackgroundImage(ui::Image::named("iconfont-cha"));
    cancelButton->setAccessibilityLabel("关闭");
    cancelButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { clickCancleButton(); });
    separatorView->setBackgroundColor(ui::Color::white(0.898));
    // The order is the stacking order: the two background halves go in first, so that the avatar,
    // labels and button lie above them. The parts must also be subviews before layOut runs,
    // because its constraints refer to the superview and to siblings.
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             topView, bottomView, avatarImageView, nameLabel, ageLabel, cancelButton, separatorView})
        contentView()->addSubview(part);
    layOut();
}

// With a row height of 90, the clear part covers 0 to 40 and the white part 40 to 90. The avatar
// runs from 10 to 80, so 30 of its points lie over the clear part and 40 over the white one.
void CustomerConfirmResponseAvatarTableViewCell::layOut()
{
    topView->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.height().equalTo(40);
    });
    bottomView->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(50);
    });
    separatorView->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(0.5);
    });
    avatarImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(16);
        make.top().equalToSuperview().offset(10);
        make.size().equalTo(ui::Size{70, 70});
    });
    // Starts at x = 16 + 70 + 10 = 96 and spans y 43 to 64, inside the white half; the age line
    // below it ends level with the avatar at 80.
    nameLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(avatarImageView, ui::LayoutAttribute::Right).offset(10);
        make.top().equalTo(bottomView, ui::LayoutAttribute::Top).offset(3);
        make.height().equalTo(21);
    });
    ageLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(avatarImageView, ui::LayoutAttribute::Right).offset(10);
        make.bottom().equalTo(avatarImageView, ui::LayoutAttribute::Bottom);
    });
    cancelButton->makeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-10);
        make.top().equalTo(bottomView, ui::LayoutAttribute::Top).offset(5);
        make.size().equalTo(ui::Size{21, 21});
    });
}

// Sets avatar, name, age line and colour together, as the other configure method does, so a reused
// cell keeps none of these from its former god. Missing fields are passed on as empty text.
void CustomerConfirmResponseAvatarTableViewCell::configureWithGod(const God& god)
{
    // The gender is numeric text: a value that reads as non-zero, such as "1", takes the male
    // colour, and zero the female one.
    const bool male = ns::TextValue::intValue(god.gender.value_or("")) != 0;
    const auto colour = zv::toColor(male ? ResponseGodViewModel::kMaleColor : ResponseGodViewModel::kFemaleColor);
    showAvatar(god.avatar.value_or(""));
    showName(god.token, god.nickname.value_or(""));
    const auto birthday = god.birthday.value_or("");
    ageLabel->setText(fmt::format("{} {}", constellation::constellationString(birthday), kvrage::kvrAge(birthday)));
    ageLabel->setTextColor(colour);
}

// The model's userDetail must be set, since its token is read without a check. Age text and colour
// come ready-made from the model.
void CustomerConfirmResponseAvatarTableViewCell::configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model)
{
    showAvatar(model.avatar_image_url);
    showName(model.userDetail->token, model.nickName);
    ageLabel->setText(model.ageText);
    ageLabel->setTextColor(model.genderColor);
}

void CustomerConfirmResponseAvatarTableViewCell::showAvatar(const std::string& url)
{
    ui::WebImage::shared().setImage(*avatarImageView, url, ui::Image::named(kConfirmAvatarPlaceholder), nullptr,
                                    {.retryFailed = true, .progressive = true, .fadeIn = true});
}

// An alias found for the token wins over the nickname, whatever it contains; the nickname is the
// fallback when the lookup yields none.
void CustomerConfirmResponseAvatarTableViewCell::showName(const std::optional<std::string>& token, const std::string& nickname)
{
    const auto alias = KvrNestUtility::getAliasNameByUserToken(token.value_or(""));
    nameLabel->setText(alias ? *alias : nickname);
}

void CustomerConfirmResponseAvatarTableViewCell::clickCancleButton()
{
    if (customerConfirmResponseAvatarCellCancelActionBlock)
        customerConfirmResponseAvatarCellCancelActionBlock();
}

} // namespace kvr
