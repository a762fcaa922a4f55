#pragma once
// What the stand-in service knows, as one JSON document (so it is stored and restored whole):
//   "users"      token -> account: "token", "mobile", "password" (digest), "user_id", "nickname",
//                "avatar", "balance" (cents), "profile" (the sign-in reply), "member" (the member
//                reply), "used_coupons", "follows" (token -> followed, changed since the seed),
//                "blacked"
//   "people"     token -> everyone any reply lists: "nickname", "avatar", "gender", "birthday", "sign"
//   "gods"       god id -> the god's page ("god_info" as GetSelectGodInfo answers it)
//   "responders" the responses gods give to every published request (templates)
//   "requests"   id -> a published request: its fields, "buyer", "status", "created", "responses"
//   "orders"     id -> {"detail": the order's detail, "viewers": tokens that may see it, "buyers" and
//                "gods": the tokens whose buyer's or god's list shows it, "created" by the world,
//                "moved" since the seed}; an event order also "event": its detail, as
//                GetActiveOrderInfo answers it
//   "feeds"      feed id -> the feed's detail, as GetDongTaiDetail answers it (for a feed only a
//                list shows, its row with its author's name and picture), "deleted" once its
//                author deleted it
//   "posted_feeds" the ids of the feeds posted since the seed, oldest first
//   "categories" category id -> "cat_name", "cat_icon"
//   "coupons"    token -> the coupons of that user, each with its "coupon_status"
//   "pictures"   picture path below the files folder -> the nickname or category name it stands for
//   "withdrawals", "transfers"   records of money leaving or moving
//   "signed_out" the tokens ended by logging out (until their account signs in again)
//   "grabs"      request id of the seed's grab lists -> the tokens of the gods that grabbed it
//   "next_request_id" (requests and event orders), "next_user_id", "next_feed_id"
// Money is kept in whole cents and shown as "12.50".
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

using Cents = std::int64_t;

/// "12.5" -> 1250; nothing for text that is not a non-negative amount with at most two decimals.
std::optional<Cents> centsFromText(const std::string& text);
/// 1250 -> "12.50".
std::string textFromCents(Cents cents);

/// "12" -> 12; 0 for text that is not a whole number.
std::int64_t countFromText(const std::string& text);

/// Whether the JSON list `list` holds the text `value`.
bool listHas(const nlohmann::json& list, const std::string& value);

/// A text field of `object` ("" when missing or not text; numbers as their decimal text).
std::string textOf(const nlohmann::json& object, const std::string& key);

class WorldState {
public:
    nlohmann::json data = nlohmann::json::object();

    /// The account of `token`; nothing for an unknown or empty token.
    nlohmann::json* user(const std::string& token);
    const nlohmann::json* user(const std::string& token) const;
    nlohmann::json* userByMobile(const std::string& mobile);
    nlohmann::json* order(const std::string& id);
    const nlohmann::json* order(const std::string& id) const;
    nlohmann::json* request(const std::string& id);
    /// The request one of whose responses has `responseId`.
    nlohmann::json* requestWithResponse(const std::string& responseId);
    const nlohmann::json* person(const std::string& token) const;
    const nlohmann::json* god(const std::string& godId) const;
    nlohmann::json* feed(const std::string& id);
    const nlohmann::json* feed(const std::string& id) const;

    /// The next id of `counter` ("next_request_id"), moved on.
    std::string takeId(const std::string& counter);

    Cents balance(const nlohmann::json& user) const;
    void setBalance(nlohmann::json& user, Cents cents);
};

} // namespace devserver
