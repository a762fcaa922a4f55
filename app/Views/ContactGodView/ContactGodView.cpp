/*
 * Builds the card's views once, refills them from an order's view model and turns taps into
 * callbacks or a phone call. The last model is kept, and the phone button reads the contact number
 * from it only when tapped, so a new fill also changes what is dialled. Avatar and chat taps go to
 * blocks set by the owner and do nothing while these are unset. The layout stacks the details
 * downwards from the avatar and fixes the buttons to the bottom edge.
 */
#include "Views/ContactGodView/ContactGodView.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "KvrOutsideLink.h"
#include "Models/HomePageViewModel.h"
#include "Navigation/KvrNavigationController.h"
#include "PhoneNumber.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UILabel/UILabel+Font.h"

#include "foundation/Log.h"
#include "ui/GestureRecognizer.h"
#include "ui/TextStyle.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

const ui::Color kContactGrey = ui::Color::white(0.608);
const ui::Color kContactRuleGrey = ui::Color::white(0.898);
constexpr double kContactAvatarSide = 50;
constexpr double kContactButtonHeight = 49;
constexpr double kContactLineWidth = 260;
constexpr double kContactLineHeight = 20;

std::shared_ptr<ui::View> contactRule()
{
    auto rule = std::make_shared<ui::View>();
    rule->setBackgroundColor(kContactRuleGrey);
    return rule;
}

/// A line that starts with its caption word: the caption in grey, the rest in the label's black.
void setContactLine(ui::Label& label, std::string_view caption, const std::string& line)
{
    ui::AttributedString text;
    text.append(ui::TextRun(std::string(caption), ui::Font::systemFont(14), kContactGrey));
    // The cut is made by the caption's length in bytes, so `line` has to start with exactly that
    // caption; otherwise it could split a character. The `std::min` keeps `substr` from throwing
    // when the line is shorter than the caption.
    text.append(ui::TextRun(line.substr(std::min(caption.size(), line.size())), ui::Font::systemFont(14), ui::Color::blackColor()));
    label.setAttributedText(text);
}

} // namespace

ContactGodView::ContactGodView(ui::Rect frame)
    : ui::View(frame),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      nickNameLabel_(labelfont::labelWithFont(ui::Font::boldSystemFont(KvrNestUtility::getFontOfSizeNumber()), ui::Color::hex(0x282828))),
      ageLabel_(labelfont::labelWithFont(ui::Font::systemFont(12))),
      signatureLabel_(labelfont::labelWithFont(ui::Font::systemFont(14), kContactGrey)),
      detailImageView_(std::make_shared<ui::ImageView>(ui::Image::named("orderDetailIcon"))),
      sepLine1_(contactRule()),
      timeLabel_(labelfont::labelWithFont(ui::Font::systemFont(14))),
      addressLabel_(labelfont::labelWithFont(ui::Font::systemFont(14))),
      moneyLabel_(labelfont::labelWithFont(ui::Font::systemFont(14))),
      sepLine2_(contactRule()),
      callBtn_(std::make_shared<ui::Button>()),
      chatBtn_(std::make_shared<ui::Button>()),
      chatImageView_(std::make_shared<ui::ImageView>(ui::Image::named("chat2"))),
      chatLabel_(labelfont::labelWithFont(ui::Font::systemFont(13), ui::Color::whiteColor()))
{
    setBackgroundColor(ui::Color::whiteColor());
    avatarImageView_->setCornerRadius(3);
    avatarImageView_->setClipsToBounds(true);
    // The avatar has to accept touches for the recogniser added below to fire.
    avatarImageView_->setUserInteractionEnabled(true);
    avatarImageView_->setAccessibilityLabel("大神头像");
    avatarImageView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { goToUserDetailTap(); }));
    callBtn_->setImage(ui::Image::named("dianhua"));
    callBtn_->setAccessibilityLabel("电话");
    // The closures hold a bare `this`, since the view owns its buttons and a shared pointer back
    // would keep both alive.
    callBtn_->addAction(ui::ControlEvent::TouchUpInside, [this](auto&&...) { callGod(); });
    chatBtn_->setBackgroundColor(themeColor());
    chatBtn_->addAction(ui::ControlEvent::TouchUpInside, [this](auto&&...) { chatGod(); });
    chatLabel_->setText(localizedString("聊天"));
    chatLabel_->setTextAlignment(ui::TextAlignment::Center);
    chatLabel_->setBackgroundColor(ui::Color::clearColor());
    chatBtn_->addSubview(chatImageView_);
    chatBtn_->addSubview(chatLabel_);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarImageView_, nickNameLabel_, ageLabel_, signatureLabel_, detailImageView_, sepLine1_, timeLabel_,
             addressLabel_, moneyLabel_, sepLine2_, callBtn_, chatBtn_})
        addSubview(view);
}

std::string ContactGodView::timeText(const std::string& beginTime, const std::string& endTime)
{
    // The offsets expect ten date characters and one separator before the clock: "yyyy-MM-dd
    // 18:30:00" gives "18:30".
    constexpr std::size_t kClockStart = 11;
    constexpr std::size_t kClockLength = 5;
    // The size check matters because `substr` throws when its start lies beyond the end; a length
    // that runs past the end is merely shortened.
    const std::string end = endTime.size() > kClockStart ? endTime.substr(kClockStart, kClockLength) : "";
    return "时间  " + DateFormatterUtil::formatterOrderCellTime(beginTime) + "~" + end;
}

