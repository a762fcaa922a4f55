#include "devserver/ImHistory.h"

#include "foundation/Files.h"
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
            const auto& entry = messages[index];
            const auto role = entry.is_object() ? entry.value("from", "") : std::string();
            const auto from = settings.systemAccount(role).empty() ? role : settings.systemAccount(role);
            const auto message = entry.is_object() ? historyMessage(entry, from) : std::nullopt;
            const auto minutesAgo = entry.is_object() ? entry.value("minutesAgo", 0.0) : 0.0;
            const auto code = message ? im.recall(from, account, *message, "history-" + account.substr(0, 32) + "-" + std::to_string(index),
                                                  now - minutesAgo * kSecondsAMinute)
                                      : imcodes::kInvalidArgument;
            if (code != imcodes::kOk)
                KVR_LOGW("devserver: IM history entry {} of an account not delivered ({})", index, code);
        }
    }
}

} // namespace devserver
