/*
 * Shows one chat message as a table row: a content bubble with the avatar, sender name, retry
 * button, progress spinner, unplayed-audio dot and read mark around it. Data comes in through
 * refreshData(), which fills the parts and decides which marks are hidden; layoutSubviews() later
 * places them around the bubble from those flags and the model's margins. Taps and long presses go
 * out through the weakly held messageDelegate and are dropped when it is gone. The parts are made
 * once, in the constructor, but the bubble waits for the first message because its class depends
 * on the model.
 */
#include "ZazMessageCell.h"

#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionAudioContentView.h"
#include "Vender/CloudMessage/ZazKit/ZazDefaultValueMaker.h"

#include "services/im/ChatClient.h"

namespace kvr {
namespace {

constexpr double kMessageCellAvatarSize = 42;
constexpr double kMessageCellMarkSize = 20;
constexpr double kMessageCellBubbleToAvatar = 5;
constexpr double kMessageCellDotGap = 10;
constexpr double kMessageCellReadMarkGap = 2;
constexpr const char* kMessageIsReadKey = "message_isread";
constexpr const char* kMessageIsArriveKey = "message_isarrive";

bool isAudio(const svc::im::Message& message) { return message.messageType == svc::im::MessageType::Audio; }

} // namespace

// The style argument is ignored: the cell is always built with the default style and draws its own
// parts.
ZazMessageCell::ZazMessageCell(ui::TableViewCellStyle /*style*/, std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setBackgroundColor(ui::Color::clearColor());
    makeComponents();
    longPress_ = std::make_shared<ui::LongPressGestureRecognizer>([this](ui::GestureRecognizer& recognizer) { longPressCell(recognizer); });
    addGestureRecognizer(longPress_);
}

// The recognizer's handler holds a bare pointer to this cell, so it is detached before the cell
// goes away.
ZazMessageCell::~ZazMessageCell() { removeGestureRecognizer(longPress_.get()); }

void ZazMessageCell::makeComponents()
{
    retryButton_ = std::make_shared<ui::Button>(ui::Rect{0, 0, kMessageCellMarkSize, kMessageCellMarkSize});
    retryButton_->setImage(ui::Image::named("messageSendFail"), ui::ControlState::Normal);
    retryButton_->setImage(ui::Image::named("messageSendFail"), ui::ControlState::Highlighted);
    retryButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { onRetry(); });

    audioPlayedIcon_ = ZazBadgeView::viewWithBadgeTip("");

    traningActivityIndicator_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
    traningActivityIndicator_->setFrame({0, 0, kMessageCellMarkSize, kMessageCellMarkSize});

    headImageView_ = std::make_shared<ZazAvatarImageView>();
    headImageView_->setFrame({0, 0, 40, 40});
    headImageView_->setUserInteractionEnabled(true);
    headImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { onTapAvatar(); }));
    headImageView_->addGestureRecognizer(std::make_shared<ui::LongPressGestureRecognizer>(
        [this](ui::GestureRecognizer& recognizer) { headImageLongPressed(recognizer); }));

    nameLabel_ = std::make_shared<ui::Label>();
    nameLabel_->setBackgroundColor(ui::Color::clearColor());
    nameLabel_->setFont(ui::Font::systemFont(13));
    nameLabel_->setTextColor(ui::Color::white(1.0 / 3));
    nameLabel_->setHidden(true);

    readLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 0, 25, 13});
    readLabel_->setText(localizedString(kMessageIsReadKey));
    readLabel_->setCornerRadius(2);
    readLabel_->setClipsToBounds(true);
    readLabel_->setTextAlignment(ui::TextAlignment::Center);
    readLabel_->setFont(ui::Font::systemFont(10));
    readLabel_->setTextColor(ui::Color::whiteColor());
    // Labels let touches through to the controls beside them (the retry button).
    readLabel_->setUserInteractionEnabled(false);
    nameLabel_->setUserInteractionEnabled(false);

    // The order here is the stacking order. The bubble and custom views are added later and so lie
    // in front of these parts, which is why layout raises the retry button again.
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             retryButton_, audioPlayedIcon_, traningActivityIndicator_, headImageView_, nameLabel_, readLabel_})
        contentView()->addSubview(part);
}

void ZazMessageCell::refreshData(const std::shared_ptr<ZazMessageModel>& model)
{
    // The model is stored even when it has no message. In that case nothing is refreshed and
    // layoutSubviews() returns early, so the parts stay as they last were.
    model_ = model;
    if (model_ && model_->message())
        refresh();
}

// Asks the model's own layout configuration first, then the default one. A missing configuration,
// no value and an empty name all lead to the default; the result may still be empty if that has no
// answer either.
std::string ZazMessageCell::contentViewClassName(ZazMessageModel& model)
{
    std::string className;
    if (model.layoutConfig())
        className = model.layoutConfig()->cellContent(model).value_or("");
    if (className.empty())
        className = ZazDefaultValueMaker::sharedMaker().cellLayoutDefaultConfig()->cellContent(model).value_or("");
    return className;
}

