// The chat screen's answers to taps in the message list (pictures, places, links, user cards, red
// envelopes, avatars), the card offer and the voice-recording hooks.
#include "ViewControllers/MessageViewController/MessageViewController.h"

#include "KvrNestUtility.h"
#include "KvrOutsideLink.h"
#include "MySelfSingleton.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "Vender/Category/UIKit/UIView/DEVidi+DerIdoZadov.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionMsgConverter.h"
#include "Vender/KvrPopoverViewController/KvrCashGivePopoverView.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "foundation/Log.h"
#include "media/AudioPlayer.h"
#include "services/im/ChatClient.h"
#include "ui/Application.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include <filesystem>
#include <regex>

namespace kvr {
namespace {

constexpr double kCashGiveRefusedSeconds = 0.5;
constexpr double kRecordFailedSeconds = 2;
constexpr double kRecordTooShortSeconds = 0.2;
constexpr const char* kChatToastPosition = "center";

/// The attachment data of a custom message, or none.
const nlohmann::json* attachmentData(const ZazKitEvent& event)
{
    // Each step may be missing: the model, the message, or an attachment of the data kind. The
    // returned pointer is borrowed from the attachment and owns nothing, so callers use it at
    // once, while the event is alive.
    const auto& message = event.messageModel ? event.messageModel->message() : nullptr;
    const auto attachment = message ? std::dynamic_pointer_cast<ZIZEDataAttachment>(message->attachment()) : nullptr;
    // Data that is not a JSON object counts as none, so callers can look up keys without testing
    // the type again.
    return attachment && attachment->ext.is_object() ? &attachment->ext : nullptr;
}

/// Whether the text begins with a scheme of its own ("tel:", "javascript:").
bool hasOwnScheme(const std::string& text)
{
    // The pattern is compiled once and kept. It allows no dot before the colon, so "tel:123"
    // matches while a host with a port such as "a.com:8080" does not.
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+-]*:");
    return std::regex_search(text, scheme);
}

/// The card of `user`: the seven "share_*" keys, a missing value leaving its key out.
std::shared_ptr<KvrUserCardAttachment> userCardOf(const User& user)
{
    auto card = std::make_shared<KvrUserCardAttachment>();
    // The table points at the user's own fields instead of copying them, so it must not outlive
    // `user`. A field that is set but empty is still written; only an unset one is left out.
    const std::pair<const char*, const std::optional<std::string>*> texts[] = {
        {"share_usertoken", &user.user_token}, {"share_avatar", &user.avatar}, {"share_nickname", &user.nickname},
        {"share_gender", &user.gender},        {"share_age", &user.age},       {"share_godicons", &user.is_god},
    };
    for (const auto& [key, value] : texts) {
        if (*value)
            card->ext[key] = **value;
    }
    // The icons stand outside the table because they are tested for being empty, not for being
    // unset.
    if (!user.god_icons.empty())
        card->ext["share_categoryicons"] = user.god_icons;
    return card;
}

} // namespace

// Sorts a tap by its event name and hands it to the matching method. A content tap acts only on
// pictures and places, and an event with an unmatched name is dropped without a log line.
void MessageViewController::onTapCell(const ZazKitEvent& event)
{
    const auto& message = event.messageModel ? event.messageModel->message() : nullptr;
    if (event.eventName == kZazKitEventNameTapContent && message) {
        if (message->messageType == svc::im::MessageType::Image) {
            // The tapped view is stored before showImage runs, because showImage passes it on to
            // the photo browser.
            placeHoldImageView_ = event.imageView;
            showImage(message);
        } else if (message->messageType == svc::im::MessageType::Location) {
            showLocation(message);
        }
    } else if (event.eventName == kZazKitEventNameTapLabelLink) {
        showLinkAction(event.data);
    } else if (event.eventName == kKvrUserCardTap) {
        // Missing data and a missing token both end here with nothing opened. A token that is
        // present but empty gets through and is stopped in chatMingpianTap.
        const auto* data = attachmentData(event);
        if (const auto token = data ? KvrModelMapper::textForKey(*data, "share_usertoken") : std::nullopt)
            chatMingpianTap(*token);
    } else if (event.eventName == kKvrRedEnvelopeTap) {
        if (const auto* data = attachmentData(event))
            fetchCashGiveInfo(event.messageModel, *data);
    }
}

void MessageViewController::onTapAvatar(const std::string& userId) { pushFromChat(std::make_shared<UserProfileDetailViewController>(userId)); }

