// The device's position, the GPS city and the browsed city.
#include "AppDelegate.h"

#include "KvrNestCacheManager.h"
#include "Models/Records/KvrRecordStore.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include "store/Database.h"

namespace kvr {
namespace {

/// A move this short (in metres) keeps the city as it was.
constexpr double kGeocodeDistance = 5;

// "Switch" is the first of the extra buttons given to the alert, so it comes after "Cancel" at
// index 0.
constexpr long kSwitchButton = 1;

bool isAuthorized(svc::map::AuthorizationStatus status)
{
    return status == svc::map::AuthorizationStatus::AuthorizedAlways ||
           status == svc::map::AuthorizationStatus::AuthorizedWhenInUse;
}

/// The city of a result, or its province for a municipality, without any "市".
std::string cityName(const svc::map::ReGeocode& result)
{
    // A result with an empty city and the province "北京市" gives "北京"; one with the city "杭州市" gives
    // "杭州". When both are empty the name is empty, which the caller takes as no city.
    return wrapper::replaceAll(result.city.empty() ? result.province : result.city, "市", "");
}

std::optional<CityInfoRLM> storedCityInfo()
{
    auto* database = store::Database::defaultDatabase();
    return database ? database->objectForPrimaryKey<CityInfoRLM>(CityInfoRLM::kToken) : std::nullopt;
}

void keepGpsCityInStoreCities(const std::string& gpsCity)
{
    auto& caches = KvrNestCacheManager::defaultManager();
    auto cache = caches.getVURNCityCache();
    // A cache without a GPS city counts as "", so the first city found always gets past this
    // check. The same city again leaves the archive and the displayed city untouched.
    if (cache.gpsCityName.value_or("") == gpsCity)
        return;
    cache.updateGPSCity(gpsCity);
    cache.updateDisplayCityName(gpsCity);
    caches.archiveVURNCityCache(cache);
}

} // namespace

void AppDelegate::reverseGeocodeCurrentPosition() { mapSearchService().reverseGeocode(locationCoordinate2D_, true); }

void AppDelegate::followAuthorizationStatus(svc::map::AuthorizationStatus status)
{
    // Losing the permission clears only the GPS city; the browsed city stays as it was.
    if (!isAuthorized(status)) {
        gpsCity_.clear();
        return;
    }
    mapLocationService().startUpdatingLocation();
    reverseGeocodeCurrentPosition();
}

void AppDelegate::locationManagerDidChangeAuthorizationStatus(svc::map::AuthorizationStatus status)
{
    followAuthorizationStatus(status);
}

void AppDelegate::didUpdateUserLocation(const svc::map::Coordinate& location)
{
    // Measured before the stored position is overwritten; after the assignment the distance would
    // always be 0 and no city would be looked up.
    const double moved = svc::map::distanceMeters(locationCoordinate2D_, location);
    locationCoordinate2D_ = location;
    if (moved > kGeocodeDistance)
        reverseGeocodeCurrentPosition();
}

void AppDelegate::didFailToLocateUser(const svc::map::Error& /*error*/) { gpsCity_.clear(); }

void AppDelegate::searchDidFailWithError(const svc::map::Error& /*error*/) { gpsCity_.clear(); }

void AppDelegate::onReGeocodeSearchDone(const svc::map::Coordinate& /*location*/, const svc::map::ReGeocode& result)
{
    gpsCity_ = cityName(result);
    if (gpsCity_.empty())
        return;
    keepGpsCityInStoreCities(gpsCity_);
    const auto record = storedCityInfo();
    if (!record)
        return;
    const std::string lastGpsCity = record->lastGPSCityName.value_or("");
    // On the first GPS city ever recorded, a user still browsing the whole country is moved to it
    // without being asked. A city already chosen stays.
    if (lastGpsCity.empty() && record->lastDisplayCityName.value_or("") == CityInfoRLM::kWholeCountry)
        displayCity_ = gpsCity_;
    // With "上海" recorded and "杭州" found, the user is asked and displayCity_ waits for the tap. An
    // unchanged city asks nothing and calls nothing.
    if (gpsCity_ != lastGpsCity && !lastGpsCity.empty()) {
        auto alert = std::make_shared<ui::AlertView>("", wrapper::replaceAll("是否切换到%@", "%@", gpsCity_),
                                                     weak_from_this(), localizedString("Cancel"),
                                                     std::vector<std::string>{localizedString("Switch")});
        alert->show();
    } else if (lastGpsCity.empty() && gpsCityChangedBlock_) {
        // Passes the browsed city, which equals the GPS city only if the step above has just set
        // it.
        gpsCityChangedBlock_(displayCity_);
    }
    // Comes last because the record read above must still hold the previous GPS city for the
    // comparison.
    KvrRecordStore::saveCities(displayCity_, gpsCity_);
}

void AppDelegate::clickedButtonAtIndex(ui::AlertView& /*alertView*/, long buttonIndex)
{
    if (buttonIndex != kSwitchButton)
        return;
    displayCity_ = gpsCity_;
    if (gpsCityChangedBlock_)
        gpsCityChangedBlock_(gpsCity_);
}

} // namespace kvr
