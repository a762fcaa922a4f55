#pragma once
// The replies of the stand-in server, one JSON file per remote method ("SignIn.json") in a folder.
// A file holds either the reply itself, or a list of cases tried in order:
//   [ {"when": {"mobile": "13800138000"}, "reply": {...}}, {"reply": {...}} ]
// A case applies when every field named in "when" has that value in the request's body; a case
// without "when" always applies. Dates relative to the world's start ("@day-1 20:00:00",
// devserver/WorldDates.h) are written out for the world's start once it is given.
#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace devserver {

/// A case of a fixture file: what it is matched on (empty for a plain reply) and its reply.
struct FixtureCase {
    nlohmann::json when;
    nlohmann::json reply;
};

/// The fixture files as last parsed, each read again once it changes on disk (its time or its
/// size), so a fixture edited while the server runs answers the next call. Safe across threads.
class FixtureFiles {
public:
    /// The parsed content of `file` (discarded when it is no JSON); none when it cannot be read.
    std::shared_ptr<const nlohmann::json> read(const std::filesystem::path& file);

private:
    struct Parsed {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const nlohmann::json> content;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Parsed> parsed_;
};

class Fixtures {
public:
    explicit Fixtures(std::filesystem::path folder) : folder_(std::move(folder)), files_(std::make_shared<FixtureFiles>()) {}

    /// The reply to `method` for `body`; a failure envelope when there is no fixture or no case fits.
    nlohmann::json replyFor(const std::string& method, const nlohmann::json& body) const;
    /// The case of `method` that applies to `body`; nothing when there is no fixture or no case fits.
    std::optional<FixtureCase> caseFor(const std::string& method, const nlohmann::json& body) const;

    /// The world the replies speak of started at `start`.
    void setWorldStart(std::time_t start) { worldStart_ = start; }

private:
    std::optional<FixtureCase> dated(std::optional<FixtureCase> found) const;
    std::shared_ptr<const nlohmann::json> fixtureOf(const std::string& method) const;

    std::filesystem::path folder_;
    std::shared_ptr<FixtureFiles> files_; ///< shared by copies, which read the same folder
    std::optional<std::time_t> worldStart_;
};

/// The fixture folder of this checkout, which the stand-in server answers from by default.
std::filesystem::path defaultFixturesFolder();

/// The result envelope of a failed call: {"code": "8020", "msg": message, "result": ""}.
nlohmann::json failureEnvelope(const std::string& message);

} // namespace devserver
