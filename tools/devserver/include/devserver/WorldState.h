#pragma once
// What the stand-in service knows, as rows of three shapes, each stored as a table of its own
// (devserver/WorldStore.h):
//   kinds     id -> row:
//     "users"      token -> account: "token", "mobile", "password" (salt and digest, devserver/Secrets.h), "user_id",
//                  "balance" and "cash_balance" (cents), "used_coupons", "facts" (what only the
//                  account's record shows, devserver/WorldAccountRecords.h); the person's facts
//                  are their row of "people"
//     "people"     token -> everyone the world knows: "nickname", "avatar", "gender", "birthday", "sign",
//                  "position", "school", "hobbies", "company", "cover_image", "photo_list", "is_auth",
//                  "is_god", "god_id", "user_id", "distance" (metres), "online_at" (when last online), "hidden",
//                  "lat", "lng", "god_icons", "god_card" (a god's card in the god lists), ...
//     "gods"       god id -> the god's page ("god_info" as GetSelectGodInfo answers it)
//     "requests"   id -> a published request: its fields, "buyer", "status" ("open", "expired", "cancelled",
//                  "chosen" with the "order_id" it became), "created", "is_free" ("1" for a free one),
//                  "responses" (each its god's "god_id", its "response_id", the request's terms and
//                  when it is "due")
//     "orders"     id -> {"detail": the order's detail, "viewers": tokens that may see it besides its
//                  two sides, "buyers" and "gods": the sides' tokens where the detail names none,
//                  "deleted_by": the sides that took it off their lists (devserver/WorldOrderLists.h),
//                  "created" by the world, "moved" since the seed}; an event order's sign-up is its
//                  row of "event_orders"
//     "feeds"      feed id -> the feed, its author by "user_token" (whose facts a reply shows from the
//                  author's row), "deleted" once its author deleted it
//     "groups"     group id -> {"detail": the group as GetGroupDetail answers it, with its "members"
//                  as member rows ({"group_member_id", "user_token", "role"}: the owner's "role" is
//                  "1"; a caller's relation and the member count come from them, what a member's
//                  listing shows from his people row), "applicants": the applications to join ({"group_member_id",
//                  "user_token", "apply_content", "create_time", "status": "0" waiting, "1001"
//                  accepted, "1002" refused}), "invited": the tokens invited and not yet answering,
//                  "invitations": each one's latest {"by": who invited, "invite_id"}, "spent_invitations":
//                  the ids of those a later one replaced -> the invited token, "created" for a group made since the seed,
//                  "world_asked" once a person of the world asked to join it, "dissolved" once its
//                  owner dissolved it}
//     "categories" category id -> "cat_name", "cat_icon"
//     "coupons"    token -> the coupons of that user by id, each with its "coupon_status"
//     "coupon_offers" exchange code -> the coupon it gives, once to each account ("redeemed_by")
//     "pictures"   picture path below the files folder -> the nickname or category name it stands for
//     "sessions"   the digest of a session's secret -> {"account", "opened"} (devserver/ServiceSessions.h)
//     "signed_out" the tokens ended by logging out (until their account signs in again) -> true
//     "payments"   payment id -> a payment through a pay app (devserver/WorldPayments.h)
//     "comments"   comment id -> a feed's comment or reward (the seed's "<feed id>-<n>", a made one's
//                  "c<n>"), or {"deleted"} for any comment its writer deleted
//     "reservations" reservation id -> a seat reservation (devserver/WorldReservations.h)
//     "stores"     store id -> a store of the chain with its seat areas and managers (devserver/WorldStores.h)
//     "events", "event_orders"  the events with their items, and what each event order signed up
//                  for (devserver/WorldEvents.h)
//     "follows", "blacks", "remarks"  the relations between people (devserver/WorldRelations.h)
//     "loves"      "<lover>:<god id>" -> a love given to a god (devserver/WorldLoves.h)
//     "aptitudes"  aptitude id -> a person's application for an aptitude (devserver/WorldAptitudes.h)
//     "ratings"    rating id -> a rating of a god or of a buyer of an order (devserver/WorldRatings.h)
//     "favourite_places" id -> a person's favourite meeting place (devserver/WorldFavouritePlaces.h)
//     "bindings"   "<network>:<social id>" -> the account a WeChat or QQ identity signs in as
//                  (WorldSocialSignIn.cpp)
//     "texted_codes" "<purpose>:<mobile>" -> the verification code texted to that number for that
//                  purpose (devserver/WorldTextedCodes.h)
//     "cities", "circles"  the cities and districts, and the business circles (devserver/WorldCities.h)
//     "envelopes"  envelope id -> a red envelope: "sender", "receiver", "cents", "status" ("1"
//                  waiting, "3" opened, "4" returned), "sent" (devserver/WorldEnvelopes.h)
//     "conversations", "service_accounts"  the IM conversations and the service's own accounts
//                  they are held with (devserver/WorldConversations.h)
//   journals  rows in the order they came:
//     "responders" the gods who answer published requests ({"god_id"}), in the order they answer;
//                  a request is answered by those who hold its category
//     "movements"  every movement of money, a row for each side (devserver/WorldMoney.h)
//     "notices"    the notices of the seed and those kept for people since (devserver/WorldNotices.h)
//     "messages"   what was said in the conversations, in the order it was said (devserver/WorldConversations.h)
//     "im_handed"  what the IM side handed to each account's client (devserver/WorldConversations.h)
//   counters  name -> the next id it hands out: "next_request_id" (requests and event orders),
//             "next_user_id", "next_feed_id", "next_group_photo_id", ...
// Every write goes through the methods below, which note what they change, so a call stores only
// the rows it changed (a row it only read through edit() is no change). Money is kept in whole cents and shown as "12.50".
#include "devserver/ClientSettings.h"
#include "devserver/WorldIndexes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

