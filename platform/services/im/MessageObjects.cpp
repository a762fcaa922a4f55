/*
 * Builds the content objects of messages and turns them into JSON and back. toJson picks the
 * fields by the object's type, and fromJson makes a fresh object of the given type from the same
 * keys. The type itself is not in the JSON, so a caller has to keep it beside the stored form.
 * Reading is lenient: a missing or wrongly typed field becomes a fallback instead of an error.
 * Custom content takes one more step through decodeCustom, which asks the app's decoder for an
 * attachment.
 */
#include "services/im/MessageObjects.h"

#include "foundation/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace svc::im {

std::shared_ptr<ImageObject> ImageObject::withImage(ui::ImagePtr image, double quality)
{
    auto object = std::make_shared<ImageObject>();
    object->image = std::move(image);
    object->compressQuality = quality;
    return object;
}

// Takes both strings by value and moves them in, so a caller that moves its buffer avoids a copy.
// Neither field is written by toJson; an object read back has only its path, url, name and length.
std::shared_ptr<FileObject> FileObject::withData(std::string bytes, std::string extension)
{
    auto object = std::make_shared<FileObject>();
    object->data = std::move(bytes);
    object->fileExtension = std::move(extension);
    return object;
}

} // namespace svc::im

namespace svc::im::objects {
namespace {

// Looks up one field and checks its JSON kind before converting, because get throws on a
// mismatched kind. A string under a numeric key, or a null, therefore gives the fallback.
template <typename T>
T read(const nlohmann::json& stored, const char* key, T fallback)
{
    const auto found = stored.find(key);
    if (found == stored.end())
        return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return found->is_string() ? found->template get<std::string>() : fallback;
    } else if constexpr (std::is_integral_v<T>) {
        // A fractional or out-of-range number never converts past the type's limits.
        if (!found->is_number())
            return fallback;
        const double value = found->template get<double>();
        // Both bounds are strict because the maximum of a 64-bit type rounds up when turned into a
        // double, and casting that rounded value would overflow. NaN fails both comparisons and
        // gives the fallback. For a duration, 1500.7 passes and is cut to 1500, while 1e300 reads
        // as the fallback.
        if (found->is_number_float() && !(value > static_cast<double>(std::numeric_limits<T>::min()) && value < static_cast<double>(std::numeric_limits<T>::max())))
            return fallback;
        // An integer is fetched directly and not through the double, which is exact only up to
        // 2^53: 9007199254740993 would come back as 9007199254740992.
        return found->is_number_float() ? static_cast<T>(value) : found->template get<T>();
    } else {
        return found->is_number() ? found->template get<T>() : fallback;
    }
}

// A stored size; a negative or non-finite side reads as 0.
ui::Size readSize(const nlohmann::json& stored, const char* widthKey, const char* heightKey)
{
    const auto side = [&](const char* key) {
        const double value = read<double>(stored, key, 0);
        // The finite check is needed for positive infinity, which max would let through. A width
        // of -20 with a height of 40 gives 0 by 40, as each side is judged alone.
        return std::isfinite(value) ? std::max(0.0, value) : 0.0;
    };
    return {side(widthKey), side(heightKey)};
}

} // namespace

// The casts rely on each type() value belonging to exactly one final struct. The keys must stay
// equal to those fromJson reads, since a renamed key would silently read as its fallback.
nlohmann::json toJson(const MessageObject& object)
{
    switch (object.type()) {
    case MessageType::Image: {
        // The picture in memory is left out; only its names, addresses, quality and size are
        // stored.
        const auto& image = static_cast<const ImageObject&>(object);
        return {{"displayName", image.displayName}, {"path", image.path}, {"url", image.url}, {"thumbPath", image.thumbPath},
                {"thumbUrl", image.thumbUrl}, {"compressQuality", image.compressQuality},
                {"width", image.size.width}, {"height", image.size.height}};
    }
    case MessageType::Audio: {
        const auto& audio = static_cast<const AudioObject&>(object);
        return {{"path", audio.path}, {"url", audio.url}, {"durationMs", audio.durationMs}};
    }
    case MessageType::Video: {
        const auto& video = static_cast<const VideoObject&>(object);
        return {{"displayName", video.displayName}, {"path", video.path}, {"url", video.url}, {"coverUrl", video.coverUrl},
                {"coverPath", video.coverPath}, {"coverWidth", video.coverSize.width}, {"coverHeight", video.coverSize.height},
                {"durationMs", video.durationMs}};
    }
    case MessageType::Location: {
        const auto& location = static_cast<const LocationObject&>(object);
        return {{"latitude", location.latitude}, {"longitude", location.longitude}, {"title", location.title}};
    }
    case MessageType::File: {
        const auto& file = static_cast<const FileObject&>(object);
        return {{"path", file.path}, {"url", file.url}, {"displayName", file.displayName}, {"fileLength", file.fileLength}};
    }
    case MessageType::Notification:
        return {{"content", static_cast<const NotificationObject&>(object).content}};
    case MessageType::Custom:
        return {{"content", static_cast<const CustomObject&>(object).content}};
    // A tip has no fields and text is not a content object, so both end as an empty JSON object.
    // For a tip that is enough for fromJson to rebuild it.
    case MessageType::Tip:
    case MessageType::Text:
        break;
    }
    return nlohmann::json::object();
}

