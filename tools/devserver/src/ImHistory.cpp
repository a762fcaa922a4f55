#include "devserver/ImHistory.h"

#include "foundation/Files.h"
#include "foundation/JsonFields.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"

namespace devserver {
namespace {

constexpr double kSecondsAMinute = 60;

/// The message of a history `entry` from `account`; nothing for an entry of neither kind.
std::optional<nlohmann::json> historyMessage(const nlohmann::json& entry, const std::string& account)
{
    const auto text = entry.find("text");
    if (text != entry.end() && text->is_string()) {
        auto ext = entry.value("ext", nlohmann::json::object());
        if (ext.is_object() && !ext.contains("token"))
            ext["token"] = account;
        return nlohmann::json{{"type", imtypes::kTextMessage}, {"text", *text}, {"ext", ext}};
    }
    auto custom = entry.value("custom", nlohmann::json());
    if (!custom.is_object() || !custom.value("data", nlohmann::json()).is_object())
        return std::nullopt;
    if (!custom["data"].contains("token"))
        custom["data"]["token"] = account;
    return nlohmann::json{{"type", imtypes::kCustomMessage}, {"object", {{"content", custom.dump()}}}};
}

struct HistoryEntry {
    /// The sender's account.
    std::string from;
    nlohmann::json message;
    /// When it was sent.
    double time = 0;
};

/// What the history `entry` holds, sent "minutesAgo" before `now`; nothing for an entry of another
/// shape (a sender that is no text, a time that is no number, a message of neither kind).
std::optional<HistoryEntry> historyEntry(const nlohmann::json& entry, const ImSettings& settings, double now)
{
    const auto* role = ns::json::textAt(entry, "from");
    const auto* minutesAgo = ns::json::fieldAt(entry, "minutesAgo");
    if (!role || (minutesAgo && !minutesAgo->is_number()))
        return std::nullopt;
    const auto system = settings.systemAccount(*role);
    const auto from = system.empty() ? *role : system;
    auto message = historyMessage(entry, from);
    if (!message)
        return std::nullopt;
    return HistoryEntry{from, std::move(*message), now - (minutesAgo ? minutesAgo->get<double>() : 0.0) * kSecondsAMinute};
}

} // namespace

void seedImHistory(ImService& im, const ImSettings& settings, const std::filesystem::path& fixtures, double now)
{
    const auto text = ns::Files::read(fixtures / "im" / "history.json");
    if (!text)
        return;
    const auto history = ns::JsonReader::parse(*text);
    if (!history.is_object()) {
        KVR_LOGW("devserver: the IM history fixture is no JSON object");
        return;
    }
    for (const auto& [account, messages] : history.items()) {
        for (std::size_t index = 0; messages.is_array() && index < messages.size(); ++index) {
            const auto held = historyEntry(messages[index], settings, now);
            const auto code = held ? im.recall(held->from, account, held->message, "history-" + account.substr(0, 32) + "-" + std::to_string(index),
                                               held->time)
                                   : imcodes::kInvalidArgument;
            if (code != imcodes::kOk)
                KVR_LOGW("devserver: IM history entry {} of an account not delivered ({})", index, code);
        }
    }
}

} // namespace devserver
