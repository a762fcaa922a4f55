#pragma once
// The map service's search: reverse geocoding of a coordinate (answered from a small table of
// cities on the device unless the service side injects an answer) and place search around a point
// (answered by the service side, or at once with made-up places around the centre when it answers
// by itself). Answers and failures reach the delegate on the main queue while it is attached; a
// failure carries a localised description.
#include "services/map/Geo.h"
#include "services/map/LocationManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace svc::map {

struct ReGeocode {
    std::string formattedAddress;
    std::string province;
    std::string city; ///< empty for a municipality, whose name is the province
    std::string district;
};

/// Reverse geocoding: an extended answer carries the city and province besides the address.
struct ReGeocodeSearchRequest {
    Coordinate location;
    int radius = 1000; ///< metres
    bool requireExtension = false;
};

struct PlaceSearchRequest {
    std::string keywords;
    std::string types;
    Coordinate location;
    int radius = 3000;
    bool sortByDistance = true;
    int offset = 20; ///< results per page
    int page = 1;
    bool requireExtension = false;
};

struct Place {
    std::string name;
    std::string address;
    Coordinate location;
    std::string tel;
    int distance = 0; ///< metres from the search centre
};

class SearchDelegate {
public:
    virtual ~SearchDelegate() = default;
    virtual void onReverseGeocodeDone(const Coordinate& /*location*/, const ReGeocode& /*result*/) {}
    virtual void onPlaceSearchDone(const PlaceSearchRequest& /*request*/, const std::vector<Place>& /*places*/) {}
    virtual void didFailWithError(const Error& /*error*/) {}
};

class SearchClient : public std::enable_shared_from_this<SearchClient> {
public:
    static std::shared_ptr<SearchClient> create(std::weak_ptr<SearchDelegate> delegate);

    void reverseGeocode(const ReGeocodeSearchRequest& request);
    void reverseGeocode(const Coordinate& location, bool requireExtension);
    void searchAround(const PlaceSearchRequest& request);
    /// Replaces the delegate; an empty one detaches it, so later answers reach nobody.
    void setDelegate(std::weak_ptr<SearchDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    friend class MapServer;
    explicit SearchClient(std::weak_ptr<SearchDelegate> delegate) : delegate_(std::move(delegate)) {}
    template <typename Call>
    void tell(Call call) const;
    void answer(const PlaceSearchRequest& request, std::vector<Place> places) const;

    std::weak_ptr<SearchDelegate> delegate_;
};

/// The map service's side, driven by tests and the shell.
class MapServer {
public:
    /// The next reverse geocoding answers `result` (or fails with `failureCode`) instead of the table.
    static void injectReverseGeocode(const ReGeocode& result);
    static void failNextReverseGeocode(int failureCode);
    /// The table's answer for `location`: the nearest known city within its radius, else an empty result.
    static ReGeocode lookUp(const Coordinate& location);

    /// Every reverse geocoding asked, in order.
    static std::vector<ReGeocodeSearchRequest> reverseGeocodeRequests();
    /// From now on every place search is answered at once with a page of made-up places around its
    /// centre, named after its keywords (the shell's device); false queues them for the tests.
    static void setAnswersSearches(bool answers);

    static std::vector<PlaceSearchRequest> pendingSearches();
    /// Answers the oldest pending search with `places` (distances filled from its centre).
    static bool answerSearch(std::vector<Place> places);
    static bool failSearch(int code);
    static void reset();
};

} // namespace svc::map
