/*
 * Turns an account's teams and delivered messages into the JSON from which a shell's conversations
 * are filled. The teams are collected first, because membership decides which team messages belong
 * to the account. Each journal row then passes through deliveredMessage and entryOf, and either of
 * them can drop it. The entries keep the journal's order.
 */
#include "devserver/WorldChatPreload.h"

#include "devserver/WebPages.h"
#include "devserver/WorldConversations.h"

#include "foundation/JsonFields.h"
#include "foundation/JsonReader.h"

#include <set>

namespace devserver {
namespace {

constexpr double kSecondsAMinute = 60;

/// `value` with every address on the service's hosts written as the shell's conversations write it.
nlohmann::json onTheShellsHosts(nlohmann::json value)
{
    // The files address is tried first, so a text that matches both prefixes becomes "@files/" and
    // not "@content". A text that merely contains an address further in is left alone.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const auto files = fixtureFileAddress("");
        if (text.starts_with(files))
            return "@files/" + text.substr(files.size());
        if (text.starts_with(kFixtureBaseUrl))
            return "@content" + text.substr(kFixtureBaseUrl.size());
        return value;
    }
    // Lists and objects are rewritten in place at any depth. Only values change; the keys of an
    // object stay as they are.
    if (value.is_structured())
        for (auto& element : value)
            element = onTheShellsHosts(std::move(element));
    return value;
}

/// The entry of the message `kept` (of the row `row`) for `account` at `now`, read when its row says
/// so or the account wrote it; nothing for a message neither text nor notice.
std::optional<nlohmann::json> entryOf(const ImKeptMessage& kept, const nlohmann::json& row, const std::string& account, std::time_t now)
{
    const auto& message = kept.message;
    const bool team = message["session"]["type"] == imsessions::kTeam;
    const auto from = message["from"].get<std::string>();
    // The session is the other side as the account sees it: for account A, a message from A to B
    // and one from B to A both belong to session B. A team message belongs to the team whoever
    // wrote it. The age is in minutes, so a message of time 700 at 1000 is 5 minutes old.
    nlohmann::json entry{{"session", team || from == account ? kept.to : from},
                         {"team", team},
                         {"from", from},
                         {"minutesAgo", (static_cast<double>(now) - message["time"].get<double>()) / kSecondsAMinute},
                         {"read", from == account || row.value("read", nlohmann::json()) == true},
                         {"ext", onTheShellsHosts(message["ext"])}};
    // A custom message whose content does not parse to an object is dropped like one of an
    // unsupported type.
    if (message["type"] == imtypes::kTextMessage)
        entry["text"] = message["text"];
    else if (const auto custom = ns::JsonReader::parse(textOf(message["object"], "content")); message["type"] == imtypes::kCustomMessage && custom.is_object())
        entry["custom"] = onTheShellsHosts(custom);
    else
        return std::nullopt;
    return entry;
}

} // namespace

nlohmann::json chatPreloadOf(const WorldState& world, const std::string& account, const ImSettings& settings, std::time_t now)
{
    auto teams = nlohmann::json::array();
    std::set<std::string> teamIds;
    for (const auto& team : worldTeamsOf(world, account)) {
        teams.push_back({{"id", team.teamId}, {"name", team.name}, {"notify", !team.isMutedBy(account)}});
        teamIds.insert(team.teamId);
    }
    auto messages = nlohmann::json::array();
    for (const auto& row : world.journal("messages")) {
        const auto kept = row.is_object() ? deliveredMessage(world, row, settings) : std::nullopt;
        if (!kept)
            continue;
        const bool team = kept->message["session"]["type"] == imsessions::kTeam;
        // A direct message counts when the account is at either end; a team message counts only
        // when the account's own team list holds the team, even if the account wrote it.
        const bool theirs = team ? teamIds.contains(kept->to) : kept->to == account || kept->message["from"] == account;
        if (auto entry = theirs ? entryOf(*kept, row, account, now) : std::nullopt)
            messages.push_back(std::move(*entry));
    }
    return {{"teams", std::move(teams)}, {"messages", std::move(messages)}};
}

} // namespace devserver