void MessageViewController::showLinkAction(const std::any& data)
{
    // The pointer form of any_cast gives null for another type, where the value form would throw,
    // so an unexpected payload is ignored.
    const auto* text = std::any_cast<std::string>(&data);
    if (!text)
        return;
    // A text with a scheme of its own goes as it is, so that only web pages and dialable numbers
    // leave the app (anything else is refused with a log line); a bare address becomes a web page.
    const bool keepsItsScheme = text->rfind("http", 0) == 0 || hasOwnScheme(*text);
    KvrOutsideLink::open(keepsItsScheme ? *text : "http://" + *text);
}

void MessageViewController::chatMingpianTap(const std::string& userToken)
{
    if (!userToken.empty())
        pushFromChat(std::make_shared<UserProfileDetailViewController>(userToken));
}

// The card offer ------------------------------------------------------------------------------------

void MessageViewController::showShareFriend(const std::shared_ptr<User>& user)
{
    // The confirm block below dereferences the user, so an empty one is turned away before the
    // alert is built.
    if (!user)
        return;
    const auto question = wrapper::replaceAll("发送 %@ 的名片到当前聊天?", "%@", user->nickname.value_or(""));
    // The delegate is left empty because the answer comes through the block given to
    // showAlertViewWithBlock.
    auto alert = std::make_shared<ui::AlertView>("", question, std::weak_ptr<ui::AlertViewDelegate>(), localizedString("Cancel"),
                                                 std::vector<std::string>{localizedString("Confirm")});
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    // Index 1 is the confirm button, the first one after cancel; any other index sends nothing.
    // The block shares ownership of the user, so the card can still be built after the chooser has
    // gone, but it holds the chat only weakly.
    blockalert::showAlertViewWithBlock(*alert, [weak, user](long index) {
        const auto self = weak.lock();
        if (self && index == 1)
            self->sendMessage(ZIZESessionMsgConverter::msgWithUserCard(userCardOf(*user)));
    });
}

// Pictures and places -------------------------------------------------------------------------------

void MessageViewController::loadHistoryImageMessage()
{
    const auto* conversations = conversationManager();
    if (!conversations)
        return;
    svc::im::MessageSearchOption option;
    // With newest first, the limit keeps the latest pictures and drops the oldest ones. The order
    // is turned round again in the callback.
    option.limit = kHistoryPictureLimit;
    option.messageTypes = {svc::im::MessageType::Image};
    option.newestFirst = true;
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    // The search answers later. If it fails, the list simply keeps the pictures gathered since the
    // screen opened.
    conversations->searchMessages(session(), option, [weak](const std::optional<svc::im::Error>& error, const std::vector<svc::im::MessagePtr>& found) {
        const auto self = weak.lock();
        if (!self || error)
            return;
        // The browser pages through the pictures in the chat's own order, oldest first; pictures
        // sent or received since the screen opened were appended already and stay after these.
        std::vector<std::string> history;
        // Walking backwards restores the chat's order: found pictures c, b, a give a, b, c, and
        // with d already in the list the result is a, b, c, d. Empty entries and messages of
        // another kind are skipped.
        for (auto message = found.rbegin(); message != found.rend(); ++message) {
            if (const auto* image = *message ? dynamic_cast<const svc::im::ImageObject*>((*message)->messageObject.get()) : nullptr)
                history.push_back(image->url);
        }
        auto& photos = self->showPhotos();
        // Inserting at the front moves the existing entries back. Positions are therefore not
        // remembered anywhere here; fetchShowPhotosIndex looks them up by address at each tap.
        photos.insert(photos.begin(), history.begin(), history.end());
    });
}

// Gives the first entry with the same address, so a picture listed twice opens at its earlier
// place. A picture not in the list, a message without one and an empty list all give 0.
size_t MessageViewController::fetchShowPhotosIndex(const svc::im::Message& message)
{
    const auto* image = dynamic_cast<const svc::im::ImageObject*>(message.messageObject.get());
    const auto& photos = showPhotos();
    const auto found = image ? std::find(photos.begin(), photos.end(), image->url) : photos.end();
    return found == photos.end() ? 0 : static_cast<size_t>(found - photos.begin());
}

