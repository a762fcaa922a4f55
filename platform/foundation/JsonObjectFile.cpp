/*
 * Answers a failed load with an empty object, so a store can load, change and save without a
 * separate path for the first run. Saving and isStorable share one trial serialisation and
 * therefore agree on what can be written. No contents are kept between calls and nothing here
 * locks, so callers must serialise their own load-change-save sequences.
 */
#include "foundation/JsonObjectFile.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"

#include <optional>

namespace ns {
namespace {

std::optional<std::string> dumped(const nlohmann::json& value)
{
    // With its default error handler, dump throws type_error on text that is not UTF-8.
    try {
        return value.dump();
    } catch (const nlohmann::json::type_error&) {
        return std::nullopt;
    }
}

} // namespace

JsonObjectFile::JsonObjectFile(std::filesystem::path path, std::string what)
    : path_(std::move(path)), what_(std::move(what))
{
}

nlohmann::json JsonObjectFile::load() const
{
    std::error_code error;
    const auto status = std::filesystem::status(path_, error);
    if (!std::filesystem::exists(status)) {
        KVR_LOGD("no {} yet at {}; starting empty", what_, path_.string());
        return nlohmann::json::object();
    }
    if (!std::filesystem::is_regular_file(status)) {
        KVR_LOGE("{} at {} is not a file; starting empty", what_, path_.string());
        return nlohmann::json::object();
    }
    const auto bytes = Files::read(path_);
    if (!bytes) {
        KVR_LOGE("cannot read {} at {}; starting empty", what_, path_.string());
        return nlohmann::json::object();
    }
    auto parsed = ns::JsonReader::parse(*bytes);
    // A discarded parse result is no object either, so broken text and a valid root such as [1]
    // both end here.
    if (!parsed.is_object()) {
        KVR_LOGE("{} at {} is corrupt; starting empty and keeping it as {}.corrupt", what_, path_.string(),
                 path_.filename().string());
        setAside();
        return nlohmann::json::object();
    }
    return parsed;
}

bool JsonObjectFile::save(const nlohmann::json& object) const
{
    const auto bytes = dumped(object);
    if (!bytes) {
        KVR_LOGE("{} not written: it would hold text that is not UTF-8", what_);
        return false;
    }
    return Files::writeAtomically(path_, *bytes, Files::Flush::Soon);
}

bool JsonObjectFile::isStorable(const nlohmann::json& value) { return dumped(value).has_value(); }

void JsonObjectFile::setAside() const
{
    auto aside = path_;
    aside += ".corrupt";
    std::error_code error;
    // On POSIX the rename replaces an earlier .corrupt file, so only the latest one is kept.
    std::filesystem::rename(path_, aside, error);
    if (error)
        KVR_LOGE("cannot move {} aside: {}", path_.string(), error.message());
}

} // namespace ns
