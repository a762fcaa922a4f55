/*
 * Carries messages in both directions and posts their progress and outcome to the delegates.
 * sendMessage checks, completes and records a message, then dispatch puts it in sending_, where it
 * waits until finishSend takes it out; attachment fetches wait in fetching_ in the same way. The
 * report and finish methods ignore an id that is not waiting. Delegate calls are posted last,
 * after the state has changed, and share ownership of the delegate list, so a posted call can
 * outlive the manager.
 */
#include "services/im/ChatManager.h"

#include "services/common/Post.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <chrono>
#include <cmath>
#include <random>

namespace svc::im {
namespace {

/// Whether the message carries a file the service keeps apart from it.
bool carriesFile(const Message& message)
{
    switch (message.messageType) {
    case MessageType::Image:
    case MessageType::Audio:
    case MessageType::Video:
    case MessageType::File:
        // The type alone is not enough: a file message without its object has nothing to fetch.
        return message.messageObject != nullptr;
    default:
        return false;
    }
}

/// A progress report held to 0-1 (0 for a value that is not a number).
float clampedProgress(float progress) { return std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f; }

/// The longer side of a sent picture's thumbnail, in pixels.
constexpr double kPictureThumbnailSide = 320;
/// The JPEG quality of a picture whose sender left the choice to the client.
constexpr double kDefaultPictureQuality = 0.8;

/// `image` scaled down to fit kPictureThumbnailSide; nothing for an empty image.
ui::ImagePtr pictureThumbnail(const ui::Image& image)
{
    const auto pixels = image.pixelSize();
    const auto surface = image.surface();
    if (pixels.width < 1 || pixels.height < 1 || !surface)
        return nullptr;
    // The cap of 1 keeps small pictures from being enlarged. A 1600x800 picture gets factor 0.2
    // and becomes 320x160, while 100x50 stays as it is. The lower bound of 1 saves very narrow
    // pictures: 3200x2 would otherwise round to a height of 0.
    const double factor = std::min(1.0, kPictureThumbnailSide / std::max(pixels.width, pixels.height));
    const ui::Size size{std::max(1.0, std::round(pixels.width * factor)), std::max(1.0, std::round(pixels.height * factor))};
    return ui::Image::draw(size, 1, [&](cairo_t* cairo) {
        // Each axis is scaled from the rounded size, so the picture fills the thumbnail to its
        // edges.
        cairo_scale(cairo, size.width / pixels.width, size.height / pixels.height);
        cairo_set_source_surface(cairo, surface.get(), 0, 0);
        cairo_paint(cairo);
    });
}

/// An outgoing picture handed over as pixels is kept as files, named by its message: the picture
/// at the sender's quality and a thumbnail beside it. The message then carries their paths and the
/// picture's size, so it draws, and outlives the program, like any other picture message.
std::optional<Error> keepOutgoingPicture(ImageObject& picture, const std::string& messageId)
{
    // A picture that already has a path is left alone, so sending it again does not write its
    // files again.
    if (!picture.image || !picture.path.empty())
        return std::nullopt;
    const auto folder = ns::DataRoot::privateFolder() / "im" / "pictures";
    const auto original = folder / (messageId + ".jpg");
    const auto thumbnail = folder / (messageId + "_thumb.jpg");
    // Zero, a negative value or NaN fails the comparison and takes the default quality.
    const auto bytes = picture.image->jpegData(picture.compressQuality > 0 ? picture.compressQuality : kDefaultPictureQuality);
    const auto small = pictureThumbnail(*picture.image);
    const auto smallBytes = small ? small->jpegData(kDefaultPictureQuality) : std::string();
    std::error_code error;
    // The error code is there to avoid an exception; the two writes below decide whether the
    // picture was kept.
    std::filesystem::create_directories(folder, error);
    if (bytes.empty() || smallBytes.empty() || !ns::Files::writeAtomically(original, bytes) ||
        !ns::Files::writeAtomically(thumbnail, smallBytes))
        return Error{errors::kInvalidArgument, "the picture cannot be kept"};
    // Set once both files are written. After a failure the path is still empty, so another send
    // tries again.
    picture.path = original.string();
    picture.thumbPath = thumbnail.string();
    picture.displayName = original.filename().string();
    picture.size = picture.image->size();
    return std::nullopt;
}

std::vector<MessagePtr>::iterator findById(std::vector<MessagePtr>& messages, const std::string& messageId)
{
    return std::find_if(messages.begin(), messages.end(),
                        [&](const MessagePtr& message) { return message->messageId == messageId; });
}

} // namespace

// Two 64-bit draws give 16 hex digits each, 32 in all, taken from the lowest four bits upwards.
// Each thread has its own generator, so calls from several threads share no state.
std::string newMessageId()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int half = 0; half < 2; ++half) {
        auto bits = generator();
        for (int digit = 0; digit < 16; ++digit, bits >>= 4)
            id += kHex[bits & 0x0F];
    }
    return id;
}

