#pragma once
// Coordinates, the distance between two of them, and the map's projected plane: a coordinate
// becomes a map point on the Web Mercator square of `kWorldMapPoints` points a side (x eastwards
// from 180° W, y southwards from the top edge), and the metres between two map points are their
// straight distance times the metres one point spans at the mean latitude of the two.
#include "foundation/Properties.h"

namespace svc::map {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
};
KVR_DESCRIBE_STRUCT(Coordinate, (), (latitude, longitude))

struct MapPoint {
    double x = 0;
    double y = 0;
};

/// The side of the projected world, in map points.
inline constexpr double kWorldMapPoints = 268435456.0; // 2^28

/// Great-circle distance in metres (haversine on the mean Earth radius).
double distanceMeters(const Coordinate& from, const Coordinate& to);

/// The map point of a coordinate; latitudes are clamped to the projection's ±85.0511°.
MapPoint mapPointForCoordinate(const Coordinate& coordinate);
/// The coordinate of a map point.
Coordinate coordinateForMapPoint(const MapPoint& point);
/// Metres between two map points, scaled at their mean latitude.
double metersBetweenMapPoints(const MapPoint& a, const MapPoint& b);

} // namespace svc::map
