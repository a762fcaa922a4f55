#pragma once
// The web pages of the events (devserver/WorldEvents.h), drawn from their rows: an event's page and
// its share page (the addresses its home tile names, "h5_link_url" and "share_link") show the event's
// name and its items; an item's page and its orders' share page ("huodong_url", and "share_url" of
// what its orders show) show the item: its name, price, place, time, places left and lottery.
//
// Signing up from the page: the tile a signed-in person is shown leads to his event page with his
// page pass ("?viewer=<his public id>&pass=<pass>", a secret of his kept in "page_passes", made
// when his first session opens, which lets the page's forms sign him up and does nothing else). On that page each item of the running
// event with a place left carries a sign-up form: the count, each option field and the pay way to
// choose, sent with GET to "/event/<id>/signup" with the pass and an id of the form
// (kEventPageSignUpMethod makes the order). The answer page shows the order as its rows hold it;
// while it waits for its payment, the page's declared script asks the client, through its bridge's
// "payForJSInKvr", to pay it by the chosen way, and loads again when the client calls
// "payInKvrCallback". Without a pass, or once the event is over or full, the page says why and
// lists the ways it pays.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace devserver {

/// The method by which an event page's sign-up form makes its order.
inline constexpr const char* kEventPageSignUpMethod = "SignUpOnEventPage";
/// The rows of the page passes, by account: {"pass"}.
inline constexpr const char* kPagePasses = "page_passes";
/// The key under which an event order made by a page form keeps the form's id.
inline constexpr const char* kPageFormKey = "form";

/// Gives `account` his page pass unless he has one; a session of his opening calls it
/// (devserver/ServiceSessions.h), so a signed-in person always has one.
void keepPagePass(WorldState& world, const std::string& account);
/// `address`, an event page of the service, as `account` is shown it: with his page pass; any other
/// address, or for an account without a pass, as it is.
std::string eventPageAddressFor(const WorldState& world, const std::string& address, const std::string& account);
/// An address eventPageAddressFor wrote, taken apart: the page, and the viewer and pass of its
/// query (empty without them).
struct PassedPageAddress {
    std::string page;
    std::string viewer;
    std::string pass;
};
PassedPageAddress passedPageAddress(const std::string& address);
/// The account whose public id is `viewer` and whose page pass is `pass`; nothing for any other pair.
std::optional<std::string> pageViewer(const WorldState& world, const std::string& viewer, const std::string& pass);

/// The page at `address`, written as the rows write it ("http://127.0.0.1:8035/event/12"), as
/// `viewer` (the account of a valid page pass, with that pass) sees it; nothing for an address that
/// is no event page of the service (devserver/WebPages.h) or that no event or item of the world names.
struct PageViewer {
    std::string account;
    std::string pass;
};
std::optional<std::string> eventPage(const WorldState& world, const std::string& address,
                                     const std::optional<PageViewer>& viewer = std::nullopt);

/// The page that answers the sign-up form of the event `eventId`, sent by `viewer` (nothing: a
/// pass that is not his), from what kEventPageSignUpMethod replied.
std::string signUpAnswerPage(const WorldState& world, const std::string& eventId, const std::optional<PageViewer>& viewer,
                             const nlohmann::json& reply);

} // namespace devserver
