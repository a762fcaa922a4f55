/*
 * Keeps lookup tables that lead from a text, such as a phone number or a member's token, to the
 * rows that carry it, so that readers need not walk the whole world. Two static tables say what is
 * indexed: one pairs a kind of row with a function giving its keys, the other names a journal and
 * the field to key it by. build() fills everything from the world document, update() then follows
 * written rows, and appended() and cut() follow the end of a journal. The indexes hold ids and
 * positions rather than rows, so they must be brought up to date with each change of the document
 * before they are asked again.
 */
#include "devserver/WorldIndexes.h"

#include "devserver/WorldState.h"

namespace devserver {
namespace {

using Keys = std::vector<std::string>;

// An empty text gives no key, so rows lacking the fact are not gathered under "".
Keys oneKey(const std::string& text) { return text.empty() ? Keys{} : Keys{text}; }

// The object `row` holds under `key`; an empty one where it holds none.
const nlohmann::json& objectUnder(const nlohmann::json& row, const char* key)
{
    // Static because a reference to it is returned and has to outlive the call.
    static const nlohmann::json kNone = nlohmann::json::object();
    if (!row.is_object())
        return kNone;
    const auto found = row.find(key);
    return found != row.end() && found->is_object() ? *found : kNone;
}

// Adds the texts of the list `object` holds under `key` to `keys`.
void addListedTexts(const nlohmann::json& object, const char* key, Keys& keys)
{
    for (const auto& entry : listOf(object, key))
        if (entry.is_string() && !entry.get<std::string>().empty())
            keys.push_back(entry.get<std::string>());
}

// The dissolved flag is not looked at, so a dissolved group remains findable under its members and
// readers have to filter it out.
Keys memberTokensOf(const nlohmann::json& group)
{
    Keys tokens;
    for (const auto& member : listOf(objectUnder(group, "detail"), "members"))
        if (auto token = textOf(member, "user_token"); !token.empty())
            tokens.push_back(std::move(token));
    return tokens;
}

// Gathers the ids of all entries of a group into one index. Each key carries its list's name, so
// member "7" and photo "7" remain apart as "members:7" and "photo_list:7".
Keys groupEntryKeysOf(const nlohmann::json& group)
{
    Keys keys;
    const auto add = [&keys](const char* list, const std::string& id) {
        if (!id.empty())
            keys.push_back(groupEntryKey(list, id));
    };
    const auto& detail = objectUnder(group, "detail");
    for (const auto& member : listOf(detail, "members"))
        add("members", textOf(member, "group_member_id"));
    for (const auto& photo : listOf(detail, "photo_list"))
        add("photo_list", textOf(photo, "id"));
    for (const auto& application : listOf(group, "applicants"))
        add("applicants", textOf(application, "group_member_id"));
    // An open invitation is kept under its invitee, a spent one under its id.
    for (const auto& invitation : objectUnder(group, "invitations"))
        add("invitations", textOf(invitation, "invite_id"));
    // Here the id is the key of the object itself, so the value is not read.
    for (const auto& spent : objectUnder(group, "spent_invitations").items())
        add("invitations", spent.key());
    return keys;
}

// Collects both sides of an order from its detail and from its lists of buyers and gods. A token
// may come up twice; Index::remove copes with such repeats.
Keys sidesOfOrder(const nlohmann::json& order)
{
    Keys tokens;
    for (const char* side : {"user_token", "god_token"})
        if (auto token = textOf(objectUnder(order, "detail"), side); !token.empty())
            tokens.push_back(std::move(token));
    addListedTexts(order, "buyers", tokens);
    addListedTexts(order, "gods", tokens);
    return tokens;
}

// The row `id` of `kind` in the document `world`; nothing when it holds none.
const nlohmann::json* documentRow(const nlohmann::json& world, const std::string& kind, const std::string& id)
{
    const auto rows = world.find(kind);
    if (rows == world.end() || !rows->is_object())
        return nullptr;
    const auto row = rows->find(id);
    return row == rows->end() ? nullptr : &*row;
}

// What each index keys the rows of its kind by, in the order of WorldIndex.
struct IndexedFact {
    const char* kind;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
    Keys (*keysOf)(const nlohmann::json& row);
};

// The position in this table is the WorldIndex value, so an entry must be added at the same place
// in both. The static_assert in build() compares the counts but cannot notice a wrong order. A
// kind may appear several times: one written group feeds three indexes.
const IndexedFact kIndexedFacts[] = {
    {"users", [](const nlohmann::json& user) { return oneKey(textOf(user, "mobile")); }},
    {"feeds", [](const nlohmann::json& feed) { return oneKey(textOf(feed, "user_token")); }},
    {"feed_loves", [](const nlohmann::json& love) { return oneKey(textOf(love, "dongtai_id")); }},
    {"loves", [](const nlohmann::json& love) { return oneKey(textOf(love, "god_id")); }},
    {"groups", [](const nlohmann::json& group) { return oneKey(textOf(objectUnder(group, "detail"), "name")); }},
    {"groups", memberTokensOf},
    {"groups", groupEntryKeysOf},
    {"aptitudes", [](const nlohmann::json& aptitude) { return oneKey(textOf(aptitude, "token")); }},
    {"orders", sidesOfOrder},
    {"event_orders", [](const nlohmann::json& signedUp) { return oneKey(textOf(signedUp, "order_status")); }},
    {"comments", [](const nlohmann::json& comment) { return oneKey(textOf(comment, "dongtai_id")); }},
};

// What each index of a journal keys its rows by, in the order of JournalIndex.
struct JournalFact {
    const char* journal;
    const char* key;
};

// Matched to JournalIndex by position in the same way.
const JournalFact kJournalFacts[] = {
    {"movements", "token"},
};

} // namespace

// Both the index and findGroupEntry build their keys here, so the two cannot drift apart:
// "members" and "12" give "members:12".
std::string groupEntryKey(const std::string& list, const std::string& id) { return list + ":" + id; }

void WorldIndexes::Index::put(const std::string& id, std::vector<std::string> keys)
{
    // A row written with the keys it had (a group's new description) leaves its index as it is.
    if (const auto held = keysById.find(id); held == keysById.end() ? keys.empty() : held->second == keys)
        return;
    // The old keys have to go first, or a renamed group would still be found under its former
    // name.
    remove(id);
    for (const auto& key : keys)
        idsByKey[key].insert(id);
    // A row without keys is not recorded at all. The keys can be moved now because the loop above
    // has finished with them.
    if (!keys.empty())
        keysById[id] = std::move(keys);
}

// Works from the keys remembered for the id and not from the row, which by now may have changed or
// be gone.
void WorldIndexes::Index::remove(const std::string& id)
{
    const auto held = keysById.find(id);
    if (held == keysById.end())
        return;
    for (const auto& key : held->second) {
        const auto ids = idsByKey.find(key);
        // Happens when a row listed the same key twice: the first pass may already have dropped
        // the emptied entry.
        if (ids == idsByKey.end())
            continue;
        ids->second.erase(id);
        if (ids->second.empty())
            idsByKey.erase(ids);
    }
    // Comes last, because the loop above reads the keys through this entry.
    keysById.erase(held);
}

void WorldIndexes::build(const nlohmann::json& world)
{
    static_assert(std::size(kIndexedFacts) == kIndexCount);
    for (std::size_t index = 0; index < kIndexCount; ++index) {
        // Starting from an empty index lets build() be called again on another document without
        // leftovers.
        indexes_[index] = {};
        const auto rows = world.find(kIndexedFacts[index].kind);
        if (rows == world.end() || !rows->is_object())
            continue;
        for (const auto& [id, row] : rows->items())
            indexes_[index].put(id, kIndexedFacts[index].keysOf(row));
    }
    static_assert(std::size(kJournalFacts) == kJournalIndexCount);
    for (std::size_t index = 0; index < kJournalIndexCount; ++index) {
        journalIndexes_[index] = {};
        const auto rows = world.find(kJournalFacts[index].journal);
        if (rows == world.end() || !rows->is_array())
            continue;
        // Positions go in from first to last, the order that cut() depends on.
        for (std::size_t position = 0; position < rows->size(); ++position)
            appended(kJournalFacts[index].journal, position, (*rows)[position]);
    }
}

void WorldIndexes::update(const nlohmann::json& world, const RowKeys& written)
{
    for (const auto& [kind, id] : written)
        for (std::size_t index = 0; index < kIndexCount; ++index) {
            // The loop runs on after a match, since several indexes may share one kind.
            if (kind != kIndexedFacts[index].kind)
                continue;
            // The document must already hold the result of the write: a row found there is indexed
            // anew, and one that is missing is taken out.
            if (const auto* row = documentRow(world, kind, id))
                indexes_[index].put(id, kIndexedFacts[index].keysOf(*row));
            else
                indexes_[index].remove(id);
        }
}

// Has to be called in the order of the journal, so that each key's positions stay ascending. A row
// with an empty key is not indexed.
void WorldIndexes::appended(const std::string& journal, std::size_t position, const nlohmann::json& row)
{
    for (std::size_t index = 0; index < kJournalIndexCount; ++index)
        if (journal == kJournalFacts[index].journal)
            if (const auto key = textOf(row, kJournalFacts[index].key); !key.empty())
                journalIndexes_[index][key].push_back(position);
}

// Forgets the rows from `position` on, for a journal cut back to that length. Positions 2, 5 and 9
// cut at 5 leave just 2.
void WorldIndexes::cut(const std::string& journal, std::size_t position)
{
    for (std::size_t index = 0; index < kJournalIndexCount; ++index) {
        if (journal != kJournalFacts[index].journal)
            continue;
        auto& byKey = journalIndexes_[index];
        for (auto entry = byKey.begin(); entry != byKey.end();) {
            auto& positions = entry->second;
            // Looking at the end alone is enough because the positions ascend.
            while (!positions.empty() && positions.back() >= position)
                positions.pop_back();
            // erase() returns the entry that follows, which keeps the walk valid after a key has
            // lost its last position.
            entry = positions.empty() ? byKey.erase(entry) : std::next(entry);
        }
    }
}

// The pointers lead into `world` and last only until that journal changes. Gives an empty list for
// an unknown key or a missing journal.
std::vector<const nlohmann::json*> WorldIndexes::journalRows(const nlohmann::json& world, JournalIndex index, const std::string& key) const
{
    std::vector<const nlohmann::json*> rows;
    const auto& byKey = journalIndexes_[static_cast<std::size_t>(index)];
    const auto found = byKey.find(key);
    const auto journal = world.find(kJournalFacts[static_cast<std::size_t>(index)].journal);
    if (found == byKey.end() || journal == world.end() || !journal->is_array())
        return rows;
    // Positions are not checked against the journal's size, so cut() must have been told of any
    // shortening beforehand.
    for (const auto position : found->second)
        rows.push_back(&(*journal)[position]);
    return rows;
}

const char* WorldIndexes::kindOf(WorldIndex index) { return kIndexedFacts[static_cast<std::size_t>(index)].kind; }

// Returns a copy, so a caller can write rows, and so change the index, while going through the
// ids.
std::vector<std::string> WorldIndexes::ids(WorldIndex index, const std::string& key) const
{
    const auto& byKey = indexes_[static_cast<std::size_t>(index)].idsByKey;
    const auto found = byKey.find(key);
    return found == byKey.end() ? std::vector<std::string>{} : std::vector<std::string>(found->second.begin(), found->second.end());
}

} // namespace devserver
