/*
 * Keeps one list of favourite places and a flag telling whether it has any. A reload takes the
 * cached places or else starts a fetch, and each outcome sets the flag before it has the place row
 * redrawn, since the row reads it. The list is changed in place, so holders of the shared pointer
 * see the new places.
 */
#include "ViewControllers/OrderViewController/OrderFavoritePlaces.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"

#include "foundation/Log.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {

OrderFavoritePlaces::OrderFavoritePlaces(Scope scope) : scope_(std::move(scope)) { favoriteArray_->reserve(3); }

void OrderFavoritePlaces::getFavoriteList()
{
    haveFavorite_ = false;
    favoriteArray_->clear();
    const auto cached = favoritePlaces(KvrNestCacheManager::defaultManager().getFavoritePOICacheList(), scope_.cityName(),
                                       scope_.categoryId());
    if (cached.empty()) {
        // Asks for archiving, so that a later reload for the same city and category can be served
        // from the cache.
        getFavoriteNetWorkRequestShouldArchive(true);
        return;
    }
    *favoriteArray_ = cached;
    haveFavorite_ = true;
    scope_.reloadPlaceRow();
}

void OrderFavoritePlaces::getFavoriteNetWorkRequestShouldArchive(bool shouldArchive)
{
    if (scope_.showsSpinner)
        KvrNestUtility::showHudWithTextInView(scope_.hudView(), true, "");
    auto request = std::make_shared<GetUserFavoritePoiRequest>(MySelfSingleton::sharedInstance().token(), scope_.cityName());
    // The object must be owned by a shared_ptr; otherwise this pointer is empty and both replies
    // are dropped.
    const std::weak_ptr<OrderFavoritePlaces> weak = weak_from_this();
    request->start(
        [weak, shouldArchive](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                self->favoritesArrived(shouldArchive, done);
        },
        [weak](const std::shared_ptr<net::Request>&) {
            if (const auto self = weak.lock())
                self->fetchFailed();
        });
}

void OrderFavoritePlaces::favoritesArrived(bool shouldArchive, const std::shared_ptr<net::Request>& request)
{
    // hudView may give null, and hideAllForView takes a reference.
    if (auto* view = scope_.hudView())
        ui::ProgressHUD::hideAllForView(*view, true);
    haveFavorite_ = false;
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        scope_.reloadPlaceRow();
        KvrNestUtility::showTextHudInView(scope_.hudView(), true, reply.msg, 1);
        return;
    }
    const auto places = KvrModelMapper::modelsFromJson<KVRMapPOIViewModel>(reply.result);
    if (!places.empty()) {
        favoriteArray_->clear();
        // Asked for when the reply arrives, so the category selected by then does the filtering.
        const auto categoryId = scope_.categoryId();
        for (const auto& place : places) {
            // Nameless places and those of other categories are left out. If none remains, the
            // list is empty, the flag stays false and nothing is archived.
            if (place->vurnShopNameText.value_or("").empty() || place->cat_id != categoryId)
                continue;
            place->isRecommendedShop = false;
            place->isFavoritedShop = true;
            place->isSelected = true;
            place->vurnShopDistanceText = getDistanceWithPOIOne(*place);
            favoriteArray_->push_back(place);
            haveFavorite_ = true;
        }
        if (shouldArchive && haveFavorite_)
            archivePOI();
    }
    scope_.reloadPlaceRow();
}

void OrderFavoritePlaces::fetchFailed()
{
    haveFavorite_ = false;
    scope_.reloadPlaceRow();
    if (auto* view = scope_.hudView())
        ui::ProgressHUD::hideAllForView(*view, true);
}

void OrderFavoritePlaces::archivePOI()
{
    auto& cache = KvrNestCacheManager::defaultManager();
    // The cached list is read first and written back as a whole, with this city and category's
    // places put in.
    auto list = cache.getFavoritePOICacheList();
    storeFavoritePlaces(list, scope_.cityName(), scope_.categoryId(), *favoriteArray_);
    // Captures a copy of the callback and not this object, so the result of the write is reported
    // even if the object has gone by then.
    cache.archiveFavoritePOICacheList(list, [archived = scope_.archived](bool written) {
        if (archived)
            archived(written);
        else if (!written)
            KVR_LOGW("the favourite places were not stored");
    });
}

std::string OrderFavoritePlaces::getDistanceWithPOIOne(const KVRMapPOIViewModel& place)
{
    // 1540 metres become "1.5km".
    return kilometreText(metersFromDevice(place.coordinate()));
}

} // namespace kvr
