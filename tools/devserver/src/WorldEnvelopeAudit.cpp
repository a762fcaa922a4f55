/*
 * Checks red envelopes in two ways and returns a sentence for each fault. auditEnvelopeRows holds
 * the stored rows against the journal: the movements kept for each envelope must equal those its
 * state implies. auditEnvelopeRecords holds the envelope records of a reply against the stored
 * rows. Both read amounts through heldCents, so a malformed amount counts as 0 instead of
 * throwing.
 */
#include "devserver/WorldEnvelopeAudit.h"

#include "devserver/JsonObjects.h"
#include "devserver/WorldMoney.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace devserver {
namespace {

// A movement of an envelope's money: whose side, whether it came in, how much.
using EnvelopeMove = std::tuple<std::string, bool, Cents>;
using EnvelopeMoves = std::multiset<EnvelopeMove>;

// The movements the journal keeps of each envelope's money, by the envelope's id.
std::map<std::string, EnvelopeMoves> envelopeMovesKept(const WorldState& world)
{
    std::map<std::string, EnvelopeMoves> moves;
    // Gift movements whose source is no envelope row are left out. A multiset keeps repeated
    // movements, so a payment journaled twice does not pass for one.
    for (const auto& movement : world.journal("movements"))
        if (const auto source = textOf(movement, "source"); textOf(movement, "kind") == kJournalGift && world.row("envelopes", source))
            moves[source].emplace(textOf(movement, "token"), movement.value("in", false), movement.value("cents", Cents{0}));
    return moves;
}

// The money an envelope's row holds; 0 for none, or for what is no whole number of cents.
Cents heldCents(const nlohmann::json& envelope)
{
    const auto cents = envelope.find("cents");
    return cents != envelope.end() && cents->is_number_integer() ? cents->get<Cents>() : 0;
}

// Its shares as its record shows them: one when the row names none.
std::string sharesOf(const nlohmann::json& envelope) { return envelope.contains("count") ? textOf(envelope, "count") : "1"; }

// The movements an envelope's money made in the state its row is in.
EnvelopeMoves envelopeMovesMade(const nlohmann::json& envelope)
{
    // The sender's payment is there in every state. For 500 cents from A to B, state "1" gives
    // only A out 500; state "3" adds B in 500, and state "4" adds A in 500, the money back with
    // its sender.
    const auto sender = textOf(envelope, "sender");
    const auto cents = heldCents(envelope);
    EnvelopeMoves made;
    made.emplace(sender, false, cents);
    if (textOf(envelope, "status") == "3")
        made.emplace(textOf(envelope, "receiver"), true, cents);
    if (textOf(envelope, "status") == "4")
        made.emplace(sender, true, cents);
    return made;
}

bool knownToTheWorld(const WorldState& world, const std::string& token) { return world.person(token) || world.user(token); }

void auditEnvelopeRow(const WorldState& world, const std::string& id, const nlohmann::json& envelope, const EnvelopeMoves& kept,
                      std::vector<std::string>& faults)
{
    const auto what = "the envelope " + id;
    const auto sender = textOf(envelope, "sender");
    const auto receiver = textOf(envelope, "receiver");
    if (!knownToTheWorld(world, sender) || !knownToTheWorld(world, receiver) || sender == receiver)
        faults.push_back(what + " is from \"" + sender + "\" to \"" + receiver + "\", not between two people the world knows");
    // heldCents gives 0 for a missing or fractional amount, so those are caught here along with
    // zero and negative ones; the message dumps the raw value to tell them apart.
    if (heldCents(envelope) <= 0 || sharesOf(envelope) != "1")
        faults.push_back(what + " holds " + envelope.value("cents", nlohmann::json()).dump() + " cents in " + sharesOf(envelope) +
                         " shares, not an amount for its receiver");
    const auto status = textOf(envelope, "status");
    if (status != "1" && status != "3" && status != "4")
        faults.push_back(what + " is in the state \"" + status + "\", which no envelope is in");
    // "opened" must be present in state "3" and absent in every other state.
    if (!envelope.value("sent", nlohmann::json()).is_number_integer() || envelope.contains("opened") != (status == "3"))
        faults.push_back(what + " has no time it was sent, or an opening time that does not match its state \"" + status + "\"");
    // Compares side, direction and amount, whatever the order of the journal, so the right number
    // of rows with a wrong amount is a fault too.
    if (kept != envelopeMovesMade(envelope))
        faults.push_back(what + " in the state \"" + status + "\" has " + std::to_string(kept.size()) +
                         " rows of its money in the journal, not one for each side it left and reached");
}

} // namespace

std::vector<std::string> auditEnvelopeRows(const WorldState& world)
{
    std::vector<std::string> faults;
    const auto kept = envelopeMovesKept(world);
    for (const auto& [id, envelope] : world.rows("envelopes").items()) {
        // An envelope the journal does not mention is checked against an empty set, which never
        // matches, since the sender's payment is always expected.
        const auto moves = kept.find(id);
        auditEnvelopeRow(world, id, envelope, moves == kept.end() ? EnvelopeMoves() : moves->second, faults);
    }
    return faults;
}

std::vector<std::string> auditEnvelopeRecords(const WorldState& world, const nlohmann::json& reply)
{
    std::vector<std::string> faults;
    forEachObjectIn(reply, [&](const nlohmann::json& shown) {
        // These two keys mark an envelope record; other objects of the reply are passed over.
        if (!shown.contains("give_type") || !shown.contains("to_user_token"))
            return;
        const auto id = textOf(shown, "id");
        const auto* envelope = world.row("envelopes", id);
        if (!envelope) {
            faults.push_back("shows the envelope " + id + ", which the world does not keep");
            return;
        }
        // A sender who is not among the world's persons is expected to show an empty nickname and
        // avatar.
        const auto* sender = world.person(textOf(*envelope, "sender"));
        const auto money = textFromCents(heldCents(*envelope));
        // Until the envelope is opened, its record has to show nothing taken: a get_count of "0"
        // and a get_money of "0.00", whatever total it holds.
        const bool opened = textOf(*envelope, "status") == "3";
        const std::pair<const char*, std::string> facts[] = {
            {"total_money", money},
            {"total_count", sharesOf(*envelope)},
            {"to_user_token", textOf(*envelope, "receiver")},
            {"status", textOf(*envelope, "status")},
            {"get_count", opened ? "1" : "0"},
            {"get_money", opened ? money : "0.00"},
            {"nickname", sender ? textOf(*sender, "nickname") : ""},
            {"avatar", sender ? textOf(*sender, "avatar") : ""},
        };
        // Every fact is compared, whether or not the record carries its key, unlike a check that
        // goes by the keys shown.
        for (const auto& [key, fact] : facts)
            if (textOf(shown, key) != fact)
                faults.push_back("shows the envelope " + id + "'s " + key + " as \"" + textOf(shown, key) + "\", its rows \"" + fact + "\"");
    });
    return faults;
}

} // namespace devserver
