#pragma once
// Coordinates and the distance between two of them.
namespace svc::map {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
};

/// Great-circle distance in metres (haversine on the mean Earth radius).
double distanceMeters(const Coordinate& from, const Coordinate& to);

} // namespace svc::map
