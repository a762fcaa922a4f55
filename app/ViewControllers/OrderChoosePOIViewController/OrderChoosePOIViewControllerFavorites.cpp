// The stars of the place picker: adding and deleting the user's favourite places of the order's
// category and city, and the favourites cache.
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/ProgressHUD.h"

#include <algorithm>

namespace kvr {
namespace {

/// The reply's "result" as text: the new favourite's id.
std::optional<std::string> resultText(const nlohmann::json& result)
{
    // The id may come as a string or as an integer, so 42 and "42" both give "42". Any other kind
    // of value gives no id, and deleteFavoritePOIRequest later refuses such a place.
    if (result.is_string())
        return result.get<std::string>();
    if (result.is_number_integer())
        return std::to_string(result.get<long long>());
    return std::nullopt;
}

} // namespace

// Compares pointers, not names: a new view model for the same spot doesn't count as the one that
// was tapped.
bool OrderChoosePOIViewController::isListed(const Place& place) const
{
    return std::find(recommendedDataSource_.begin(), recommendedDataSource_.end(), place) != recommendedDataSource_.end() ||
           std::find(dataSource_.begin(), dataSource_.end(), place) != dataSource_.end();
}

void OrderChoosePOIViewController::starTapped(const Place& place)
{
    if (!place || !isListed(place))
        return; // a row drawn for a place that a search has since removed
    // A filled star deletes, an empty one adds. The flag changes only when the server has agreed,
    // so until then a tap takes the same branch.
    if (place->isSelected) {
        deleteFavoritePOIRequest(place);
        return;
    }
    // Two different places may share a name. If one is already a favourite, the other is turned
    // away here with a message and no request, because favourites are matched by name when they
    // are deleted.
    if (!favoriteLocalArray_->empty() && favoriteNamed(place->vurnShopNameText)) {
        KvrNestUtility::showTextHudInView(view().get(), true, "该地点已收藏", 1);
        return;
    }
    addFavoritePOIRequest(place);
}

void OrderChoosePOIViewController::hideHuds() { ui::ProgressHUD::hideAllForView(*view(), true); }

void OrderChoosePOIViewController::addFavoritePOIRequest(const Place& place)
{
    auto request = std::make_shared<AddUserFavouritePOIRequest>(MySelfSingleton::sharedInstance().token(), catId_, cityName_,
                                                                place->vurnShopNameText, place->lat, place->lng,
                                                                place->vurnShopAddressText);
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The callback owns the place, so its view model survives a search that drops it from the list
    // meanwhile. The screen is held weakly, and a reply after it has gone changes nothing.
    request->start(
        [weak, place](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<OrderChoosePOIViewController&>(*self).favoriteAdded(place, done);
        },
        [weak](const std::shared_ptr<net::Request>&) {
            // No reply to read here: the HUD goes and the star stays empty.
            if (const auto self = weak.lock())
                static_cast<OrderChoosePOIViewController&>(*self).hideHuds();
        });
}

void OrderChoosePOIViewController::favoriteAdded(const Place& place, const std::shared_ptr<net::Request>& request)
{
    // Comes first because it hides every HUD on the view and would otherwise remove the refusal
    // message shown below.
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1);
        return;
    }
    place->isSelected = true;
    // A later deletion sends this id, so it has to be stored before the place joins the
    // favourites.
    place->id = resultText(reply.result);
    // Filed under the order's category, so the next opening lists it among the favourites.
    place->cat_id = catId_;
    // The same object is now both a row and a favourite, so later changes to it show in both.
    favoriteLocalArray_->push_back(place);
    tableView_->reloadData();
    archivePOI();
}

void OrderChoosePOIViewController::deleteFavoritePOIRequest(const Place& place)
{
    // The server deletes by id, so without one there is nothing to send; the star and the
    // favourites stay unchanged.
    if (!place->id) {
        KVR_LOGW("the favourite place \"{}\" has no id: not deleted", place->vurnShopNameText.value_or(""));
        return;
    }
    auto request = std::make_shared<DeleteUserFavouritePOIRequest>(MySelfSingleton::sharedInstance().token(), place->id);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, place](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<OrderChoosePOIViewController&>(*self).favoriteDeleted(place, done);
        },
        [weak](const std::shared_ptr<net::Request>&) {
            if (const auto self = weak.lock())
                static_cast<OrderChoosePOIViewController&>(*self).hideHuds();
        });
}

void OrderChoosePOIViewController::favoriteDeleted(const Place& place, const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1);
        return;
    }
    place->isSelected = false;
    auto& favorites = *favoriteLocalArray_;
    // Matched by name because the tapped row and the stored favourite can be separate objects for
    // one place. The first match alone is erased.
    const auto named = std::find_if(favorites.begin(), favorites.end(), [&](const Place& favorite) {
        return favorite && favorite->vurnShopNameText == place->vurnShopNameText;
    });
    if (named != favorites.end())
        favorites.erase(named);
    // The place keeps its row and only its star changes, so it can be added again with another
    // tap.
    tableView_->reloadData();
    // Archived after the erase, as in favoriteAdded after the append, because archivePOI writes
    // the list as it stands.
    archivePOI();
}

void OrderChoosePOIViewController::archivePOI()
{
    // Merged on the main queue into a deep copy; only the file write leaves it.
    auto& cache = KvrNestCacheManager::defaultManager();
    auto list = cache.getFavoritePOICacheList();
    storeFavoritePlaces(list, cityName_, catId_, *favoriteLocalArray_);
    // The outcome of the write is logged and nothing more: a failure neither reaches the user nor
    // undoes the change in memory.
    cache.archiveFavoritePOICacheList(list, [](bool written) { KVR_LOGD("{}", written ? "存储ok" : "存储失败"); });
}

} // namespace kvr
