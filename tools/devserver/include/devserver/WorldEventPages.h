#pragma once
// The web pages of the events (devserver/WorldEvents.h), drawn from their rows: an event's page and
// its share page (the addresses its home tile names, "h5_link_url" and "share_link") show the event's
// name and its items; an item's page and its orders' share page ("huodong_url", and "share_url" of
// what its orders show) show the item: its name, price, place, time, places left and lottery, and the
// ways the page pays.
#include "devserver/WorldState.h"

#include <optional>
#include <string>

namespace devserver {

/// The page at `address`, written as the rows write it ("http://127.0.0.1:8035/event/12"); nothing
/// for an address that is no event page of the service (devserver/WebPages.h) or that no event or
/// item of the world names.
std::optional<std::string> eventPage(const WorldState& world, const std::string& address);

} // namespace devserver
