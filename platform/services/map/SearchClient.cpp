/*
 * Answers reverse geocoding and place searches on the device itself, from one process-wide state
 * that clients and the service side share. A reverse geocoding takes the oldest injected answer
 * or, with none waiting, looks the point up in a table of cities. A place search is answered on
 * the spot with generated places, or queued until the service side answers or fails it, oldest
 * first. Outcomes go through one helper, which posts them to the main queue and checks there that
 * the delegate is still alive.
 */
#include "services/map/SearchClient.h"

#include "dispatch/MainQueue.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <variant>

namespace svc::map {
namespace {

struct KnownCity {
    Coordinate centre;
    double radiusMeters;
    ReGeocode address;
};

/// A few cities: enough for a device to name where it is. Municipalities have no city name.
const std::vector<KnownCity>& knownCities()
{
    // The address texts fill ReGeocode in its declared order: full address, province, city,
    // district.
    static const std::vector<KnownCity> cities = {
        {{39.9042, 116.4074}, 80000, {"北京市东城区", "北京市", "", "东城区"}},
        {{31.2304, 121.4737}, 70000, {"上海市黄浦区", "上海市", "", "黄浦区"}},
        {{39.3434, 117.3616}, 70000, {"天津市和平区", "天津市", "", "和平区"}},
        {{29.5630, 106.5516}, 80000, {"重庆市渝中区", "重庆市", "", "渝中区"}},
        {{23.1291, 113.2644}, 60000, {"广东省广州市越秀区", "广东省", "广州市", "越秀区"}},
        {{22.5431, 114.0579}, 40000, {"广东省深圳市福田区", "广东省", "深圳市", "福田区"}},
        {{30.2741, 120.1551}, 60000, {"浙江省杭州市上城区", "浙江省", "杭州市", "上城区"}},
        {{32.0603, 118.7969}, 60000, {"江苏省南京市玄武区", "江苏省", "南京市", "玄武区"}},
        {{30.5728, 104.0668}, 60000, {"四川省成都市锦江区", "四川省", "成都市", "锦江区"}},
        {{30.5928, 114.3055}, 60000, {"湖北省武汉市江岸区", "湖北省", "武汉市", "江岸区"}},
        {{34.3416, 108.9398}, 60000, {"陕西省西安市新城区", "陕西省", "西安市", "新城区"}},
    };
    return cities;
}

using Injected = std::variant<ReGeocode, int>;

struct Service {
    // Each entry serves one reverse geocoding, first in, first out: a ReGeocode is reported as the
    // result, an int as a failure with that code.
    std::deque<Injected> injected;
    std::vector<ReGeocodeSearchRequest> reverseGeocodes;
    bool answersSearches = false;
    struct Search {
        // Held weakly, so a waiting search does not keep its client alive.
        std::weak_ptr<SearchClient> client;
        PlaceSearchRequest request;
    };
    std::deque<Search> searches;
};

Service& service()
{
    static Service state;
    return state;
}

} // namespace

std::shared_ptr<SearchClient> SearchClient::create(std::weak_ptr<SearchDelegate> delegate)
{
    // The constructor is private, so make_shared cannot reach it. Clients must be owned by a
    // shared_ptr, because searchAround queues weak_from_this().
    return std::shared_ptr<SearchClient>(new SearchClient(std::move(delegate)));
}

template <typename Call>
void SearchClient::tell(Call call) const
{
    // Captures a copy of the weak delegate rather than `this`, so the client may be gone when the
    // block runs. A report already posted still goes to the delegate attached at that time, even
    // if setDelegate has since replaced it.
    gcd::async([delegate = delegate_, call = std::move(call)] {
        if (auto alive = delegate.lock())
            call(*alive);
    });
}

namespace {

/// A page of places spread around the search centre, named after the keywords.
std::vector<Place> madeUpPlaces(const PlaceSearchRequest& request)
{
    const std::string name = request.keywords.empty() ? std::string("地点") : request.keywords;
    static const char* const streets[] = {"中山路", "人民路", "解放路", "建设路", "和平路", "长江路"};
    std::vector<Place> places;
    // At most eight places come back: the default page size of 20 gives 8, and zero or a negative
    // one gives an empty page.
    const int count = std::clamp(request.offset, 0, 8);
    for (int i = 0; i < count; ++i) {
        // Places alternate south and north while moving east: the first lies 0.002 degrees south
        // and east, the second 0.004 north and east. Each is farther out than the last, so the
        // page is already ordered by distance.
        const double step = 0.002 * (i + 1);
        Place place;
        place.name = name + "(" + streets[i % 6] + "店)";
        place.address = std::string(streets[i % 6]) + std::to_string(18 + 7 * i) + "号";
        place.location = {request.location.latitude + step * ((i % 2) ? 1 : -1), request.location.longitude + step};
        place.tel = "021-6" + std::to_string(2400000 + 1111 * i);
        places.push_back(std::move(place));
    }
    return places;
}

/// Metres from the centre, whole, filled into each place.
void fillDistances(const Coordinate& centre, std::vector<Place>& places)
{
    for (auto& place : places)
        place.distance = static_cast<int>(std::lround(distanceMeters(centre, place.location)));
}

} // namespace

void SearchClient::reverseGeocode(const Coordinate& location, bool requireExtension)
{
    reverseGeocode(ReGeocodeSearchRequest{location, 1000, requireExtension});
}

void SearchClient::reverseGeocode(const ReGeocodeSearchRequest& request)
{
    // Recorded before an answer is chosen, so requests that end in an injected answer or a failure
    // are listed too.
    service().reverseGeocodes.push_back(request);
    const auto location = request.location;
    auto& injected = service().injected;
    if (injected.empty()) {
        // The lookup runs now and only the report is delayed. A point outside the known cities is
        // reported as done with an empty result, not as a failure.
        tell([location, result = MapServer::lookUp(location)](SearchDelegate& d) { d.onReverseGeocodeDone(location, result); });
        return;
    }
    const auto answer = std::move(injected.front());
    injected.pop_front();
    if (const auto* result = std::get_if<ReGeocode>(&answer))
        tell([location, result = *result](SearchDelegate& d) { d.onReverseGeocodeDone(location, result); });
    else
        tell([code = std::get<int>(answer)](SearchDelegate& d) { d.didFailWithError({code, "逆地理编码失败"}); });
}

void SearchClient::searchAround(const PlaceSearchRequest& request)
{
    // Read at each call: switching this on leaves searches that are already queued waiting for
    // answerSearch or failSearch.
    if (service().answersSearches) {
        answer(request, madeUpPlaces(request));
        return;
    }
    service().searches.push_back({weak_from_this(), request});
}

void SearchClient::answer(const PlaceSearchRequest& request, std::vector<Place> places) const
{
    // Overwrites whatever distances the caller supplied, working on this function's own copy of
    // the list.
    fillDistances(request.location, places);
    tell([request, places = std::move(places)](SearchDelegate& d) { d.onPlaceSearchDone(request, places); });
}

void MapServer::injectReverseGeocode(const ReGeocode& result) { service().injected.emplace_back(result); }

void MapServer::failNextReverseGeocode(int failureCode) { service().injected.emplace_back(failureCode); }

ReGeocode MapServer::lookUp(const Coordinate& location)
{
    const KnownCity* nearest = nullptr;
    double nearestDistance = 0;
    for (const auto& city : knownCities()) {
        const double distance = distanceMeters(location, city.centre);
        // City circles can overlap, so the nearest centre wins: Beijing and Tianjin lie roughly
        // 100 km apart with radii of 80 and 70 km. On an exact tie the earlier table entry stays.
        if (distance <= city.radiusMeters && (!nearest || distance < nearestDistance)) {
            nearest = &city;
            nearestDistance = distance;
        }
    }
    return nearest ? nearest->address : ReGeocode{};
}

std::vector<ReGeocodeSearchRequest> MapServer::reverseGeocodeRequests() { return service().reverseGeocodes; }

void MapServer::setAnswersSearches(bool answers) { service().answersSearches = answers; }

std::vector<PlaceSearchRequest> MapServer::pendingSearches()
{
    std::vector<PlaceSearchRequest> pending;
    for (const auto& search : service().searches)
        pending.push_back(search.request);
    return pending;
}

bool MapServer::answerSearch(std::vector<Place> places)
{
    auto& searches = service().searches;
    if (searches.empty())
        return false;
    // Moved out before pop_front destroys the entry.
    const auto search = std::move(searches.front());
    searches.pop_front();
    if (const auto client = search.client.lock())
        client->answer(search.request, std::move(places));
    // True means a search was taken off the queue; if its client is gone, nobody is told.
    return true;
}

bool MapServer::failSearch(int code)
{
    auto& searches = service().searches;
    if (searches.empty())
        return false;
    const auto search = std::move(searches.front());
    searches.pop_front();
    if (const auto client = search.client.lock())
        client->tell([code](SearchDelegate& d) { d.didFailWithError({code, "搜索失败,请检查网络"}); });
    return true;
}

// Clears injected answers, recorded requests and queued searches, and turns automatic answers off.
// Reports already posted carry their own data and still run.
void MapServer::reset() { service() = Service{}; }

} // namespace svc::map
