/*
 * Lays out and fills the party cell of an order detail: an information area with avatar, name,
 * constellation line and score, above a bar for chatting and calling. The constructor builds the
 * views and fixed constraints once; either configuration method then fills them through
 * showContactBar and showParty, which both sides share. Taps go out through callback blocks,
 * except a call, which uses the number kept from the last configuration. A configuration must run
 * before the cell is shown, since the message button gets its constraints there.
 */
#include "Views/OrderViews/PlayDetailsTableViewCell.h"

#include "KvrNestUtility.h"
#include "PhoneCallAlert.h"

#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kPartyAvatarSize = 70;
// The negative left inset pulls an image leftwards, away from the title beside it; the star button
// uses it too.
constexpr double kPartyImageShift = -10;
const ui::Color kPartyButtonGrey = ui::Color::white(0.608);

ui::ButtonPtr partyBarButton(const std::string& image, const std::string& title)
{
    auto button = std::make_shared<ui::Button>();
    button->setImage(ui::Image::named(image));
    button->setImageEdgeInsets({0, kPartyImageShift, 0, 0});
    button->setTitle(title);
    button->titleLabel()->setFont(ui::Font::systemFont(12));
    button->setTitleColor(kPartyButtonGrey);
    return button;
}

} // namespace

// All parts are created in the initialiser list, so both build methods can add and constrain them
// straight away.
PlayDetailsTableViewCell::PlayDetailsTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      godInfoView(std::make_shared<ui::View>()),
      avatarImg(std::make_shared<ui::ImageView>()),
      nameLabel(std::make_shared<ui::Label>()),
      constellationLabel(std::make_shared<ui::Label>()),
      starButton(std::make_shared<ui::Button>()),
      accessoryImageView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow"))),
      rateView(std::make_shared<ui::View>()),
      rateLable(std::make_shared<ui::Label>()),
      connectView(std::make_shared<ui::View>()),
      separatorLineView(std::make_shared<ui::View>()),
      messageButton(partyBarButton("order_chat", kMessageButtonTitle)),
      phoneSeparatorLineView(std::make_shared<ui::View>()),
      phoneButton(partyBarButton("orderPhone", kCallButtonTitle))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    buildInfoArea();
    buildContactBar();
}

void PlayDetailsTableViewCell::buildInfoArea()
{
    contentView()->addSubview(godInfoView);
    godInfoView->setUserInteractionEnabled(true);
    // The closure captures a bare `this`: a shared pointer would make the cell own itself through
    // its own subview.
    godInfoView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { jumpUserProfileAction(); }));
    avatarImg->setCornerRadius(5);
    avatarImg->setClipsToBounds(true);
    nameLabel->setFont(ui::Font::systemFont(15));
    constellationLabel->setFont(ui::Font::systemFont(12));
    starButton->setImage(ui::Image::named("star_small"));
    starButton->setImageEdgeInsets({0, kPartyImageShift, 0, 0});
    starButton->titleLabel()->setFont(ui::Font::systemFont(12));
    starButton->setTitleColor(ui::Color::blackColor());
    // The button just displays a score; with its own touches off, a tap on it falls to the
    // information area behind.
    starButton->setUserInteractionEnabled(false);
    // Hidden and deaf to taps from the start; configWithGodPlayOrderViewModel is what opens it,
    // the buyer's configuration leaves it alone.
    rateView->setHidden(true);
    rateView->setUserInteractionEnabled(false);
    rateView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { rateViewTapAction(); }));
    rateLable->setFont(ui::Font::systemFont(12));
    rateLable->setHidden(true);
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarImg, nameLabel, constellationLabel, starButton, accessoryImageView, rateView})
        godInfoView->addSubview(part);
    rateView->addSubview(rateLable);

    godInfoView->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(kInfoHeight);
    });
    // The avatar spans 30 to 100 points from the top; the area's height leaves another 30 beneath
    // it.
    avatarImg->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(22);
        make.top().equalToSuperview().offset(30);
        make.width().height().equalTo(kPartyAvatarSize);
    });
    // The three lines hang on the avatar: name at its top, constellation at its centre, score at
    // its bottom.
    nameLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(avatarImg, ui::LayoutAttribute::Right).offset(9);
        make.top().equalTo(avatarImg);
    });
    constellationLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(nameLabel);
        make.centerY().equalTo(avatarImg);
    });
    starButton->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(nameLabel);
        make.bottom().equalTo(avatarImg);
        make.width().equalTo(40);
        make.height().equalTo(15);
    });
    // Starts level with the avatar's centre; an order to confirm moves it down to the score line.
    accessoryImageView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.width().equalTo(9);
        make.height().equalTo(16);
        make.right().equalToSuperview().offset(-15);
        make.centerY().equalTo(avatarImg);
    });
    rateView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(starButton, ui::LayoutAttribute::Right);
        make.right().equalToSuperview();
        make.height().equalTo(starButton);
        make.centerY().equalTo(starButton);
    });
    // The arrow covers 15 to 24 points from the right edge, so ending the label at 30 leaves a gap
    // of 6 between them.
    rateLable->makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-30);
        make.centerY().equalToSuperview();
    });
}