void MessageViewController::showImage(const svc::im::MessagePtr& message)
{
    const auto* image = dynamic_cast<const svc::im::ImageObject*>(message->messageObject.get());
    if (!image)
        return;
    std::error_code error;
    // The error code overload does not throw. If the path cannot be checked it returns false, and
    // the thumbnail is then treated as absent and fetched again.
    if (!image->thumbPath.empty() && !image->thumbUrl.empty() && !std::filesystem::exists(image->thumbPath, error)) {
        const std::weak_ptr<MessageViewController> weak = sharedChat();
        // The download runs beside the browser, which opens without waiting for it. When the file
        // arrives, only the message's cell is refreshed, and a failed download leaves the cell as
        // it was.
        svc::im::ChatClient::sharedClient().resourceManager().download(
            image->thumbUrl, image->thumbPath, nullptr, [weak, message](const std::optional<svc::im::Error>& failed) {
                if (const auto self = weak.lock(); self && !failed)
                    self->uiUpdateMessage(message);
            });
    }
    // The addresses are wrapped one by one in the type the browser takes, in unchanged order, so
    // the index from fetchShowPhotosIndex fits this copy too.
    const std::vector<std::any> photos(showPhotos().begin(), showPhotos().end());
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray(photos, fetchShowPhotosIndex(*message), *this, placeHoldImageView_);
}

void MessageViewController::showLocation(const svc::im::MessagePtr& message)
{
    const auto* location = dynamic_cast<const svc::im::LocationObject*>(message->messageObject.get());
    if (!location)
        return;
    const ZIZELocationPoint point(*location);
    pushFromChat(std::make_shared<SimpleMapViewController>(SimpleMapTypeLocation, point.title, point.coordinate));
}

// Red envelopes -------------------------------------------------------------------------------------

void MessageViewController::fetchCashGiveInfo(const std::shared_ptr<ZazMessageModel>& model, const nlohmann::json& ext)
{
    // The id is checked before the hud goes up, so a message without one leaves no hud behind.
    const auto envelopeId = KvrModelMapper::textForKey(ext, "envelopeId");
    if (!envelopeId)
        return;
    // Both callbacks below hide this hud, the failure one included. A new way out of the request
    // must do the same, or the chat stays covered.
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    std::make_shared<GetCashGiveDetailRequest>(MySelfSingleton::sharedInstance().token(), envelopeId)
        ->start(
            [weak, model](const std::shared_ptr<net::Request>& done) {
                const auto self = weak.lock();
                if (!self)
                    return;
                // The waiting hud is removed before a refusal text is shown. In the reverse order,
                // the hide call could take the text away with it.
                KvrNestUtility::hideHudInView(self->view().get());
                const auto reply = KvrResult::of(*done);
                // A refusal shows the server's text. A success whose details cannot be mapped to a
                // model opens nothing; the hud just disappears.
                if (!reply.succeeded()) {
                    KvrNestUtility::showTextHudInView(self->view().get(), true, reply.msg, kCashGiveRefusedSeconds);
                } else if (const auto cash = KvrModelMapper::modelFromJson<CashGive>(reply.result)) {
                    self->showDaShangView(model, cash);
                }
            },
            [weak](const std::shared_ptr<net::Request>& done) {
                if (const auto self = weak.lock())
                    KvrNestUtility::hideHudInView(self->view().get());
                KVR_LOGW("the red envelope's details did not come: {}", done->responseString());
            });
}

void MessageViewController::showDaShangView(const std::shared_ptr<ZazMessageModel>& model, const std::shared_ptr<CashGive>& cash)
{
    // The keyboard is put away first, because the popover is laid over the entire window and not
    // inside the chat's view.
    view()->endEditing(true);
    const auto window = ui::Application::shared().keyWindow();
    if (!window)
        return;
    KvrCashGivePopoverView::initWithFrame(ui::Screen::main().bounds(), KvrCashGivePopoverView::kRedEnvelopeType, CashGiveInfo{model, cash})
        ->showInView(window);
}

// Voice recordings ----------------------------------------------------------------------------------

void MessageViewController::showChatToast(const std::string& text, double seconds)
{
    // All toasts of the chat pass through here and so share one position, the note about an unsent
    // movie included.
    deridozadov::qimkit_makeToast(*view(), text, seconds, kChatToastPosition);
}

void MessageViewController::onRecordFailed(const std::optional<svc::im::Error>& /*error*/) { showChatToast("录音失败", kRecordFailedSeconds); }

bool MessageViewController::recordFileCanBeSend(const std::string& filePath)
{
    // A file that cannot be opened counts as zero seconds long. The comparison is strict, so a
    // recording of exactly the shortest length is refused.
    const auto recording = media::AudioPlayer::initWithContentsOfFile(filePath);
    return (recording ? recording->duration() : 0) > kShortestRecordingSeconds;
}

void MessageViewController::showRecordFileNotSendReason()
{
    showChatToast("录音时间太短", kRecordTooShortSeconds);
}

} // namespace kvr
