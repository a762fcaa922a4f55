// The place picker's searches: the recommended stores and the places around the map centre, merged
// with the favourites by name, and their pins.
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include "foundation/TextValue.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr const char* kPinReuseIdentifier = "annotationId";
constexpr int kPlacesPerPage = 50;
constexpr int kSearchRadius = 50000;

/// Ascending by the number the distance text begins with; equal distances keep their order.
void sortByDistance(std::vector<OrderChoosePOIViewController::Place>& places)
{
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
        return ns::TextValue::doubleValue(a->vurnShopDistanceText.value_or("")) <
               ns::TextValue::doubleValue(b->vurnShopDistanceText.value_or(""));
    });
}

} // namespace

// Searching.

void OrderChoosePOIViewController::search()
{
    // The number goes up before the store request leaves, so that request's completion carries the
    // new value and any store reply still under way fails the comparison in storesArrived.
    ++searchGeneration_;
    pageIndex_ = 1;
    dataSource_.clear();
    // Blank text does not wipe the last words: after a search for "cafe", a search with only
    // spaces still sends "cafe" to the place search. The store request reads the search bar itself
    // and is not affected by this.
    if (const auto words = wrapper::trim(searchBar_->text()); !words.empty())
        searchText_ = words;
    recommendedDataSource_.clear();
    // Outside search mode the favourites head the list, and the reply handlers leave out results
    // of the same name. The copied vector holds the same objects as favoriteLocalArray_, so a
    // later change to a favourite shows in this list too.
    if (!isSearchMode_)
        recommendedDataSource_ = *favoriteLocalArray_;
    // All old pins go first, then the favourites' pins come back in either mode; each reply later
    // adds the pins of its own results.
    mapView_->removeAnnotations(mapView_->annotations());
    for (const auto& favorite : *favoriteLocalArray_)
        if (favorite)
            addPin(*favorite);
    // The two searches run independently and may answer in either order, which works because each
    // reply fills its own list.
    sendStoreRequest();
    sendPlaceSearch();
    searchBar_->resignFirstResponder();
}

// The title has to stay the place's name, since didSelectAnnotationView finds the row of a tapped
// pin by comparing the two.
void OrderChoosePOIViewController::addPin(const KVRMapPOIViewModel& place)
{
    auto pin = std::make_shared<svc::map::PointAnnotation>();
    pin->title = place.vurnShopNameText.value_or("");
    pin->subtitle = place.vurnShopAddressText;
    pin->coordinate = place.coordinate();
    mapView_->addAnnotation(pin);
}

void OrderChoosePOIViewController::sendStoreRequest()
{
    const auto centre = mapView_->centerCoordinate();
    auto request = std::make_shared<GetCityCatStoreListRequest>(
        MySelfSingleton::sharedInstance().token(), city_.id.value_or(""), catId_, ns::TextValue::decimalText(centre.latitude),
        ns::TextValue::decimalText(centre.longitude), searchBar_->text());
    // The completion holds the screen weakly, so a reply that comes after the screen is gone does
    // nothing. The generation is copied at sending time, not read when the reply comes.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, generation = searchGeneration_](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<OrderChoosePOIViewController&>(*self).storesArrived(generation, done);
        },
        [](const std::shared_ptr<net::Request>&) {});
}

void OrderChoosePOIViewController::sendPlaceSearch()
{
    // A search client per search: the replies of the one before reach nobody.
    placeSearch_->setDelegate({});
    placeSearch_ = svc::map::SearchClient::create(std::static_pointer_cast<OrderChoosePOIViewController>(shared_from_this()));
    svc::map::PlaceSearchRequest request;
    request.keywords = searchText_;
    request.types = typeCode_;
    request.page = static_cast<int>(pageIndex_);
    // This is the centre kept by regionDidChange, not the map's present one. After a move too
    // short to start a search the two differ, and a search by hand then uses the kept point here
    // and the present centre in sendStoreRequest.
    request.location = searchCoordinate2D_;
    request.radius = kSearchRadius;
    request.offset = kPlacesPerPage;
    placeSearch_->searchAround(request);
}

// Gives the first favourite whose name is exactly equal, or null when there is none. Two missing
// names also count as equal, because empty optionals compare equal.
OrderChoosePOIViewController::Place OrderChoosePOIViewController::favoriteNamed(const std::optional<std::string>& name) const
{
    const auto found = std::find_if(favoriteLocalArray_->begin(), favoriteLocalArray_->end(),
                                    [&](const Place& favorite) { return favorite && favorite->vurnShopNameText == name; });
    return found == favoriteLocalArray_->end() ? nullptr : *found;
}

// Replies.

