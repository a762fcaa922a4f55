/*
 * Answers a method call from JSON files on disk: the method name picks the file, the body picks a
 * case in it, and dates are written into the reply when a world start is set. replyFor turns each
 * kind of miss into a failure envelope, while caseFor returns nothing. Parsed files are cached, so
 * an edited fixture takes effect at a later call without a restart.
 */
#include "devserver/Fixtures.h"

#include "devserver/WorldDates.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"

#include <algorithm>
#include <cctype>

namespace devserver {
namespace {

// Method names become file names, so only plain names are looked up.
bool isPlainName(const std::string& method)
{
    return !method.empty() && method.size() <= 64 &&
           std::all_of(method.begin(), method.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool matches(const nlohmann::json& when, const nlohmann::json& body)
{
    // A case without "when" arrives here as null and matches any body, so it hides the cases
    // listed after it.
    if (!when.is_object())
        return true;
    return std::all_of(when.items().begin(), when.items().end(), [&](const auto& field) {
        return body.is_object() && body.contains(field.key()) && body[field.key()] == field.value();
    });
}

std::optional<FixtureCase> caseOf(const nlohmann::json& fixture, const nlohmann::json& body)
{
    if (fixture.is_discarded() || fixture.is_null())
        return std::nullopt;
    // A file that holds anything but an array is itself the reply, whatever the body says.
    if (!fixture.is_array())
        return FixtureCase{nlohmann::json::object(), fixture};
    for (const auto& candidate : fixture)
        if (candidate.is_object() && candidate.contains("reply") && matches(candidate.value("when", nlohmann::json()), body))
            return FixtureCase{candidate.value("when", nlohmann::json::object()), candidate["reply"]};
    return std::nullopt;
}

} // namespace

std::filesystem::path defaultFixturesFolder()
{
    return KVR_DEVSERVER_FIXTURES;
}

nlohmann::json failureEnvelope(const std::string& message)
{
    return {{"code", "8020"}, {"msg", message}, {"result", ""}};
}

std::shared_ptr<const nlohmann::json> FixtureFiles::read(const std::filesystem::path& file)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    const auto size = error ? 0 : std::filesystem::file_size(file, error);
    if (error)
        return nullptr;
    std::lock_guard lock(mutex_);
    auto& parsed = parsed_[file.string()];
    // Time and size were taken before the text is read. A write in between leaves the older stamp
    // beside the newer text, and the next call parses again.
    if (!parsed.content || parsed.written != written || parsed.size != size) {
        const auto text = ns::Files::read(file);
        if (!text)
            return nullptr;
        // Replacing the entry leaves earlier callers with the content they hold, as each shares
        // ownership of it.
        parsed = {written, size, std::make_shared<const nlohmann::json>(ns::JsonReader::parse(*text))};
    }
    return parsed.content;
}

std::shared_ptr<const nlohmann::json> Fixtures::fixtureOf(const std::string& method) const
{
    return files_->read(folder_ / (method + ".json"));
}

nlohmann::json Fixtures::replyFor(const std::string& method, const nlohmann::json& body) const
{
    if (!isPlainName(method))
        return failureEnvelope("unknown method");
    const auto fixture = fixtureOf(method);
    if (!fixture)
        return failureEnvelope("unknown method " + method);
    if (fixture->is_discarded())
        return failureEnvelope("broken fixture " + method);
    if (const auto found = dated(caseOf(*fixture, body)))
        return found->reply;
    return failureEnvelope("no fixture case for this " + method);
}

std::optional<FixtureCase> Fixtures::caseFor(const std::string& method, const nlohmann::json& body) const
{
    if (!isPlainName(method))
        return std::nullopt;
    const auto fixture = fixtureOf(method);
    return fixture ? dated(caseOf(*fixture, body)) : std::nullopt;
}

std::optional<FixtureCase> Fixtures::dated(std::optional<FixtureCase> found) const
{
    // The dates go into this call's own case; the cached file is const and keeps its unwritten
    // form for later calls.
    if (found && worldStart_)
        writeOutDates(found->reply, *worldStart_);
    return found;
}

} // namespace devserver
