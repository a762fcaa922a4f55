#pragma once
// The rows of a kind or a journal by a fact of theirs, so a call that needs one person's or one
// group's rows reads those alone and costs the same in a world of any size. WorldState keeps them:
// built from the rows a world starts with; an index of a kind brought up to date, before each look
// and when a call's changes are taken or rolled back, for the rows the call wrote (a row changed
// through what edit() gave is written); an index of a journal as rows are appended, and cut back
// with them by a rollback. An index holds what a row says, whatever its state: a dissolved group
// stays under its name, a deleted feed under its author, for the caller to judge.
#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace devserver {

enum class WorldIndex {
    UsersByMobile,   ///< "users" by their "mobile"
    FeedsByAuthor,   ///< "feeds" by their author's token, "user_token"
    FeedLovesByFeed, ///< "feed_loves" by the feed they love, "dongtai_id"
    LovesByGod,      ///< "loves" by the god they love, "god_id"
    GroupsByName,    ///< "groups" by their detail's "name"
    GroupsByMember,  ///< "groups" by the "user_token" of each of their member rows
    /// "groups" by each entry of theirs, as groupEntryKey() names it: a member row and an
    /// application by "group_member_id", a photo by "id", an invitation (a spent one too) by "invite_id"
    GroupsByEntry,
    AptitudesByPerson, ///< "aptitudes" by the applicant's "token"
    OrdersByParty,   ///< "orders" by each side: the detail's "user_token" and "god_token", each of "buyers" and "gods"
    EventOrdersByStatus, ///< "event_orders" by their "order_status"
    CommentsByFeed,  ///< "comments" by the feed they are on, "dongtai_id" (a deleted one's tombstone too)
};

enum class JournalIndex {
    MovementsByPerson, ///< "movements" by the "token" of the person whose account moved
};

/// The key GroupsByEntry keeps the entry `id` of a group's `list` ("members", "photo_list",
/// "applicants", "invitations") under.
std::string groupEntryKey(const std::string& list, const std::string& id);

class WorldIndexes {
public:
    using RowKeys = std::set<std::pair<std::string, std::string>>;

    /// Every index over `world` (a document of kinds, as WorldState::document() gives it).
    void build(const nlohmann::json& world);
    /// Brings every index up to date for the rows `written` names (kind, id), as `world` holds them
    /// now (a row no longer there leaves its index).
    void update(const nlohmann::json& world, const RowKeys& written);
    /// The kind of the rows `index` keys ("users", "groups", ...).
    static const char* kindOf(WorldIndex index);
    /// The ids of the rows of `index`'s kind under `key`, in the order of their ids.
    std::vector<std::string> ids(WorldIndex index, const std::string& key) const;

    /// `row` is now the row at `position` of `journal`.
    void appended(const std::string& journal, std::size_t position, const nlohmann::json& row);
    /// The rows of `journal` from `position` on are gone.
    void cut(const std::string& journal, std::size_t position);
    /// The rows of `world`'s journal of `index` it keys by `key`, oldest first.
    std::vector<const nlohmann::json*> journalRows(const nlohmann::json& world, JournalIndex index, const std::string& key) const;

private:
    // Hashed by key and by id, so a look or a write costs the same however many rows the kind has.
    struct Index {
        std::unordered_map<std::string, std::set<std::string>> idsByKey;
        std::unordered_map<std::string, std::vector<std::string>> keysById;

        void put(const std::string& id, std::vector<std::string> keys);
        void remove(const std::string& id);
    };

    static constexpr std::size_t kIndexCount = static_cast<std::size_t>(WorldIndex::CommentsByFeed) + 1;
    static constexpr std::size_t kJournalIndexCount = static_cast<std::size_t>(JournalIndex::MovementsByPerson) + 1;
    std::array<Index, kIndexCount> indexes_;
    std::array<std::map<std::string, std::vector<std::size_t>>, kJournalIndexCount> journalIndexes_;
};

} // namespace devserver