using Cents = std::int64_t;

/// "12.5" -> 1250; nothing for text that is not a non-negative amount with at most two decimals.
std::optional<Cents> centsFromText(const std::string& text);
/// 1250 -> "12.50".
std::string textFromCents(Cents cents);
/// The same without the decimals it does not need: 1250 -> "12.5", 3000 -> "30".
std::string shortTextFromCents(Cents cents);

/// "12" -> 12; 0 for text that is not a whole number.
std::int64_t countFromText(const std::string& text);

/// Whether the JSON list `list` holds the text `value`.
bool listHas(const nlohmann::json& list, const std::string& value);

/// A text field of `object` ("" when missing or not text; numbers as their decimal text).
std::string textOf(const nlohmann::json& object, const std::string& key);

/// The list `object` holds under `key`, read in place; an empty list when it holds none.
const nlohmann::json& listOf(const nlohmann::json& object, const std::string& key);

/// The kinds and journals of the world, in the order they are seeded and stored.
const std::vector<std::string>& worldKinds();
const std::vector<std::string>& worldJournals();

/// What a run of calls changed since the last look: the rows of kinds (by kind and id; a row no
/// longer there was erased), the first row each journal gained, the counters that moved.
struct WorldChanges {
    std::set<std::pair<std::string, std::string>> rows;
    std::map<std::string, std::size_t> journalsFrom;
    std::set<std::string> counters;

    bool empty() const { return rows.empty() && journalsFrom.empty() && counters.empty(); }
};

class WorldState {
public:
    /// An empty world: every kind and journal without rows, no counters.
    WorldState();
    /// The world of `document` (as document() gives it), with nothing noted as changed.
    explicit WorldState(nlohmann::json document);

    /// The whole world as one document: each kind an object of its rows, each journal an array, each
    /// counter a number.
    const nlohmann::json& document() const { return data_; }

    /// The rows of `kind` by id (an empty object for a kind the world does not have).
    const nlohmann::json& rows(const std::string& kind) const;
    /// The row `id` of `kind`; nothing for an unknown or empty id.
    const nlohmann::json* row(const std::string& kind, const std::string& id) const;
    /// The row `id` of `kind` to change, noted as changed; nothing for an unknown or empty id.
    nlohmann::json* edit(const std::string& kind, const std::string& id);
    /// The row `id` of `kind` to change, made (null) when there is none yet; noted as changed.
    nlohmann::json& put(const std::string& kind, const std::string& id);
    void erase(const std::string& kind, const std::string& id);

