#pragma once
// The consistency check of the world, as the tests run it: every list the world serves is read
// through the world's own methods, with the bodies its fixture files answer, and each item listed
// must have its detail:
//   each order row            GetPlayOrderDetail of its id, by the user whose list shows it; an
//                             event order's also GetActiveOrderInfo, with the row's place, time
//                             and amount
//   each person listed        GetUserProfile of their token, with the nickname they are listed under
//                             (the people lists, the feeds)
//   each god that responds    GetSelectGodInfo of their god id, with the same nickname
//   each account              GetUserProfile and GetMemberInfo of its token
//   each order                GetPlayOrderDetail by each of its viewers who has an account
//   each IM conversation      each party a person or service account the world knows; each
//                             message delivered, its writer and reader under their own names and
//                             pictures (a person's GetUserProfile with that name), its team's group;
//                             each customer service one name and picture in its chats, its IM user
//                             info and its GetUserProfile
//   each group listed         GetGroupDetail of its id, with the same name (also each IM team)
//   each store listed         GetShopSeat of its id, every area the store's own
//   each reservation listed   GetReserveOrder of its id, at the store it is listed at, which a
//                             store list shows
//   each notice               its order's GetPlayOrderDetail by the user it is sent to, its
//                             invitation's group under the same name, its applicant's profile
//   each feed listed          GetDongTaiDetail of its id, by the same author (the timelines, the
//                             users' feed lists, the profiles' latest feeds); its author, lovers
//                             and commenters (its latest comments too) profiles under the names
//                             shown, its comments its own
//   each feed message         its feed the reader's own, its replier a profile; each feed badge
//                             the count of the reader's new messages and the latest one's avatar
//   each event tile and item  a page the service serves; an item's place a store a store list
//                             shows at the same address, the event order its sign-up makes its
//                             GetActiveOrderInfo
//   each event order          at such a store, on a page the service serves, under the name of the
//                             tile that shows that page
// The audit reads every reply of every "Get..." and "Search..." method, with the bodies its
// fixture answers, as every account: every person a reply lists has the facts of their row under
// whatever keys the reply shows them, and no reply lists a token the world does not know; an
// account's own record shows the facts of its rows (devserver/WorldAccountRecords.h); every
// group, feed, order, store, seat area, reservation, store play order, event, event item and event
// order a reply lists is one the world has, with the facts of its row (devserver/WorldThingAudit.h,
// devserver/WorldPlaceAudit.h); every coupon, account journal row, request and response is the
// caller's own, with the facts of its row (devserver/WorldDealingsAudit.h); every notice is one the
// world keeps, with its row's kind and text (devserver/WorldNoticeAudit.h); every red envelope record
// is an envelope the world keeps, with the facts of its row (devserver/WorldEnvelopeAudit.h). Beside
// the replies, every rating rates its own finished order, every rated side has its rating, and
// every god has a category row counting no fewer orders than he finished in it
// (devserver/WorldRatingAudit.h); every order names the god of its sides (devserver/WorldGodIdAudit.h);
// every envelope is between two people the world knows with a journal row of its money for each
// side (devserver/WorldEnvelopeAudit.h); every account's balances are what its movements add up to
// (devserver/WorldLedgerAudit.h); and every reservation's taker holds a bound card, every completed
// one paid from his member account (devserver/WorldSeatAudit.h).
#include "devserver/World.h"

#include <string>
#include <vector>

namespace devserver {

/// What the check finds wrong in `world`, one line a fault; empty for a coherent world. Publishes
/// and answers a request of `buyer` to see the gods respond, so it changes the world.
std::vector<std::string> checkWorld(World& world, const std::filesystem::path& fixtures, const std::string& buyer);

/// What the audit finds wrong in the replies of `world`, one line a fault; empty when every reply
/// draws its people from their rows.
std::vector<std::string> auditWorld(World& world, const std::filesystem::path& fixtures);

/// What the session audit finds wrong: every account signed in, every reply of the audit as the wire
/// gives it (devserver/ServiceSessions.h) shows no session but the caller's own. Opens a session for
/// every account, so it changes the world.
std::vector<std::string> auditWorldSessions(World& world, const std::filesystem::path& fixtures);

} // namespace devserver