// Builds the bar but gives messageButton no constraints: its right edge depends on whether there
// is a number to call, which showContactBar learns later.
void PlayDetailsTableViewCell::buildContactBar()
{
    contentView()->addSubview(connectView);
    separatorLineView->setBackgroundColor(ui::Color::white(0.898));
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             separatorLineView, messageButton, phoneSeparatorLineView, phoneButton})
        connectView->addSubview(part);
    messageButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { chatWithGodAction(); });
    phoneButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { callToGodAction(); });

    // 30 below the avatar's bottom: the information area's height.
    connectView->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(kInfoHeight);
        make.left().right().equalToSuperview();
        make.height().equalTo(kContactBarHeight);
    });
    separatorLineView->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(0.5);
    });
    phoneSeparatorLineView->makeConstraints([](ui::ConstraintMaker& make) {
        make.center().equalToSuperview();
        make.width().equalTo(1);
        make.height().equalTo(20);
    });
    // Fills the right half of the bar, from the middle where the short separator stands.
    phoneButton->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().right().bottom().equalToSuperview();
        make.left().equalTo(nullptr, ui::LayoutAttribute::CenterX);
    });
}

// Without a number the phone button and its separator disappear and the message button takes the
// whole width; with one, each button has half.
void PlayDetailsTableViewCell::showContactBar(const std::optional<std::string>& mobile)
{
    const bool callable = mobile && !mobile->empty();
    phoneButton->setHidden(!callable);
    phoneSeparatorLineView->setHidden(!callable);
    // Remade rather than added to, because a reused cell may carry the other right edge and the
    // two would conflict.
    messageButton->remakeConstraints([callable](ui::ConstraintMaker& make) {
        make.top().left().bottom().equalToSuperview();
        if (callable)
            make.right().equalTo(nullptr, ui::LayoutAttribute::CenterX);
        else
            make.right().equalToSuperview();
    });
    // Kept for callToGodAction, and overwritten even when absent so that a reused cell can't dial
    // the previous party.
    mobileNumber = mobile;
}

void PlayDetailsTableViewCell::showParty(const std::optional<std::string>& avatar, const std::string& name,
                                         const std::string& constellation, const ui::Color& genderColor,
                                         const std::string& score)
{
    const auto placeholder = ui::Image::named("touxiang_moren.png");
    // Without an avatar the placeholder is set directly, which also replaces the picture a reused
    // cell still shows.
    if (avatar && !avatar->empty())
        ui::WebImage::shared().setImage(*avatarImg, *avatar, placeholder);
    else
        avatarImg->setImage(placeholder);
    nameLabel->setText(name);
    constellationLabel->setText(constellation);
    constellationLabel->setTextColor(genderColor);
    starButton->setTitle(score);
}

void PlayDetailsTableViewCell::configWithModel(const PlayOrderViewModel& model)
{
    showContactBar(model.mobile);
    const auto token = model.godToken.value_or("");
    // The name goes through the alias lookup with the party's token; if that yields nothing, the
    // label is left empty.
    showParty(model.godAvatar, KvrNestUtility::getAliasNameWithUserToken(token, model.godName).value_or(""),
              model.constellation, model.genderColor,
              fmt::format("{:.1f}", ns::TextValue::doubleValue(model.comment_rate)));
    // Presence alone counts, so an empty title also turns the name red; the black branch undoes
    // the red on a reused cell.
    const bool vip = model.playOrder && model.playOrder->vip_title.has_value();
    nameLabel->setTextColor(vip ? ui::Color::redColor() : ui::Color::blackColor());
}

void PlayDetailsTableViewCell::configWithGodPlayOrderViewModel(const GodPlayOrderViewModel& model, bool toConfirmOrderStatus)
{
    showContactBar(model.mobile);
    const auto token = model.userToken.value_or("");
    showParty(model.userAvatar, KvrNestUtility::getAliasNameWithUserToken(token, model.userName).value_or(""),
              model.constellation, model.genderColor, model.user_comment_rate);
    // Set in both directions, so a reused cell hides the rating count again when the order isn't
    // to be confirmed.
    rateView->setHidden(!toConfirmOrderStatus);
    rateLable->setHidden(!toConfirmOrderStatus);
    if (toConfirmOrderStatus) {
        rateLable->setText(fmt::format("{}条评价", model.customer_rate_count.value_or("")));
        // Moves the arrow beside the rating count; remaking drops the old constraints, so size and
        // right offset have to be repeated here.
        accessoryImageView->remakeConstraints([this](ui::ConstraintMaker& make) {
            make.width().equalTo(9);
            make.height().equalTo(16);
            make.right().equalToSuperview().offset(-15);
            make.centerY().equalTo(starButton);
        });
    }
    // Applies whether or not the order is to be confirmed: a count of "12" shows the arrow and
    // lets the rate view take taps, "0" does neither.
    const bool rated = ns::TextValue::intValue(model.customer_rate_count.value_or("")) > 0;
    rateView->setUserInteractionEnabled(rated);
    accessoryImageView->setHidden(!rated);
}

void PlayDetailsTableViewCell::chatWithGodAction()
{
    // The blocks are optional; calling an empty std::function would throw, hence the test here and
    // in the two handlers below.
    if (buyerChatGodActionBlock)
        buyerChatGodActionBlock();
}

void PlayDetailsTableViewCell::jumpUserProfileAction()
{
    if (headerImgTapActionBlock)
        headerImgTapActionBlock();
}

void PlayDetailsTableViewCell::rateViewTapAction()
{
    if (rateViewTapActionBlock)
        rateViewTapActionBlock();
}

void PlayDetailsTableViewCell::callToGodAction()
{
    // Reads the number showContactBar stored, and does nothing when it is absent or empty.
    const auto stored = mobileNumber.value_or("");
    if (!stored.empty())
        offerPhoneCall(stored);
}

} // namespace kvr
