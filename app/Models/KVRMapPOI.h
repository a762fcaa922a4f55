#pragma once
// A place the order screens can choose: a result of the map service's place search, or one of the
// chain's stores. It measures its distance from the device's latest position once, when made, in
// whole metres cut toward zero (a distance that cannot be measured is 0). Archived by property name.
#include "Models/KvrModel.h"
#include "Models/StoreModels.h"

#include "services/map/SearchClient.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kvr {

struct KVRMapPOI : KvrModel {
    // The search record's fields.
    std::string name;
    std::string address;
    svc::map::Coordinate location;
    std::string tel;
    std::int64_t distance = 0;
    // The app's own.
    bool selected = false;
    bool isRecommendedShop = false;
    std::optional<std::string> id;
    std::optional<std::string> image;

    KVRMapPOI() = default;
    /// A found place: not selected, not a store, no id, image or phone.
    explicit KVRMapPOI(const svc::map::Place& place);
    /// A store: its texts and id, at its "lat" and "lng" read as numbers (0 where not a number).
    explicit KVRMapPOI(const VURNShop& store);

    /// Metres from the device's latest position.
    static double getDistanceWithPOIOne(const svc::map::Place& place);
    static double getDistanceWithVURNShop(const VURNShop& store);

    bool isSelected() const { return selected; }
    void changeSelectedState(bool isSelected) { selected = isSelected; }
};
KVR_DESCRIBE_STRUCT(KVRMapPOI, (KvrModel),
                    (name, address, location, tel, distance, selected, isRecommendedShop, id, image))

/// A coordinate from decimal texts; a missing text or one that is not a number gives 0.
svc::map::Coordinate coordinateFromTexts(const std::optional<std::string>& lat, const std::optional<std::string>& lng);
/// Metres from the device's latest position to `coordinate`, through the map's projection.
double metersFromDevice(const svc::map::Coordinate& coordinate);
/// "%.1fkm" of the metres.
std::string kilometreText(double meters);

} // namespace kvr
