#pragma once
// The content objects a message may carry besides its text, and the custom attachments that the
// app defines and decodes itself.
#include "services/im/ChatTypes.h"
#include "ui/Image.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace svc::im {

enum class MessageType { Text = 0, Image = 1, Audio = 2, Video = 3, Location = 4, Notification = 5, File = 6,
                         Tip = 10, Custom = 100 };

/// An attachment of the app's own: it turns itself into the content text of a custom message.
class CustomAttachment {
public:
    virtual ~CustomAttachment() = default;
    /// The content text, or nothing when it cannot be written.
    virtual std::optional<std::string> encode() const = 0;

    // Upload hooks: an attachment with a file of its own has the client upload it before the
    // message is sent, and takes the address the file got.
    virtual bool attachmentNeedsUpload() const { return false; }
    virtual std::string attachmentPathForUploading() const { return {}; }
    virtual void updateAttachmentURL(const std::string& /*url*/) {}
};

/// The app's decoder of custom content: the content text in, an attachment or none out.
class CustomAttachmentDecoder {
public:
    virtual ~CustomAttachmentDecoder() = default;
    virtual std::shared_ptr<CustomAttachment> decodeAttachment(const std::string& content) = 0;
};

class MessageObject {
public:
    virtual ~MessageObject() = default;
    virtual MessageType type() const = 0;
};

struct ImageObject final : MessageObject {
    MessageType type() const override { return MessageType::Image; }
    /// An outgoing picture: the client encodes it at `quality` (0 to 1) when it is sent.
    static std::shared_ptr<ImageObject> withImage(ui::ImagePtr image, double quality);
    ui::ImagePtr image;
    std::string displayName;
    std::string path;
    std::string url;
    std::string thumbPath;
    std::string thumbUrl;
    ui::Size size; ///< the picture's size in points; zero when unknown
    double compressQuality = 0; ///< 0 lets the client choose
};

struct AudioObject final : MessageObject {
    MessageType type() const override { return MessageType::Audio; }
    std::string path;
    std::string url;
    long durationMs = 0;
};

struct VideoObject final : MessageObject {
    MessageType type() const override { return MessageType::Video; }
    std::string displayName;
    std::string path;
    std::string url;
    std::string coverUrl;
    std::string coverPath;
    ui::Size coverSize; ///< zero when unknown
    long durationMs = 0;
};

struct LocationObject final : MessageObject {
    MessageType type() const override { return MessageType::Location; }
    double latitude = 0;
    double longitude = 0;
    std::string title;
};

struct FileObject final : MessageObject {
    MessageType type() const override { return MessageType::File; }
    /// An outgoing file of bytes in memory, of the type `extension` names.
    static std::shared_ptr<FileObject> withData(std::string bytes, std::string extension);
    std::string data;
    std::string fileExtension;
    std::string path;
    std::string url;
    std::string displayName;
    long long fileLength = 0; ///< bytes
};

/// A service event shown in a conversation (team changes and the like).
struct NotificationObject final : MessageObject {
    MessageType type() const override { return MessageType::Notification; }
    nlohmann::json content = nlohmann::json::object();
};

struct TipObject final : MessageObject {
    MessageType type() const override { return MessageType::Tip; }
};

/// The content of a custom message: its text, and the attachment the app's decoder made of it
/// (none when the decoder did not understand it: the message is kept as unsupported).
struct CustomObject final : MessageObject {
    MessageType type() const override { return MessageType::Custom; }
    std::shared_ptr<CustomAttachment> attachment;
    std::string content;
};

namespace objects {
/// The stored form of an object (custom objects store their content text).
nlohmann::json toJson(const MessageObject& object);
/// An object of `type` from its stored form; custom content is decoded with `decoder` (may be null).
std::shared_ptr<MessageObject> fromJson(MessageType type, const nlohmann::json& stored,
                                        CustomAttachmentDecoder* decoder);
/// A custom object for `content`, decoded with `decoder`; a decoder that fails or throws gives none.
std::shared_ptr<CustomObject> decodeCustom(const std::string& content, CustomAttachmentDecoder* decoder);
} // namespace objects

} // namespace svc::im
