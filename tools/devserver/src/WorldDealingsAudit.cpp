/*
 * Compares what a reply shows a caller with the rows the world keeps, and collects one sentence
 * for every mismatch. auditDealings passes over the objects of the reply, tells the kind of each
 * by the keys it carries, and hands it to one check: coupon, journal row, request or response.
 * Each check looks up the world's own record by the shown id; when there is none it reports that
 * and stops, otherwise it compares field by field. The checks append to one shared list of faults,
 * and the world is only read.
 */
#include "devserver/WorldDealingsAudit.h"

#include "devserver/JsonObjects.h"
#include "devserver/WorldCoupons.h"
#include "devserver/WorldGods.h"
#include "devserver/WorldRequests.h"

#include <map>
#include <optional>
#include <string_view>

namespace devserver {
namespace {

bool showsCoupon(const nlohmann::json& object)
{
    return object.contains("id") && object.contains("coupon_type") && object.contains("limit_money");
}

// The expected row comes from couponShownTo, so the status is worked out at `now` and not taken as
// stored: a coupon stored as "1" with the end_time "2024-05-01" has to be shown as "3" on
// 2024-05-02. An empty id and a coupon of somebody else both end in the first fault.
void auditCoupon(const WorldState& world, const nlohmann::json& listed, const std::string& viewer, std::time_t now,
                 std::vector<std::string>& faults)
{
    const auto id = textOf(listed, "id");
    const auto row = couponShownTo(world, viewer, id, now);
    if (!row) {
        faults.push_back("lists coupon " + id + ", which is not one of the caller's");
        return;
    }
    // Goes by the keys of the shown coupon, so a key the reply leaves out is no fault, while one
    // it adds is compared as well. Nested values are passed over.
    for (const auto& [key, value] : listed.items())
        if (!value.is_structured() && textOf(listed, key) != textOf(*row, key))
            faults.push_back("shows coupon " + id + "'s " + key + " as \"" + textOf(listed, key) + "\", the row \"" + textOf(*row, key) + "\"");
}

bool showsJournalRow(const nlohmann::json& object)
{
    return object.contains("inorout") && std::string_view(textOf(object, "id")).starts_with("J");
}

// The movements of money by id, read once for a reply.
using MovementsById = std::map<std::string, const nlohmann::json*>;

// The map points at the journal's rows and does not copy them, so it may be used only while those
// rows stay in place. Of two movements with the same id the first is kept.
MovementsById movementsById(const WorldState& world)
{
    MovementsById movements;
    for (const auto& movement : world.journal("movements"))
        movements.emplace(textOf(movement, "id"), &movement);
    return movements;
}

void auditJournalRow(const MovementsById& movements, const nlohmann::json& listed, const std::string& viewer,
                     std::vector<std::string>& faults)
{
    const auto id = textOf(listed, "id");
    // A shown id is "J" and the movement's id, so "J17" looks up "17". showsJournalRow has already
    // made sure of the prefix; substr would throw on an empty id.
    const auto found = movements.find(id.substr(1));
    const auto* movement = found == movements.end() ? nullptr : found->second;
    if (!movement || textOf(*movement, "token") != viewer) {
        faults.push_back("lists journal row " + id + ", which is no movement of the caller's");
        return;
    }
    const auto in = movement->value("in", false);
    const auto direction = textOf(listed, "inorout");
    // Two spellings of the direction are accepted: money that came in may be "I" or "1", money
    // that went out "O" or "2".
    if (direction != (in ? "I" : "O") && direction != (in ? "1" : "2"))
        faults.push_back("shows journal row " + id + " as \"" + direction + "\", the movement " + (in ? "in" : "out"));
    // Amounts are compared as text, so the reply has to write them exactly as textFromCents does.
    if (const auto money = textFromCents(movement->value("cents", Cents{0})); textOf(listed, "money") != money)
        faults.push_back("shows journal row " + id + "'s money as \"" + textOf(listed, "money") + "\", the movement \"" + money + "\"");
    if (listed.contains("trade_type") && textOf(listed, "trade_type") != textOf(*movement, "trade_type"))
        faults.push_back("shows journal row " + id + "'s kind as \"" + textOf(listed, "trade_type") + "\", the movement \"" +
                         textOf(*movement, "trade_type") + "\"");
}

// Responses are kept out by their "response_id": auditDealings asks this before showsResponse, and
// a response carrying the same request fields would otherwise be taken for a request.
bool showsRequest(const nlohmann::json& object)
{
    return object.contains("request_id") && object.contains("order_status") && object.contains("request_god_gender") &&
           object.contains("play_category") && !object.contains("response_id") && !object.contains("activity_name");
}

// The facts of the request `id` the viewer published: a published request's row, or the detail of
// the order of the seed it became.
std::optional<nlohmann::json> requestFacts(const WorldState& world, const std::string& id, const std::string& viewer)
{
    // A published row of another buyer does not end the search; the order detail is still tried
    // for this viewer.
    if (const auto* published = world.row("requests", id); published && textOf(*published, "buyer") == viewer)
        return *published;
    if (const auto* detail = buyersOrderDetail(world, id, viewer))
        return *detail;
    return std::nullopt;
}

constexpr const char* kRequestFacts[] = {"play_category", "play_category_name", "begin_time", "hours", "play_poi_name"};

void compareFacts(const nlohmann::json& listed, const nlohmann::json& row, const std::string& what, std::vector<std::string>& faults)
{
    // Only facts the reply names are compared, so a shorter listing passes.
    for (const char* key : kRequestFacts)
        if (listed.contains(key) && textOf(listed, key) != textOf(row, key))
            faults.push_back("shows " + what + "'s " + key + " as \"" + textOf(listed, key) + "\", the row \"" + textOf(row, key) + "\"");
}

void auditRequest(const WorldState& world, const nlohmann::json& listed, const std::string& viewer, std::vector<std::string>& faults)
{
    const auto id = textOf(listed, "request_id");
    const auto row = requestFacts(world, id, viewer);
    if (!row) {
        faults.push_back("shows request " + id + ", which the caller did not publish");
        return;
    }
    compareFacts(listed, *row, "request " + id, faults);
}

bool showsResponse(const nlohmann::json& object) { return object.contains("response_id") && object.contains("god_info_in_response"); }

// The responder's card `listed` shows against the god's own rows of the request's category.
void auditResponder(const GodOffers& offers, const nlohmann::json& listed, const nlohmann::json& published, const std::string& what,
                    std::vector<std::string>& faults)
{
    const auto godId = textOf(listed, "god_id");
    const auto offer = offers.of(godId, textOf(published, "play_category"));
    if (!offer) {
        faults.push_back("shows " + what + " by god " + godId + ", who does not hold the category " + textOf(published, "play_category"));
        return;
    }
    // Indexing a const object needs the key to exist; showsResponse has checked it for `listed`.
    const auto& shown = listed["god_info_in_response"];
    const auto& rows = (*offer)["god_info_in_response"];
    // Structured facts have to be equal as JSON, the others only as textOf writes them. Keys the
    // card lacks are skipped, and so is a card that is not an object.
    for (const auto& [key, fact] : rows.items())
        if (shown.is_object() && shown.contains(key) && (fact.is_structured() ? shown[key] != fact : textOf(shown, key) != textOf(rows, key)))
            faults.push_back("shows " + what + "'s god " + key + " as " + shown[key].dump() + ", his rows " + fact.dump());
}

void auditResponse(const WorldState& world, const GodOffers& offers, const nlohmann::json& listed, std::vector<std::string>& faults)
{
    const auto id = textOf(listed, "response_id");
    // Points at the request and not at the response found in it, because value() returns a copy of
    // the responses that is gone after the inner loop.
    const nlohmann::json* published = nullptr;
    for (const auto& request : world.rows("requests"))
        for (const auto& response : request.value("responses", nlohmann::json::array()))
            if (textOf(response, "response_id") == id) {
                published = &request;
                if (textOf(response, "god_id") != textOf(listed, "god_id"))
                    faults.push_back("shows response " + id + " by god " + textOf(listed, "god_id") + ", given by god " +
                                     textOf(response, "god_id"));
            }
    if (!published) {
        faults.push_back("shows response " + id + ", which no god gave");
        return;
    }
    compareFacts(listed, *published, "response " + id, faults);
    auditResponder(offers, listed, *published, "response " + id, faults);
}

} // namespace

std::vector<std::string> auditDealings(const WorldState& world, const nlohmann::json& reply, const std::string& viewer, std::time_t now)
{
    std::vector<std::string> faults;
    // Both are built when the first object needs them and then reused for the rest of the reply,
    // so a reply without journal rows or responses never pays for them.
    std::optional<MovementsById> movements;
    std::optional<GodOffers> offers;
    forEachObjectIn(reply, [&](const nlohmann::json& object) {
        if (showsCoupon(object))
            auditCoupon(world, object, viewer, now, faults);
        else if (showsJournalRow(object))
            auditJournalRow(movements ? *movements : movements.emplace(movementsById(world)), object, viewer, faults);
        else if (showsRequest(object))
            auditRequest(world, object, viewer, faults);
        else if (showsResponse(object))
            auditResponse(world, offers ? *offers : offers.emplace(world), object, faults);
    });
    return faults;
}

} // namespace devserver