    /// The ids of the rows `index` keys by `key` (devserver/WorldIndexes.h), in the order of their
    /// ids, as the rows stand now.
    std::vector<std::string> idsBy(WorldIndex index, const std::string& key) const;
    /// Those rows themselves, in the same order.
    std::vector<const nlohmann::json*> rowsBy(WorldIndex index, const std::string& key) const;

    /// The rows of `journal`, oldest first.
    const nlohmann::json& journal(const std::string& name) const;
    /// The rows of the journal of `index` that it keys by `key`, oldest first.
    std::vector<const nlohmann::json*> journalRowsBy(JournalIndex index, const std::string& key) const;
    void append(const std::string& journal, nlohmann::json row);

    /// The next id of `counter` ("next_request_id"), moved on.
    std::string takeId(const std::string& counter);
    /// Sets where `counter` starts.
    void setCounter(const std::string& counter, std::int64_t next);

    /// What changed since the last takeChanges() or rollBack(): the rows that differ from what they
    /// were before the first write to them (not those only read through edit(), or written back as
    /// they were), every journal and counter written.
    WorldChanges changes() const;
    /// The same, which it then forgets.
    WorldChanges takeChanges();
    /// Puts back every row, journal and counter written since the last takeChanges() as it was
    /// then, and forgets those writes.
    void rollBack();

    /// The account of `token`; nothing for an unknown or empty token.
    nlohmann::json* user(const std::string& token) { return edit("users", token); }
    const nlohmann::json* user(const std::string& token) const { return row("users", token); }
    nlohmann::json* userByMobile(const std::string& mobile);
    nlohmann::json* order(const std::string& id) { return edit("orders", id); }
    const nlohmann::json* order(const std::string& id) const { return row("orders", id); }
    nlohmann::json* request(const std::string& id) { return edit("requests", id); }
    /// The request one of whose responses has `responseId`.
    nlohmann::json* requestWithResponse(const std::string& responseId);
    const nlohmann::json* person(const std::string& token) const { return row("people", token); }
    /// The user id of the person `token`: their account's, else their people row's; "" for a token
    /// the world does not know.
    std::string userIdOf(const std::string& token) const;
    const nlohmann::json* god(const std::string& godId) const { return row("gods", godId); }
    nlohmann::json* feed(const std::string& id) { return edit("feeds", id); }
    const nlohmann::json* feed(const std::string& id) const { return row("feeds", id); }
    nlohmann::json* group(const std::string& id) { return edit("groups", id); }
    const nlohmann::json* group(const std::string& id) const { return row("groups", id); }

    Cents balance(const nlohmann::json& user) const;
    void setBalance(nlohmann::json& user, Cents cents);

    /// The service's own accounts, as the client's settings name them: no rows of the world, so
    /// neither seeded nor stored; a world knows them from its World (none by itself).
    const ServiceAccounts& serviceAccounts() const { return serviceAccounts_; }
    void setServiceAccounts(ServiceAccounts accounts) { serviceAccounts_ = std::move(accounts); }
    /// Whether `token` is one of the service's own accounts (a notice channel, a customer service).
    bool isServiceAccount(const std::string& token) const { return !roleOf(serviceAccounts_, token).empty(); }

private:
    /// The row `id` of `kind`, an empty id's too; nothing when there is none.
    const nlohmann::json* stored(const std::string& kind, const std::string& id) const;
    /// Notes the row as written to, and what it was before, at the first write since the last look.
    void noteChange(const std::string& kind, const std::string& id);

    nlohmann::json data_;
    WorldChanges changes_;
    /// What each row of changes_ was before its first write (nothing: there was no such row).
    std::map<std::pair<std::string, std::string>, std::optional<nlohmann::json>> rowsBefore_;
    /// What each counter of changes_ was before its first write (nothing: it had not started).
    std::map<std::string, std::optional<nlohmann::json>> countersBefore_;
    /// The rows by their facts, true to the rows but for those of changes_, which a look brings up
    /// to date first (so a world is read by one thread at a time, as World's lock sees to).
    mutable WorldIndexes indexes_;
    ServiceAccounts serviceAccounts_;
};

} // namespace devserver