// Seconds since 1970 with a fraction. It follows the system clock, so it can step backwards when
// that clock is set.
double wallClockNow()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<Error> ChatManager::sendMessage(const MessagePtr& message, const Session& session)
{
    if (!message || session.sessionId.empty())
        return Error{errors::kInvalidArgument, "no message or no session"};
    if (!context_.store)
        return Error{errors::kNotLoggedIn, "not logged in"};
    if (message->messageType == MessageType::Custom) {
        auto* custom = dynamic_cast<CustomObject*>(message->messageObject.get());
        // The upload has to come before encode, so that the address given to the attachment can be
        // part of the encoded content.
        if (custom && custom->attachment && custom->attachment->attachmentNeedsUpload()) {
            if (const auto error = upload(*custom->attachment))
                return error;
        }
        // A missing object or attachment also ends up without content and returns below, which is
        // why custom can be used unchecked afterwards.
        const auto content = custom && custom->attachment ? custom->attachment->encode() : std::nullopt;
        if (!content)
            return Error{errors::kInvalidArgument, "the attachment has no content"};
        custom->content = *content;
    }
    // Made before the picture is kept, because its files are named by this id. Each call gives a
    // new id, even for a message object sent before.
    message->messageId = newMessageId();
    if (auto* picture = dynamic_cast<ImageObject*>(message->messageObject.get())) {
        if (const auto error = keepOutgoingPicture(*picture, message->messageId))
            return error;
    }
    message->session = session;
    message->from = context_.account;
    message->isOutgoingMsg = true;
    message->timestamp = wallClockNow();
    // The session, sender and time must be set by now, as this is what gets recorded. It comes
    // before dispatch, which updates the delivery state in the store by message id.
    conversations_.record(message, false);
    dispatch(message);
    return std::nullopt;
}

std::optional<Error> ChatManager::upload(CustomAttachment& attachment)
{
    const std::filesystem::path path = attachment.attachmentPathForUploading();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return Error{errors::kInvalidArgument, "the attachment's file cannot be read"};
    // The fresh id in the address keeps two files with the same name apart.
    const auto url = std::string(kUploadedFilesUrl) + newMessageId() + "/" + path.filename().string();
    uploads_.push_back({path, url});
    attachment.updateAttachmentURL(url);
    return std::nullopt;
}

// Takes the message back to dispatch with its old id, time and stored entry. Since dispatch
// replaces the Failed state, a second call while the message is under way is refused.
std::optional<Error> ChatManager::resendMessage(const MessagePtr& message)
{
    if (!message || !message->isOutgoingMsg || message->deliveryState != DeliveryState::Failed)
        return Error{errors::kInvalidArgument, "only a failed outgoing message is sent again"};
    if (!context_.store)
        return Error{errors::kNotLoggedIn, "not logged in"};
    dispatch(message);
    return std::nullopt;
}

// Needs an open store; both callers check for one first.
void ChatManager::dispatch(const MessagePtr& message)
{
    message->deliveryState = DeliveryState::Delivering;
    context_.store->updateDelivery(message->messageId, message->deliveryState);
    // One entry per id, so a single finishSend settles the message.
    if (findSending(message->messageId) == sending_.end())
        sending_.push_back(message);
    // The message is shared, not copied, so a delegate sees its state at the time of the call,
    // which may already be past Delivering.
    postToEach(delegates_, [message](ChatManagerDelegate& delegate) { delegate.willSendMessage(message); });
}

std::vector<MessagePtr>::iterator ChatManager::findSending(const std::string& messageId)
{
    return findById(sending_, messageId);
}

void ChatManager::reportProgress(const std::string& messageId, float progress)
{
    const auto found = findSending(messageId);
    if (found == sending_.end())
        return;
    progress = clampedProgress(progress);
    // Not erased by finishSend, so messageTransportProgress still answers once the send has ended.
    progress_[messageId] = progress;
    // Copies the pointer out of the list, as the iterator may no longer be valid when the task
    // runs.
    postToEach(delegates_, [message = *found, progress](ChatManagerDelegate& delegate) {
        delegate.sendMessageProgress(message, progress);
    });
}

float ChatManager::messageTransportProgress(const Message& message) const
{
    const auto found = progress_.find(message.messageId);
    return found == progress_.end() ? 0 : found->second;
}

