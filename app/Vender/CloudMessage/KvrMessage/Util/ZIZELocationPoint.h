#pragma once
// A chat location as a map annotation: its coordinate (degrees) and title.
#include "services/im/MessageObjects.h"
#include "services/map/MapView.h"

#include <string>

namespace kvr {

struct ZIZELocationPoint : svc::map::PointAnnotation {
    explicit ZIZELocationPoint(const svc::im::LocationObject& location)
        : ZIZELocationPoint(svc::map::Coordinate{location.latitude, location.longitude}, location.title) {}
    ZIZELocationPoint(svc::map::Coordinate point, std::string name)
    {
        coordinate = point;
        title = std::move(name);
    }
};

} // namespace kvr
