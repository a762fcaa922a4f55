/*
 * Shows a shared user as a card and reports a touch on it. Set-up builds the parts once as
 * siblings over the white card view, refresh fills them from the attachment's JSON, and
 * layoutSubviews hangs their frames on one another, starting from the card. The category icons are
 * the exception: they are thrown away and built anew on each refresh that finds a card.
 */
#include "KvrUserCardContentView.h"

#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"

#include "foundation/TextValue.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kUserCardInset = 9;
constexpr double kUserCardTitleWidth = 100;
constexpr double kUserCardTitleHeight = 25;
constexpr double kUserCardAvatarSide = 52;
constexpr double kUserCardAvatarBottom = 6.5;
constexpr double kUserCardNicknameTop = 4;
constexpr double kUserCardNicknameWidth = 120;
constexpr double kUserCardNicknameHeight = 20;
constexpr double kUserCardBadgeWidth = 25;
constexpr double kUserCardBadgeHeight = 12;
constexpr double kUserCardAgeLeft = 7;
constexpr double kUserCardAgeWidth = 20;
constexpr double kUserCardIconsGap = 4;
constexpr double kUserCardIconSide = 12;
constexpr double kUserCardIconStep = 16;
constexpr const char* kUserCardPlaceholder = "touxiang_moren";

/// Half a device pixel, in points.
double userCardHairline() { return 0.5 / ui::Screen::main().scale(); }

// A missing key and a value that is not a text both give an empty text, so a card whose
// "share_age" is the number 26 shows no age, while "26" as a text is shown.
std::string userCardText(const nlohmann::json& data, const char* key)
{
    const auto found = data.find(key);
    return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void loadUserCardImage(ui::ImageView& view, const std::string& url, const char* placeholder)
{
    ui::WebImage::shared().setImage(view, url, ui::Image::named(placeholder), nullptr, {.retryFailed = true, .progressive = true, .fadeIn = true});
}

} // namespace

void KvrUserCardContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    mingpianWidth_ = KvrUserCardAttachment::cardWidth();
    mingpianView_ = std::make_shared<ui::View>(ui::Rect{0, 0, mingpianWidth_, KvrUserCardAttachment::kCardHeight});
    // The card view fills the content rectangle, so it gives up touches of its own and leaves them
    // to the message's control.
    mingpianView_->setUserInteractionEnabled(false);
    mingpianView_->setBorderWidth(userCardHairline());
    mingpianView_->setBorderColor(ui::Color{0, 0.635, 0.824, 1});
    mingpianView_->setCornerRadius(5);
    mingpianView_->setClipsToBounds(true);
    mingpianView_->setBackgroundColor(ui::Color::whiteColor());
    titleLabel_ = ui::Label::make(ui::Font::systemFont(14), ui::Color::grayColor());
    titleLabel_->setText("名片");
    lineView_ = std::make_shared<ui::View>();
    lineView_->setBackgroundColor(ui::Color::white(0.8));
    avatarImageView_ = std::make_shared<ui::ImageView>(ui::Image::named(kUserCardPlaceholder));
    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    nicknameLabel_ = ui::Label::make(ui::Font::systemFont(14), ui::Color::blackColor());
    genderImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("boy_cell_icon1"));
    ageLabel_ = ui::Label::make(ui::Font::systemFont(9), ui::Color::whiteColor());
    ageLabel_->setTextAlignment(ui::TextAlignment::Center);
    ageLabel_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    ageLabel_->setText("26");
    godGamesView_ = std::make_shared<ui::View>();
    // The order matters where parts overlap: the card comes first so that its white background
    // lies under the rest, and the age follows the gender badge so that the number is drawn on top
    // of it.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             mingpianView_, titleLabel_, lineView_, avatarImageView_, nicknameLabel_, genderImageView_, ageLabel_, godGamesView_})
        addSubview(part);
    bubbleImageView()->setHidden(true);
}

void KvrUserCardContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    const auto* card = messageAttachment<const KvrUserCardAttachment>();
    if (!card)
        return;
    // Data that is not an object is read as an empty one. The fields then turn empty, so a reused
    // view does not keep the previous user's name or age.
    const auto& data = card->ext.is_object() ? card->ext : nlohmann::json::object();
    loadUserCardImage(*avatarImageView_, userCardText(data, "share_avatar"), kUserCardPlaceholder);
    nicknameLabel_->setText(userCardText(data, "share_nickname"));
    ageLabel_->setText(userCardText(data, "share_age"));
    // Only a text that reads as 1 gives the boy badge; everything else, a missing gender included,
    // gives the girl badge.
    const bool male = ns::TextValue::intValue(userCardText(data, "share_gender")) == 1;
    genderImageView_->setImage(ui::Image::named(male ? "boy_cell_icon1" : "girl_cell_icon1"));
    // The key is checked first because reading an absent key from constant JSON is undefined.
    // Without the key a null value goes in, which empties the strip.
    showCategoryIcons(data.contains("share_categoryicons") ? data["share_categoryicons"] : nlohmann::json());
}

void KvrUserCardContentView::showCategoryIcons(const nlohmann::json& icons)
{
    // Walks a copy of the list, since removing an icon changes the strip's own subviews during the
    // loop.
    for (const auto& icon : std::vector(godGamesView_->subviews()))
        icon->removeFromSuperview();
    // Only texts are icon addresses: any other element is skipped and takes no place.
    double x = 0;
    for (const auto& url : icons.is_array() ? icons : nlohmann::json::array()) {
        if (!url.is_string())
            continue;
        auto icon = std::make_shared<ui::ImageView>(ui::Rect{x, 0, kUserCardIconSide, kUserCardIconSide});
        icon->setCornerRadius(2);
        icon->setClipsToBounds(true);
        loadUserCardImage(*icon, url.get<std::string>(), "touxiang_moren.png");
        godGamesView_->addSubview(icon);
        // The step is the 12-point icon plus a 4-point gap, and it is taken only for an icon
        // really added: two addresses with a number between them land at 0 and 16.
        x += kUserCardIconStep;
    }
    godGamesView_->setHidden(godGamesView_->subviews().empty());
}

// Each frame is read back by the ones after it, so the order must stay: card, title, line, avatar,
// nickname, badge, age, icons.
void KvrUserCardContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    const double hairline = userCardHairline();
    mingpianView_->setFrame(contentRect());
    const auto card = mingpianView_->frame();
    titleLabel_->setFrame({card.x() + kUserCardInset, card.y(), kUserCardTitleWidth, kUserCardTitleHeight});
    // The line stays inside the card's border by one border width on each side. At a screen scale
    // of 2 the border is 0.25 points, so the line is 0.5 narrower than the card.
    lineView_->setFrame({card.x() + hairline, titleLabel_->frame().maxY(), std::max(0.0, card.width() - 2 * hairline), hairline});
    // The avatar is measured from the card's bottom edge, its top 58.5 points above it, so a
    // change of card height moves it and the texts beside it but not the title.
    avatarImageView_->setFrame({card.x() + kUserCardInset, card.maxY() - kUserCardAvatarBottom - kUserCardAvatarSide,
                                kUserCardAvatarSide, kUserCardAvatarSide});
    // The text column starts 70 points from the card's left edge: inset 9, avatar 52, inset 9.
    const double textLeft = avatarImageView_->frame().maxX() + kUserCardInset;
    nicknameLabel_->setFrame({textLeft, avatarImageView_->frame().y() + kUserCardNicknameTop, kUserCardNicknameWidth,
                              kUserCardNicknameHeight});
    genderImageView_->setFrame({textLeft, nicknameLabel_->frame().maxY() + kUserCardInset, kUserCardBadgeWidth, kUserCardBadgeHeight});
    const auto badge = genderImageView_->frame();
    ageLabel_->setFrame({badge.x() + kUserCardAgeLeft, badge.y(), kUserCardAgeWidth, badge.height()});
    const double iconsLeft = badge.maxX() + kUserCardIconsGap;
    // The strip shares the badge's bottom edge and starts 99 points into the card (70, badge 25,
    // gap 4). It takes the width that is left, never less than 0.
    godGamesView_->setFrame({iconsLeft, badge.maxY() - kUserCardIconSide, std::max(0.0, card.maxX() - iconsLeft), kUserCardIconSide});
}

void KvrUserCardContentView::onTouchUpInside(ui::Control& sender)
{
    ZazSessionMessageContentView::onTouchUpInside(sender);
    sendEvent(kKvrUserCardTap, nullptr, shared_from_this());
}

} // namespace kvr