void ContactGodView::configureWithModel(const std::shared_ptr<PlayOrderViewModel>& model, bool isFree)
{
    moneyLabel_->setHidden(isFree);
    // The model is stored before the null check, so a null one also drops the previous contact
    // number, while the texts already shown stay as they are.
    playOrderViewModel_ = model;
    if (!model)
        return;
    ui::WebImage::Options options;
    options.progressive = true;
    options.fadeIn = true;
    ui::WebImage::shared().setImage(*avatarImageView_, model->godAvatar.value_or(""), ui::Image::named("touxiang_moren"),
                                    nullptr, options);
    nickNameLabel_->setText(model->godName.value_or(""));
    // `god` is null when the order or its god record is missing; the age line then gets no
    // birthday and the signature becomes empty.
    const auto& god = model->playOrder ? model->playOrder->god_model : nullptr;
    ageLabel_->setText(constellationAndAgeText(god ? god->birthday : std::nullopt));
    // Only gender "0" gives pink; any other value, or no god at all, gives blue.
    ageLabel_->setTextColor(god && god->gender == "0" ? ui::Color::hex(0xFF88A0) : ui::Color::hex(0x009BDD));
    signatureLabel_->setText(god ? god->sign.value_or("") : "");
    const auto& order = model->playOrder;
    setContactLine(*timeLabel_, "时间",
                   timeText(order ? order->begin_time.value_or("") : "", order ? order->end_time.value_or("") : ""));
    setContactLine(*addressLabel_, "地点", "地点  " + model->playPoiName.value_or(""));
    setContactLine(*moneyLabel_, "费用", "费用  " + model->totalFee.value_or("") + "元");
    // The name, age and signature frames depend on the measured texts, so new texts need a new
    // layout.
    setNeedsLayout();
}

void ContactGodView::goToUserDetailTap()
{
    if (avatarImgTapBlock)
        avatarImgTapBlock();
}

void ContactGodView::chatGod()
{
    if (chatBlock)
        chatBlock();
}

void ContactGodView::callGod()
{
    const auto number = playOrderViewModel_ ? playOrderViewModel_->contact.value_or("") : "";
    // The link is built from the digits this check returns, not from the raw contact text. Without
    // a result the method stops before opening anything, and the log message leaves the contact
    // out.
    const auto digits = dialableDigits(number);
    if (!digits) {
        KVR_LOGW("the god's contact is no phone number: nothing dialled");
        return;
    }
    KvrOutsideLink::open("tel://" + *digits);
}

void ContactGodView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const auto size = bounds().size;
    avatarImageView_->setFrame({{15, 12}, {kContactAvatarSide, kContactAvatarSide}});
    const double textLeft = avatarImageView_->frame().maxX() + 10;
    const auto nameSize = nickNameLabel_->sizeThatFits({0, 0});
    nickNameLabel_->setFrame({{textLeft, 17}, nameSize});
    const auto ageSize = ageLabel_->sizeThatFits({0, 0});
    // The age line starts after the name and shares its vertical centre, so the name's frame has
    // to be set first.
    ageLabel_->setFrame({{nickNameLabel_->frame().maxX() + 10, nickNameLabel_->center().y - ageSize.height / 2}, ageSize});
    const double signatureHeight = signatureLabel_->sizeThatFits({0, 0}).height;
    signatureLabel_->setFrame({{textLeft, avatarImageView_->center().y + 10 - signatureHeight / 2},
                               {std::max(0.0, size.width - 28 - textLeft), signatureHeight}});
    detailImageView_->setFrame({{size.width - 12 - 8, 30}, {8, 13}});
    sepLine1_->setFrame({{0, avatarImageView_->frame().maxY() + 12}, {size.width, 0.5}});
    timeLabel_->setFrame({{15, sepLine1_->frame().maxY() + 11}, {kContactLineWidth, kContactLineHeight}});
    addressLabel_->setFrame({{15, timeLabel_->frame().maxY() + 5}, {kContactLineWidth, kContactLineHeight}});
    moneyLabel_->setFrame({{15, addressLabel_->frame().maxY() + 5}, {kContactLineWidth, kContactLineHeight}});
    // This rule is measured from the bottom, unlike the lines above it. At a height of 215 it sits
    // at 165.5, 10 pt below the fee line, which ends at 155.5. At 190 it sits at 140.5, 10 pt
    // below the address, so the free height only works with the fee hidden.
    sepLine2_->setFrame({{0, size.height - kContactButtonHeight - 0.5}, {size.width, 0.5}});
    callBtn_->setFrame({{0, size.height - kContactButtonHeight}, {133, kContactButtonHeight}});
    chatBtn_->setFrame({{133, size.height - kContactButtonHeight}, {std::max(0.0, size.width - 133), kContactButtonHeight}});
    // Icon and caption are subviews of the chat button, so their frames use its coordinates and
    // need its new width. For a view 375 pt wide the button gets 242 and the icon starts at (242 -
    // 23) / 2 = 109.5.
    chatImageView_->setFrame({{(chatBtn_->bounds().width() - 23) / 2, 6}, {23, 22}});
    chatLabel_->setFrame({{(chatBtn_->bounds().width() - 100) / 2, chatImageView_->frame().maxY() + 2}, {100, 16}});
}

} // namespace kvr
