#pragma once
// Places of the world: a position read from a row's or a body's "lat" and "lng", and the distance
// between two of them.
#include <nlohmann/json.hpp>

#include <optional>

namespace devserver {

class WorldState;

struct Position {
    double lat = 0;
    double lng = 0;
};

/// The position `object`'s "lat" and "lng" (degrees as text) name; nothing when either is missing,
/// no number or out of range.
std::optional<Position> positionOf(const nlohmann::json& object);

/// Whether `at` is what a phone without a fix yet sends: "0" and "0".
bool isUnfixed(const Position& at);

/// Where the caller of a call with `body` stands: the body's "lat" and "lng", else (none given, or
/// a phone without a fix yet) the place of the person its "token" names.
std::optional<Position> callerPosition(const WorldState& world, const nlohmann::json& body);

/// How far from someone what lists show as near them lies at most: people, feeds.
constexpr double kNearbyMetres = 10000;

/// The metres between two places on the earth (haversine).
double metresBetween(const Position& a, const Position& b);

} // namespace devserver