void OrderChoosePOIViewController::onPlaceSearchDone(const svc::map::PlaceSearchRequest&,
                                                     const std::vector<svc::map::Place>& places)
{
    std::vector<Place> found;
    for (const auto& result : places) {
        auto place = std::make_shared<KVRMapPOIViewModel>(KVRMapPOI(result));
        if (const auto favorite = favoriteNamed(place->vurnShopNameText)) {
            // The favourite already has its row at the head of the list, so a second one is
            // skipped. In search mode the favourites are not listed, so the result stays and takes
            // the favourite's id and selected mark.
            if (!isSearchMode_)
                continue;
            place->id = favorite->id;
            place->isSelected = true;
        }
        found.push_back(std::move(place));
        // The limit counts only the places kept, in the order of the reply and before sorting. The
        // list is therefore the first kMostFoundPlaces results put in order of distance, not the
        // nearest ones of the whole reply.
        if (!isSearchMode_ && found.size() == kMostFoundPlaces)
            break;
    }
    sortByDistance(found);
    dataSource_ = std::move(found);
    tableView_->reloadData();
    for (const auto& place : dataSource_)
        addPin(*place);
}

void OrderChoosePOIViewController::storesArrived(std::uint64_t generation, const std::shared_ptr<net::Request>& request)
{
    if (generation != searchGeneration_)
        return; // a newer search replaced the one this answers
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    // The object check comes first because nlohmann's value() throws on anything but an object; a
    // missing key gives a null JSON instead.
    const auto list = reply.result.is_object() ? reply.result.value("recommand_store_list", nlohmann::json()) : nlohmann::json();
    std::vector<Place> stores;
    for (const auto& store : KvrModelMapper::modelsFromJson<VURNShop>(list)) {
        auto place = std::make_shared<KVRMapPOIViewModel>(KVRMapPOI(*store));
        if (const auto favorite = favoriteNamed(place->vurnShopNameText)) {
            if (!isSearchMode_) {
                // The favourite's row is already in recommendedDataSource_ as this same object, so
                // setting the flag here is enough for that row to carry it.
                favorite->isRecommendedShop = place->isRecommendedShop;
                continue;
            }
            place->id = favorite->id;
            place->isSelected = true;
        }
        addPin(*place);
        stores.push_back(std::move(place));
    }
    // Only the new stores are sorted. The favourites in front keep their own order: with
    // favourites A and B and stores at 3 and 1, the rows are A, B, 1, 3.
    sortByDistance(stores);
    recommendedDataSource_.insert(recommendedDataSource_.end(), stores.begin(), stores.end());
    tableView_->reloadData();
}

// The map.

void OrderChoosePOIViewController::refreshFavoriteDistances()
{
    for (const auto& favorite : *favoriteLocalArray_)
        if (favorite)
            favorite->vurnShopDistanceText = kilometreText(metersFromDevice(favorite->coordinate()));
}

void OrderChoosePOIViewController::regionDidChange(svc::map::MapView& map, bool)
{
    // Measured against the centre of the last search, so it must come before searchCoordinate2D_
    // is overwritten below. Small moves add up until together they pass kMinimumMove.
    const double moved = svc::map::metersBetweenMapPoints(svc::map::mapPointForCoordinate(map.centerCoordinate()),
                                                          svc::map::mapPointForCoordinate(searchCoordinate2D_));
    refreshFavoriteDistances();
    const bool first = !regionReported_;
    regionReported_ = true;
    // The first report searches however short the move was. Later ones need more than
    // kMinimumMove, and a distance that is not a number also stops here.
    if (!first && !(moved > kMinimumMove))
        return;
    // Must be set before search(), which reads it as the centre of the place search.
    searchCoordinate2D_ = map.centerCoordinate();
    search();
}

std::shared_ptr<svc::map::AnnotationView> OrderChoosePOIViewController::viewForAnnotation(
    svc::map::MapView& map, const svc::map::AnnotationPtr& annotation)
{
    // The cast gives null both when there is no view to reuse and when the view is of another
    // kind; a new pin is made in either case.
    auto pin = std::dynamic_pointer_cast<svc::map::PinAnnotationView>(map.dequeueReusableAnnotationView(kPinReuseIdentifier));
    if (!pin)
        pin = std::make_shared<svc::map::PinAnnotationView>(annotation, kPinReuseIdentifier);
    pin->pinColor = svc::map::PinColor::Purple;
    pin->animatesDrop = false;
    pin->setImage(ui::Image::named("ditulandian.png"));
    pin->canShowCallout = false;
    return pin;
}

void OrderChoosePOIViewController::didSelectAnnotationView(svc::map::MapView&, svc::map::AnnotationView& view)
{
    if (!view.annotation())
        return;
    const auto& title = view.annotation()->title;
    const auto scrollToFirstNamed = [&](const std::vector<Place>& section, std::size_t offset) {
        const auto found = std::find_if(section.begin(), section.end(),
                                        [&](const Place& place) { return place->vurnShopNameText == title; });
        if (found == section.end())
            return;
        // Both lists share section 0, the recommended rows first, so a found place's row is its
        // index plus the offset: with 3 recommended rows, index 1 becomes row 4.
        selectedIndexPath_ = ui::IndexPath{0, static_cast<long>(offset + static_cast<std::size_t>(found - section.begin()))};
        tableView_->scrollToRow(*selectedIndexPath_, ui::TableViewScrollPosition::Middle, true);
    };
    scrollToFirstNamed(recommendedDataSource_, 0);
    // Runs second, so when both lists hold the name, the row among the found places ends up
    // selected. With no match in either, the earlier selection stays.
    scrollToFirstNamed(dataSource_, recommendedDataSource_.size());
}

} // namespace kvr
