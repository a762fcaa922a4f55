#pragma once
// The remote methods the world answers itself, because they change it or read what others change.
// Every other method, and every case a method leaves to it, is answered from its fixture file.
// Each area registers its methods in a table of its own (accounts, password resets, social
// sign-ins, requests, orders, money, coupons, people, gods, feeds, events, groups, group lists,
// reservations, verification, god preferences, god switches, subscriptions, aptitudes here; red
// envelopes, notices, relations, finding and feed comments in their own headers); a method answers
// nothing to hand the call to the fixture.
#include "devserver/Fixtures.h"
#include "devserver/ResponsePace.h"
#include "devserver/ServiceTime.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace devserver {

/// One call on the world, made under its lock.
struct WorldCall {
    WorldState& world;
    const std::string& method;
    const nlohmann::json& body;
    const Fixtures& fixtures;
    std::time_t now = 0;
    /// When the responses to a request published by this call come.
    ResponsePace responsePace = ResponsePace::atOnce();
    /// Set by a method that changed the world, so it is stored.
    bool changed = false;

    /// A text field of the body.
    std::string field(const std::string& key) const { return textOf(body, key); }
    /// The reply the fixture gives this call (a template for what the world fills in).
    nlohmann::json fixtureReply() const { return fixtures.replyFor(method, body); }
    /// The account the body's "token" names; nothing for an unknown token.
    nlohmann::json* caller() const { return world.user(field("token")); }
    /// A refusal the fixture scripts for this very call (a case matched on more than the token,
    /// such as an order of the seed that tells a story); nothing when it scripts none.
    std::optional<nlohmann::json> scriptedRefusal() const;
};

using WorldMethod = std::function<std::optional<nlohmann::json>(WorldCall&)>;
using WorldMethodTable = std::map<std::string, WorldMethod>;

/// Every method the world answers.
const WorldMethodTable& worldMethods();

void addAccountMethods(WorldMethodTable& table);
void addRequestMethods(WorldMethodTable& table);
void addOrderMethods(WorldMethodTable& table);
void addMoneyMethods(WorldMethodTable& table);
void addCouponMethods(WorldMethodTable& table);
void addPeopleMethods(WorldMethodTable& table);
void addGodMethods(WorldMethodTable& table);
void addFeedMethods(WorldMethodTable& table);
void addEventMethods(WorldMethodTable& table);
void addGroupMethods(WorldMethodTable& table);
void addGroupListMethods(WorldMethodTable& table);
void addReservationMethods(WorldMethodTable& table);
void addStoreMethods(WorldMethodTable& table);
void addVerificationMethods(WorldMethodTable& table);
void addGodPreferenceMethods(WorldMethodTable& table);
void addGodSwitchMethods(WorldMethodTable& table);
void addSubscriptionMethods(WorldMethodTable& table);
void addPasswordResetMethods(WorldMethodTable& table);
void addSocialSignInMethods(WorldMethodTable& table);
void addTextedCodeMethods(WorldMethodTable& table);
void addAptitudeMethods(WorldMethodTable& table);
void addPhotoMethods(WorldMethodTable& table);
void addPresenceMethods(WorldMethodTable& table);

/// The refusal of a call whose "token" was ended by logging out ("10001"); nothing for any other.
std::optional<nlohmann::json> refusalOfSignedOut(const WorldState& world, const nlohmann::json& body);
/// Whether `method` signs an account in (or up): its success hands the account its own record, in
/// its result or in the result's "member_info".
bool isSignInMethod(const std::string& method);
/// Takes back the end of the token that a successful sign-in of `method` hands out again; whether
/// it did.
bool noteSignIn(WorldState& world, const std::string& method, const nlohmann::json& reply);

/// The code of a payment the balance does not cover.
inline constexpr const char* kCodeBalanceTooLow = "8050";
/// The code of a call that failed, whose "msg" says so.
inline constexpr const char* kCodeServiceFailed = "8020";

// The envelopes the world answers with.

/// {"code": "8000", "msg": msg, "result": result}.
nlohmann::json succeeded(nlohmann::json result, const std::string& msg = "");
/// {"code": code, "msg": msg, "result": ""}.
nlohmann::json refused(const std::string& code, const std::string& msg);
/// The refusal of a call whose token names no account ("10001").
nlohmann::json notSignedIn();

/// The whole years of someone born on `birthday` ("yyyy-MM-dd") at `time` in the service's zone, as
/// text; "" for a birthday that is no date.
std::string ageOn(const std::string& birthday, std::time_t time);

} // namespace devserver
