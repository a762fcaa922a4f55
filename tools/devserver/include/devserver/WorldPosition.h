#pragma once
// Where people are: a row's or a caller's "lat" and "lng", and the metres between two places.
#include <nlohmann/json.hpp>

#include <optional>

namespace devserver {

struct Position {
    double lat = 0;
    double lng = 0;
};

/// The place an object's "lat" and "lng" give; nothing when either is missing or no coordinate.
std::optional<Position> positionOf(const nlohmann::json& object);

/// The metres between two places on the earth (haversine).
double metresBetween(const Position& a, const Position& b);

} // namespace devserver
