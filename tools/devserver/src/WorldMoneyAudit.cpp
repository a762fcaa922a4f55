/*
 * Checks the coupons and money journal rows in a reply against what the world holds, returning one
 * sentence per mismatch. auditMoney walks the reply's objects, recognises each kind by its keys
 * and hands it to the matching audit, which looks up the viewer's row and compares fields as text.
 * An object that fits neither shape is passed over, so an empty result only means that no
 * recognised row disagreed.
 */
#include "devserver/WorldMoneyAudit.h"

#include "devserver/JsonObjects.h"
#include "devserver/WorldCoupons.h"

#include <string_view>

namespace devserver {
namespace {

bool showsCoupon(const nlohmann::json& object)
{
    return object.contains("id") && object.contains("coupon_type") && object.contains("limit_money");
}

void auditCoupon(const WorldState& world, const nlohmann::json& listed, const std::string& viewer, std::time_t now,
                 std::vector<std::string>& faults)
{
    const auto id = textOf(listed, "id");
    const auto row = couponShownTo(world, viewer, id, now);
    if (!row) {
        faults.push_back("lists coupon " + id + ", which is not one of the caller's");
        return;
    }
    // Only scalar fields are compared; nested objects and arrays are skipped. The keys come from
    // the listed coupon, so a field the reply leaves out is no fault.
    for (const auto& [key, value] : listed.items())
        if (!value.is_structured() && textOf(listed, key) != textOf(*row, key))
            faults.push_back("shows coupon " + id + "'s " + key + " as \"" + textOf(listed, key) + "\", the row \"" + textOf(*row, key) + "\"");
}

bool showsJournalRow(const nlohmann::json& object)
{
    return object.contains("inorout") && std::string_view(textOf(object, "id")).starts_with("J");
}

// Returns a pointer into the world's journal, or null when no movement has the id; it must not be
// kept across a change to that journal.
const nlohmann::json* movementOf(const WorldState& world, const std::string& id)
{
    for (const auto& movement : world.journal("movements"))
        if (textOf(movement, "id") == id)
            return &movement;
    return nullptr;
}

void auditJournalRow(const WorldState& world, const nlohmann::json& listed, const std::string& viewer, std::vector<std::string>& faults)
{
    const auto id = textOf(listed, "id");
    // The listed id is the movement's with a "J" in front: "J17" looks up "17". showsJournalRow
    // has already required the "J", so substr(1) cannot throw here.
    const auto* movement = movementOf(world, id.substr(1));
    if (!movement || textOf(*movement, "token") != viewer) {
        faults.push_back("lists journal row " + id + ", which is no movement of the caller's");
        return;
    }
    // A movement without "in" counts as outgoing. Two spellings pass for each direction: "I" or
    // "1" for in, "O" or "2" for out.
    const auto in = movement->value("in", false);
    const auto direction = textOf(listed, "inorout");
    if (direction != (in ? "I" : "O") && direction != (in ? "1" : "2"))
        faults.push_back("shows journal row " + id + " as \"" + direction + "\", the movement " + (in ? "in" : "out"));
    if (const auto money = textFromCents(movement->value("cents", Cents{0})); textOf(listed, "money") != money)
        faults.push_back("shows journal row " + id + "'s money as \"" + textOf(listed, "money") + "\", the movement \"" + money + "\"");
    if (listed.contains("trade_type") && textOf(listed, "trade_type") != textOf(*movement, "trade_type"))
        faults.push_back("shows journal row " + id + "'s kind as \"" + textOf(listed, "trade_type") + "\", the movement \"" +
                         textOf(*movement, "trade_type") + "\"");
}

} // namespace

std::vector<std::string> auditMoney(const WorldState& world, const nlohmann::json& reply, const std::string& viewer, std::time_t now)
{
    std::vector<std::string> faults;
    forEachObjectIn(reply, [&](const nlohmann::json& object) {
        if (showsCoupon(object))
            auditCoupon(world, object, viewer, now, faults);
        else if (showsJournalRow(object))
            auditJournalRow(world, object, viewer, faults);
    });
    return faults;
}

} // namespace devserver