std::shared_ptr<CustomObject> decodeCustom(const std::string& content, CustomAttachmentDecoder* decoder)
{
    auto custom = std::make_shared<CustomObject>();
    // The text is set before the decoder runs, so it survives whatever the decoder does and toJson
    // can store it again unchanged.
    custom->content = content;
    if (!decoder)
        return custom;
    // An exception from the decoder is logged and leaves the attachment null, so one unreadable
    // message does not stop the loading of others.
    try {
        custom->attachment = decoder->decodeAttachment(content);
    } catch (const std::exception& error) {
        KVR_LOGW("custom content not decoded: {}", error.what());
    }
    return custom;
}

std::shared_ptr<MessageObject> fromJson(MessageType type, const nlohmann::json& stored,
                                        CustomAttachmentDecoder* decoder)
{
    // Without this check an array or a number would yield an object full of fallbacks, because
    // find reports no match on anything but a JSON object.
    if (!stored.is_object())
        return nullptr;
    switch (type) {
    case MessageType::Image: {
        auto image = std::make_shared<ImageObject>();
        image->displayName = read<std::string>(stored, "displayName", "");
        image->path = read<std::string>(stored, "path", "");
        image->url = read<std::string>(stored, "url", "");
        image->thumbPath = read<std::string>(stored, "thumbPath", "");
        image->thumbUrl = read<std::string>(stored, "thumbUrl", "");
        image->compressQuality = read<double>(stored, "compressQuality", 0);
        image->size = readSize(stored, "width", "height");
        return image;
    }
    case MessageType::Audio: {
        auto audio = std::make_shared<AudioObject>();
        audio->path = read<std::string>(stored, "path", "");
        audio->url = read<std::string>(stored, "url", "");
        audio->durationMs = read<long>(stored, "durationMs", 0);
        return audio;
    }
    case MessageType::Video: {
        auto video = std::make_shared<VideoObject>();
        video->displayName = read<std::string>(stored, "displayName", "");
        video->path = read<std::string>(stored, "path", "");
        video->url = read<std::string>(stored, "url", "");
        video->coverUrl = read<std::string>(stored, "coverUrl", "");
        video->coverPath = read<std::string>(stored, "coverPath", "");
        video->coverSize = readSize(stored, "coverWidth", "coverHeight");
        video->durationMs = read<long>(stored, "durationMs", 0);
        return video;
    }
    case MessageType::Location: {
        auto location = std::make_shared<LocationObject>();
        location->latitude = read<double>(stored, "latitude", 0);
        location->longitude = read<double>(stored, "longitude", 0);
        location->title = read<std::string>(stored, "title", "");
        return location;
    }
    case MessageType::File: {
        auto file = std::make_shared<FileObject>();
        file->path = read<std::string>(stored, "path", "");
        file->url = read<std::string>(stored, "url", "");
        file->displayName = read<std::string>(stored, "displayName", "");
        // A negative length reads as 0, for example -5. The 0LL matches the type of the value
        // read, which std::max needs to deduce a single type.
        file->fileLength = std::max(0LL, read<long long>(stored, "fileLength", 0));
        return file;
    }
    case MessageType::Notification: {
        auto notification = std::make_shared<NotificationObject>();
        // Only a JSON object replaces the default empty one, so the content of a notification read
        // here can be searched by key without checking its kind first.
        if (const auto content = stored.find("content"); content != stored.end() && content->is_object())
            notification->content = *content;
        return notification;
    }
    case MessageType::Custom:
        // Content that is missing or not a string becomes empty text, and a decoder, if given, is
        // still called with it.
        return decodeCustom(read<std::string>(stored, "content", ""), decoder);
    case MessageType::Tip:
        return std::make_shared<TipObject>();
    // Text has no content object, so the result is null, as it is for a type value outside the
    // enumerators.
    case MessageType::Text:
        break;
    }
    return nullptr;
}

} // namespace svc::im::objects