// Removing the message first makes a repeated answer for the same id do nothing. A failed message
// leaves sending_ too, and resendMessage puts it back.
void ChatManager::finishSend(const std::string& messageId, const std::optional<Error>& error)
{
    const auto found = findSending(messageId);
    if (found == sending_.end())
        return;
    // Copied before the erase, which would otherwise drop the list's pointer and leave the
    // iterator invalid.
    const auto message = *found;
    sending_.erase(found);
    message->deliveryState = error ? DeliveryState::Failed : DeliveryState::Delivered;
    // The account may have been closed while the message was under way; the delegates are told all
    // the same.
    if (context_.store)
        context_.store->updateDelivery(messageId, message->deliveryState);
    postToEach(delegates_, [message, error](ChatManagerDelegate& delegate) { delegate.didSendMessage(message, error); });
}

std::optional<Error> ChatManager::fetchMessageAttachment(const MessagePtr& message)
{
    if (!message || message->isOutgoingMsg || !carriesFile(*message))
        return Error{errors::kInvalidArgument, "the message has no attachment to fetch"};
    // Asks for loggedIn as well as a store, whereas sendMessage is content with an open store.
    if (!context_.store || !context_.loggedIn)
        return Error{errors::kNotLoggedIn, "not logged in"};
    message->attachmentDownloadState = AttachmentDownloadState::Downloading;
    context_.store->updateLocalState(*message);
    // A repeated request for the same id swaps in the newer object, so progress and completion are
    // reported on the one the caller holds now.
    const auto known = findById(fetching_, message->messageId);
    if (known == fetching_.end())
        fetching_.push_back(message);
    else
        *known = message;
    return std::nullopt;
}

void ChatManager::reportFetchProgress(const std::string& messageId, float progress)
{
    const auto found = findById(fetching_, messageId);
    if (found == fetching_.end())
        return;
    // Passed on but not kept, so messageTransportProgress does not cover fetches.
    postToEach(delegates_, [message = *found, progress = clampedProgress(progress)](ChatManagerDelegate& delegate) {
        delegate.fetchMessageAttachmentProgress(message, progress);
    });
}

void ChatManager::finishFetch(const std::string& messageId, const std::optional<Error>& error)
{
    const auto found = findById(fetching_, messageId);
    if (found == fetching_.end())
        return;
    const auto message = *found;
    fetching_.erase(found);
    // Failed is no dead end: fetchMessageAttachment does not look at the old state and can be
    // called again.
    message->attachmentDownloadState = error ? AttachmentDownloadState::Failed : AttachmentDownloadState::Downloaded;
    if (context_.store)
        context_.store->updateLocalState(*message);
    postToEach(delegates_, [message, error](ChatManagerDelegate& delegate) {
        delegate.fetchMessageAttachmentCompleted(message, error);
    });
}

std::optional<Error> ChatManager::sendMessageReceipt(const MessagePtr& message)
{
    if (!message || message->isOutgoingMsg || message->session.sessionType != SessionType::P2P)
        return Error{errors::kInvalidArgument, "receipts go for incoming person-to-person messages"};
    if (!context_.store || !context_.loggedIn)
        return Error{errors::kNotLoggedIn, "not logged in"};
    receipts_.push_back({message->session, message->messageId});
    return std::nullopt;
}

void ChatManager::receiveReceipt(const MessageReceipt& receipt)
{
    postToEach(delegates_, [receipt](ChatManagerDelegate& delegate) { delegate.onRecvMessageReceipt(receipt); });
}

void ChatManager::receive(const std::vector<MessagePtr>& messages)
{
    // Checked before any message is touched, so a dropped batch is left unchanged.
    if (!context_.store || !context_.loggedIn) {
        KVR_LOGW("{} IM messages dropped: not logged in", messages.size());
        return;
    }
    // A message the store holds already (the service delivering a batch again) is neither counted,
    // shown nor announced a second time.
    std::vector<MessagePtr> fresh;
    for (const auto& message : messages) {
        // Gaps are filled in before recording. A message that came without an id gets a new one,
        // so it cannot be recognised as a repeat.
        if (message->messageId.empty())
            message->messageId = newMessageId();
        if (message->timestamp == 0)
            message->timestamp = wallClockNow();
        message->isOutgoingMsg = false;
        message->deliveryState = DeliveryState::Delivered;
        if (conversations_.record(message, true))
            fresh.push_back(message);
    }
    // With five messages delivered and two already held, fresh has three and the log says two.
    if (fresh.size() < messages.size())
        KVR_LOGI("{} IM messages already held were delivered again", messages.size() - fresh.size());
    if (fresh.empty())
        return;
    // One call carries the whole batch, in the order it arrived.
    postToEach(delegates_, [fresh](ChatManagerDelegate& delegate) { delegate.onRecvMessages(fresh); });
}

} // namespace svc::im