void ZazMessageCell::makeBubbleView()
{
    // An unknown or failing class gives the unknown-kind view.
    bubbleView_ = ZazSessionMessageContentView::makeContentView(contentViewClassName(*model_));
    // shared_from_this() needs the cell to be owned by a shared_ptr already, so this cannot run
    // from the constructor. The cast gives null if the cell does not implement the delegate
    // interface.
    bubbleView_->delegate = std::dynamic_pointer_cast<ZazMessageContentViewDelegate>(shared_from_this());
    if (isAudio(*model_->message()))
        if (auto* audio = dynamic_cast<ZazSessionAudioContentView*>(bubbleView_.get()))
            audio->audioUIDelegate = std::dynamic_pointer_cast<ZazPlayAudioUIDelegate>(shared_from_this());
    contentView()->addSubview(bubbleView_);
}

void ZazMessageCell::refreshCustomViews()
{
    for (const auto& view : customViews_)
        view->removeFromSuperview();
    if (model_->layoutConfig())
        if (auto views = model_->layoutConfig()->customViews(*model_))
            customViews_ = std::move(*views);
    for (const auto& view : customViews_)
        contentView()->addSubview(view);
}

void ZazMessageCell::refresh()
{
    // The bubble is built once and kept for every later model, so a reused cell must only be given
    // models whose content view class matches the first one.
    if (!bubbleView_)
        makeBubbleView();
    refreshCustomViews();
    const auto& message = *model_->message();
    if (model_->shouldShowAvatar())
        headImageView_->setAvatarByMessage(message);
    if (model_->shouldShowNickName()) {
        // The name is taken only from a string under "name" in an object. Anything else sets an
        // empty text, so a reused cell does not go on showing the previous sender.
        const auto name = message.remoteExt.is_object() ? message.remoteExt.find("name") : message.remoteExt.end();
        nameLabel_->setText(name != message.remoteExt.end() && name->is_string() ? name->get<std::string>() : std::string());
    }
    nameLabel_->setHidden(!model_->shouldShowNickName());
    // The bubble and the marks are brought up to date before layout is requested, because layout
    // reads the bubble's size and the marks' hidden flags.
    bubbleView_->refresh(model_);
    bubbleView_->setNeedsLayout();
    refreshMarks();
    setNeedsLayout();
}

void ZazMessageCell::refreshMarks()
{
    using svc::im::AttachmentDownloadState;
    using svc::im::DeliveryState;
    const auto& message = *model_->message();
    const bool received = !message.isOutgoingMsg;
    // A received message is judged by its attachment's download, an outgoing one by its delivery.
    // The same split decides below whether the retry button shows.
    const bool underWay = received ? message.attachmentDownloadState == AttachmentDownloadState::Downloading
                                   : message.deliveryState == DeliveryState::Delivering;
    if (underWay)
        traningActivityIndicator_->startAnimating();
    else
        traningActivityIndicator_->stopAnimating();
    traningActivityIndicator_->setHidden(!underWay);

    const bool failed = received ? message.attachmentDownloadState == AttachmentDownloadState::Failed
                                 : message.deliveryState == DeliveryState::Failed;
    retryButton_->setHidden(!failed);
    audioPlayedIcon_->setHidden(!showsUnplayedDot());

    // A message still under way or failed has reached no one: it gets no delivered mark.
    const bool reachedPeer = message.deliveryState == DeliveryState::Delivered || message.isRemoteRead;
    // The mark is for outgoing one-to-one messages only. A message read by the peer counts as
    // having reached them whatever its delivery state says.
    const bool showsReadMark = message.session.sessionType == svc::im::SessionType::P2P && message.isOutgoingMsg && reachedPeer;
    readLabel_->setHidden(!showsReadMark);
    if (!showsReadMark)
        return;
    if (message.isRemoteRead) {
        readLabel_->setText(localizedString(kMessageIsReadKey));
        readLabel_->setBackgroundColor(ui::Color{0.443, 0.773, 0.494, 1});
    } else {
        readLabel_->setText(localizedString(kMessageIsArriveKey));
        readLabel_->setBackgroundColor(ui::Color{0.961, 0.651, 0.137, 1});
    }
}

// True only for received audio that is fully downloaded and not yet played. The session
// configuration can switch the dot off; without a configuration or a value it stays on.
bool ZazMessageCell::showsUnplayedDot() const
{
    const auto& message = *model_->message();
    if (!isAudio(message) || message.isOutgoingMsg ||
        message.attachmentDownloadState != svc::im::AttachmentDownloadState::Downloaded || message.isPlayed)
        return false;
    const auto& config = model_->sessionConfig();
    return !(config && config->disableAudioPlayedStatusIcon().value_or(false));
}

void ZazMessageCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    if (!model_ || !model_->message() || !bubbleView_)
        return;
    const double width = bounds().width();
    const bool left = model_->shouldShowLeft();
    headImageView_->setHidden(!model_->shouldShowAvatar());
    // Measured from the right edge for own messages: width 375 and an avatar margin of 8 put the
    // avatar at 375 - 8 - 42 = 325.
    const double avatarX = left ? model_->avatarMargin() : width - model_->avatarMargin() - kMessageCellAvatarSize;
    headImageView_->setFrame({avatarX, 0, kMessageCellAvatarSize, kMessageCellAvatarSize});
    if (model_->shouldShowNickName()) {
        const double nickX = left ? model_->nickNameMargin()
                                  : width - model_->avatarMargin() - kMessageCellAvatarSize - model_->nickNameMargin();
        nameLabel_->setFrame({nickX, -3, 200, 20});
    }
    const auto bubbleInsets = model_->bubbleViewInsets();
    // Layout moves the bubble but keeps the size it already has. Continuing the example, an avatar
    // at 325 ends the bubble at 320, so a 200 wide bubble starts at 120. The marks below read the
    // bubble's frame, so it must be set before them.
    const auto bubbleSize = bubbleView_->bounds().size;
    const double bubbleRight = model_->shouldShowAvatar() ? avatarX - kMessageCellBubbleToAvatar : width;
    const double bubbleX = left ? bubbleInsets.left : bubbleRight - bubbleSize.width;
    bubbleView_->setFrame({bubbleX, bubbleInsets.top, bubbleSize.width, bubbleSize.height});

    if (!retryButton_->isHidden()) {
        placeBesideBubble(*retryButton_);
        // The bubble and the layout's own views came after it: the mark stays in front of them, so a
        // finger on it always reaches it.
        contentView()->bringSubviewToFront(retryButton_.get());
    }
    if (!audioPlayedIcon_->isHidden()) {
        const auto dot = audioPlayedIcon_->frame();
        const auto bubble = bubbleView_->frame();
        const double dotX = left ? bubble.maxX() + kMessageCellDotGap : bubble.x() - kMessageCellDotGap - dot.width();
        audioPlayedIcon_->setFrame({dotX, bubble.y(), dot.width(), dot.height()});
    }
    if (traningActivityIndicator_->isAnimating())
        placeBesideBubble(*traningActivityIndicator_);
    if (!readLabel_->isHidden()) {
        const auto mark = readLabel_->frame();
        const auto bubble = bubbleView_->frame();
        // Goes to the left of the bubble in every case, level with its top: a bubble at 120 and a
        // mark 25 wide give 120 - 2 - 25 = 93.
        readLabel_->setFrame({bubble.x() - kMessageCellReadMarkGap - mark.width(), bubble.y(), mark.width(), mark.height()});
    }
}

// Centres a control vertically on the bubble, on its free side. The gap is measured to the
// control's near edge, hence the half width: for a right-hand bubble at 120, a gap of 5 and a 20
// wide control, the centre is at 105. The bubble's frame must be final before this is called.
void ZazMessageCell::placeBesideBubble(ui::View& control)
{
    const bool left = model_->shouldShowLeft();
    const bool audio = isAudio(*model_->message());
    const double gap = audio ? (left ? kAudioGapLeft : kAudioGapRight) : (left ? kGapLeft : kGapRight);
    const auto bubble = bubbleView_->frame();
    const double halfWidth = control.frame().width() / 2;
    const double centreX = left ? bubble.maxX() + gap + halfWidth : bubble.x() - gap - halfWidth;
    control.setCenter({centreX, bubble.midY()});
}

void ZazMessageCell::onCatchEvent(const ZazKitEvent& event)
{
    if (const auto delegate = messageDelegate.lock())
        delegate->onTapCell(event);
}

void ZazMessageCell::startPlayingAudioUI()
{
    if (!model_ || !model_->message() || model_->message()->isPlayed)
        return;
    // The flag is set before the refresh, since showsUnplayedDot() reads it to hide the dot. It
    // also makes a second start of the same message return above, so the stored message is updated
    // once.
    model_->message()->isPlayed = true;
    svc::im::ChatClient::sharedClient().conversationManager().updateMessage(model_->message());
    refreshData(model_);
}

void ZazMessageCell::onRetry()
{
    if (const auto delegate = messageDelegate.lock(); delegate && model_)
        delegate->onRetryMessage(model_->message());
}

void ZazMessageCell::onTapAvatar()
{
    const auto delegate = messageDelegate.lock();
    // A tap is reported only when the message carries an extension object, although just the
    // sender's id is passed on.
    if (!delegate || !model_ || !model_->message() || !model_->message()->remoteExt.is_object())
        return;
    delegate->onTapAvatar(model_->message()->from);
}

void ZazMessageCell::headImageLongPressed(ui::GestureRecognizer& recognizer)
{
    // Only the start of the press counts, so one long press gives one report however many state
    // changes follow.
    if (recognizer.state() != ui::GestureRecognizer::State::Began)
        return;
    if (const auto delegate = messageDelegate.lock(); delegate && model_)
        delegate->onLongPressAvatar(model_->message());
}

void ZazMessageCell::longPressCell(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() != ui::GestureRecognizer::State::Began)
        return;
    // The bubble must exist as well, because it is handed to the delegate by reference along with
    // the message.
    if (const auto delegate = messageDelegate.lock(); delegate && model_ && bubbleView_)
        delegate->onLongPressCell(model_->message(), *bubbleView_);
}

} // namespace kvr
