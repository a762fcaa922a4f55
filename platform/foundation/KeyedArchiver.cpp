/*
 * The untemplated half of the archiver: file access, property lookup and log lines, while the
 * header's templates convert the values. Reading passes on any root that parses and leaves judging
 * its shape to the decoder.
 */
#include "foundation/KeyedArchiver.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"

namespace ns {

const nlohmann::json* KeyedArchiver::entryOfProperty(const nlohmann::json& object, std::string_view name)
{
    // The plain name wins when both are present: for "title", an entry "_title" is used only if
    // "title" is missing.
    if (const auto found = object.find(name); found != object.end())
        return &*found;
    if (const auto found = object.find("_" + std::string(name)); found != object.end())
        return &*found;
    return nullptr;
}

bool KeyedArchiver::writeArchive(const nlohmann::json& json, const std::filesystem::path& path)
{
    // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
    return Files::writeAtomically(path, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), Files::Flush::Soon);
}

std::optional<nlohmann::json> KeyedArchiver::readArchive(const std::filesystem::path& path)
{
    const auto bytes = Files::read(path);
    if (!bytes) {
        KVR_LOGD("no archive at {}", path.string());
        return std::nullopt;
    }
    auto json = ns::JsonReader::parse(*bytes);
    // Only refused text is discarded. A stored null, which archiveRootObject writes for an unset
    // root, parses normally and goes on to the decoder.
    if (json.is_discarded()) {
        KVR_LOGW("archive {} is damaged and was not read", path.string());
        return std::nullopt;
    }
    return json;
}

void KeyedArchiver::logWrongProperty(std::string_view name)
{
    KVR_LOGW("archived property {} has the wrong type and was left empty", name);
}

void KeyedArchiver::logUnexpectedRoot(const std::filesystem::path& path)
{
    KVR_LOGW("archive {} holds another kind of object and was not read", path.string());
}

} // namespace ns
