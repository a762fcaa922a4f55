#pragma once
// What the recorder asks the world once every walk is over, for the methods whose screens the walks
// reach without sending what a person sends there: the request the screen sends when it succeeds,
// made for the seed account from the replies the walks kept. Asked after the walks, none of their
// changes reaches a walk.
#include "screen/ScreenReplies.h"

#include <nlohmann/json.hpp>

namespace devserver {
class World;
}

namespace fuzz {

/// The two methods the walks only call as the service refuses them (no category subscribed; a
/// group of someone else's), asked again as a screen asks when it succeeds: the seed account
/// subscribing to the first category of its city, and describing a group of its own. `account` is
/// the result of the seed account's sign-in.
void askAgainAccepted(devserver::World& world, ScreenReplies& replies, const nlohmann::json& account);

/// The methods no walk called, and those the walks only met refused (an order paid already), each
/// asked once with the request its screen sends when its form is filled in, a picture chosen and
/// uploaded or a page's button pressed: a form of several editors, each opened and saved in turn
/// (a bank account, with the real name the seed account was given), a choice from a picker, a
/// chat's red envelope, an event order's payment. Each is kept as the world answers it, in order,
/// so that one may follow another (a god's response chosen to the request published before it, a
/// photo deleted that was uploaded); a refusal the walks kept gives way only to a success.
void askFormsFilledIn(devserver::World& world, ScreenReplies& replies, const nlohmann::json& account);

} // namespace fuzz
