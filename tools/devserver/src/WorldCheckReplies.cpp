/*
 * Runs served replies past the row audits and searches them for other accounts' sessions, noting
 * what turns up through fault(). auditReplies() splits the methods in two: fixture methods that
 * readsTheWorld() rejects and the world has no method for go to auditFixtureCases(), which renders
 * their cases without calling them, while forEachRead() supplies the reads that are really
 * answered. auditSessions() walks the same reads, but first opens a session for every account and
 * then searches the text of each reply.
 */
#include "WorldChecker.h"
#include "devserver/Fixtures.h"
#include "devserver/ServiceSessions.h"
#include "devserver/WorldAccountRecords.h"
#include "devserver/WorldAppeals.h"
#include "devserver/WorldDates.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldDealingsAudit.h"
#include "devserver/WorldEnvelopeAudit.h"
#include "devserver/WorldNotices.h"
#include "devserver/WorldNoticeAudit.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPeopleAudit.h"
#include "devserver/WorldPlaces.h"
#include "devserver/WorldThingAudit.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

// The one reading method that changes the world: it removes a group's member.
constexpr std::string_view kChangingRead = "GetOutGroupMember";

// The prefix decides, so the one changing method must be ruled out by name: forEachRead() would
// otherwise call it, and later replies would be compared with rows taken before the change.
bool readsTheWorld(const std::string& method)
{
    return (method.starts_with("Get") || method.starts_with("Search")) && method != kChangingRead;
}

} // namespace

// Who asks matters to two of the audits: the people audit gets the viewer worked out from `body`,
// the dealings audit its plain "token". An audit that returns an empty list adds no fault.
void WorldChecker::auditReply(const WorldState& state, const std::string& method, const nlohmann::json& body, const nlohmann::json& reply)
{
    for (const auto& audited : {auditPeople(state, reply, world_.now(), viewerOf(state, body)), auditAccountRecords(state, reply),
                                auditGodCards(state, reply), auditThings(state, reply),
                                auditDealings(state, reply, textOf(body, "token"), world_.now()), auditNotices(state, reply),
                                auditEnvelopeRecords(state, reply)})
        for (const auto& found : audited)
            fault(method + " " + body.dump() + " " + found);
}

void WorldChecker::auditFixtureCases(const WorldState& state, const std::vector<std::string>& methods)
{
    Fixtures fixtures(fixtures_);
    // A world that keeps no start time counts as started now.
    fixtures.setWorldStart(state.document().value(kWorldStartedCounter, world_.now()));
    for (const auto& method : methods)
        for (const auto& body : servedBodies(method)) {
            auto found = fixtures.caseFor(method, body);
            if (!found)
                continue;
            // Both calls rewrite the reply in place and must precede the audit, which would
            // otherwise judge the people as the fixture file has them.
            renderPeople(state, found->reply, world_.now(), viewerOf(state, body));
            renderAppeals(state, found->reply);
            auditReply(state, method, body, found->reply);
        }
}

void WorldChecker::forEachRead(const WorldState& state, const std::function<void(const std::string& method, const nlohmann::json& body)>& read)
{
    std::vector<std::string> methods;
    // With an error code, a fixtures directory that cannot be opened yields no methods instead of
    // throwing.
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(fixtures_, error))
        if (const auto method = file.path().stem().string(); file.path().extension() == ".json" && readsTheWorld(method))
            methods.push_back(method);
    for (const auto& [method, bodies] : placeBodies_)
        methods.push_back(method);
    // A method can have both a fixture and place bodies; unique() drops only adjacent duplicates,
    // so without the sort it could be read twice.
    std::sort(methods.begin(), methods.end());
    methods.erase(std::unique(methods.begin(), methods.end()), methods.end());
    // The notices have no fixture: every account's channels, all at once too, and the announcements.
    for (auto body : noticeBodies()) {
        read("GetIncNotify", body);
        // Passes one channel per account, so the two reads below are made once for each account,
        // not once per channel.
        if (textOf(body, "notify_category") != kOrderNotices)
            continue;
        body["notify_category"] = "";
        read("GetIncNotify", body);
        read("GetSystemMsg", {{"token", body["token"]}, {"update_time", "1970-01-01 00:00:00"}});
    }
    // A case the fixture keeps for one account is read as that account; any other as every account.
    for (const auto& method : methods)
        for (const auto& body : servedBodies(method)) {
            if (!textOf(body, "token").empty()) {
                read(method, body);
                continue;
            }
            // With three accounts, a body without a token becomes three reads, each on its own
            // copy.
            for (const auto& [account, row] : state.rows("users").items()) {
                auto asked = body;
                asked["token"] = account;
                read(method, asked);
            }
        }
}

void WorldChecker::auditReplies()
{
    const auto state = world_.snapshot();
    // The methods that change the world, or may, and answer from their fixtures as they are.
    std::vector<std::string> servedAsWritten;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(fixtures_, error))
        if (const auto method = file.path().stem().string();
            file.path().extension() == ".json" && !readsTheWorld(method) && !worldMethods().contains(method))
            servedAsWritten.push_back(method);
    // Directory order is unspecified; sorting keeps the order of the faults steady between runs.
    std::sort(servedAsWritten.begin(), servedAsWritten.end());
    auditFixtureCases(state, servedAsWritten);
    forEachRead(state, [&](const std::string& method, const nlohmann::json& body) { auditReply(state, method, body, world_.answer(method, body)); });
}

void WorldChecker::auditSessions()
{
    // Every account signed in, as the wire sees it.
    std::map<std::string, std::string> sessions;
    world_.act([&sessions](WorldState& state, std::time_t now) {
        for (const auto& [account, row] : state.rows("users").items())
            sessions[account] = openSession(state, account, now);
        return true;
    });
    // Taken after the sign-ins, so it is the state that holds the sessions.
    const auto state = world_.snapshot();
    forEachRead(state, [&](const std::string& method, const nlohmann::json& body) {
        // The account is kept apart from the session sent in its place: it finds the caller's
        // session and later exempts it from the search.
        const auto caller = textOf(body, "token");
        auto asked = body;
        if (sessions.contains(caller))
            asked["token"] = sessions[caller];
        const auto reply = answerWithSession(world_, method, asked).dump();
        // Searching the dumped text finds a session at any depth, even inside a longer string. If
        // B's session appears in a reply to A, the fault names B.
        for (const auto& [account, session] : sessions)
            if (account != caller && reply.find(session) != std::string::npos)
                fault(method + " " + body.dump() + " shows the session of " + account);
    });
}

} // namespace devserver
