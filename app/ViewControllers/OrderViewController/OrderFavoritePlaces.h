#pragma once
// The favourite meeting places an order screen offers for its category in its city: taken from the
// device-wide favourites cache when it holds places for them, else fetched once from the server
// ("GetUserFavoritePoi"), kept to the category's named places and written back to the cache. The
// order form and the direct order each hold one, giving the city, the view the spinner and messages
// cover, how to redraw after a reload, whether a fetch shows the spinner and what to do once the
// cache was written.
//
// `favoriteArray` is the list the place row's favourites sheet and the place chooser are handed;
// it is emptied at the start of every reload, so places of an earlier category never reach them.
#include "Models/Caches/FavoritePlaceCache.h"
#include "Models/KVRMapPOIViewModel.h"

#include <functional>
#include <memory>
#include <string>

namespace net {
class Request;
}
namespace ui {
class View;
}

namespace kvr {

class OrderFavoritePlaces : public std::enable_shared_from_this<OrderFavoritePlaces> {
public:
    struct Scope {
        std::function<std::string()> cityName;    // the cache's city key and the fetch's city
        std::function<std::string()> categoryId;  // the selected category's "cat_id"
        std::function<ui::View*()> hudView;       // what the spinner and the messages cover
        std::function<void()> reloadPlaceRow;     // redraws the place row (when it is shown)
        bool showsSpinner;                        // a fetch covers `hudView` with the spinner
        std::function<void(bool written)> archived; // hears the cache's write; none: a failure is logged
    };

    explicit OrderFavoritePlaces(Scope scope);

    const std::shared_ptr<FavoritePlaces>& favoriteArray() const { return favoriteArray_; }
    /// Places of the category are known and not empty: the place row shows its favourite button.
    bool haveFavorite() const { return haveFavorite_; }

    /// Reloads the favourites from the cache, or fetches them when it has none.
    void getFavoriteList();
    /// Fetches the favourites; with `shouldArchive` found places are written to the cache.
    void getFavoriteNetWorkRequestShouldArchive(bool shouldArchive);
    /// Writes `favoriteArray` to the cache under the city and category.
    void archivePOI();
    /// "%.1fkm" of the place's distance from the device.
    static std::string getDistanceWithPOIOne(const KVRMapPOIViewModel& place);

private:
    void favoritesArrived(bool shouldArchive, const std::shared_ptr<net::Request>& request);
    void fetchFailed();

    Scope scope_;
    std::shared_ptr<FavoritePlaces> favoriteArray_ = std::make_shared<FavoritePlaces>();
    bool haveFavorite_ = false;
};

} // namespace kvr
