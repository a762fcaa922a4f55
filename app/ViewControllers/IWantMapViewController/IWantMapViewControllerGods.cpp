// The map ordering screen's gods: when they are loaded, how they are grouped and drawn, and what a
// tap on a marker opens.
#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"

#include "KvrNestUtility.h"
#include "Models/HomePageViewModel.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/MapGodListViewController/MapGodListViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/GodAnnotationView/GodAnnotationView.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kvr {
namespace {

// Typed as size_t so that std::min can compare it directly with the size of the god list. A reply
// with 1200 gods shows 999 on the pin.
constexpr std::size_t kMapMostGodsShown = 999;

// Latitude and longitude are optional text. Both must be present and start with a number, which is
// what lets the marker code dereference and convert them without further checks.
bool hasMapPosition(const God& god)
{
    return god.lat && god.lng && !ns::TextValue::leadingDecimal(*god.lat).empty() &&
           !ns::TextValue::leadingDecimal(*god.lng).empty();
}

} // namespace

std::size_t IWantMapViewController::geohashPrefixLength(float zoom)
{
    // The limits are exclusive upper bounds: 10.4 gives 3, 10.5 already gives 5, and 15 or more
    // ends at 8 or 10. A longer prefix covers a smaller area, so zooming in splits merged markers
    // apart.
    if (zoom < 10.5f)
        return 3;
    if (zoom < 12.5f)
        return 5;
    if (zoom < 14)
        return 6;
    if (zoom < 15)
        return 7;
    if (zoom < 16)
        return 8;
    return 10;
}

std::vector<std::vector<God>> IWantMapViewController::mergeGod(const std::vector<God>& gods, float zoom)
{
    // At zoom 10.8 the length is 5, so geohashes "wtw3sjq" and "wtw3skb" both fall under "wtw3s"
    // and share one group, while "wtw3tjq" starts another.
    const auto length = geohashPrefixLength(zoom);
    std::vector<std::vector<God>> groups;
    std::unordered_map<std::string, std::size_t> groupOfPrefix;
    for (const auto& god : gods) {
        if (!god.geohash || god.geohash->empty())
            continue;
        const auto prefix = god.geohash->substr(0, length);
        // The map holds an index into the groups. A new prefix receives the current group count,
        // which is the index of the group appended just below; a known prefix keeps its old index.
        // The append must therefore follow each successful insertion.
        const auto [found, added] = groupOfPrefix.try_emplace(prefix, groups.size());
        if (added)
            groups.emplace_back();
        groups[found->second].push_back(god);
    }
    return groups;
}

bool IWantMapViewController::movesReloadGods(float storedZoom, double newZoom, bool firstEnterOrReset, double metresMoved)
{
    // Only the whole part of the zoom counts: 10.8 to 11.1 reloads, while 10.8 to 10.1 does not
    // unless one of the other two conditions holds.
    if (std::trunc(storedZoom) != std::trunc(newZoom))
        return true;
    return firstEnterOrReset || metresMoved >= kReloadDistance;
}

// MARK: - Map moves

void IWantMapViewController::regionWillChange(svc::map::MapView&, bool)
{
    // The bars step aside while the map moves; regionDidChange runs the opposite slide and brings
    // the navigation bar back.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    const double height = view()->bounds().height();
    slideCategoryBar(height - kCategoryBarHeight, height, ui::NavigationController::kHideShowBarDuration);
    cityButton_->setHidden(true);
}

void IWantMapViewController::regionDidChange(svc::map::MapView& map, bool)
{
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    const double height = view()->bounds().height();
    slideCategoryBar(height, height - kCategoryBarHeight, ui::NavigationController::kHideShowBarDuration);
    // The city button belongs to browsing only.
    cityButton_->setHidden(state_ != State::Browsing);
    const double zoom = map.zoomLevel();
    // Worked out before the reload decision and kept, because the stored zoom is replaced only
    // when its whole step changed. A reload caused by distance alone keeps the earlier value, and
    // grouping reads that stored value.
    const bool zoomStepChanged = std::trunc(zoomLevel_) != std::trunc(zoom);
    // The distance is measured from the point of the last search, not from the previous map
    // position, so several short moves add up until they reach the limit.
    const double moved = svc::map::metersBetweenMapPoints(svc::map::mapPointForCoordinate(map.centerCoordinate()),
                                                          svc::map::mapPointForCoordinate(searchCoordinate2D_));
    if (!movesReloadGods(zoomLevel_, zoom, firstEnterOrReset_, moved))
        return;
    // The new zoom has to be stored before the load starts, since godsArrived groups the reply by
    // it.
    if (zoomStepChanged)
        zoomLevel_ = static_cast<float>(zoom);
    refreshGodList();
}

void IWantMapViewController::refreshGodList()
{
    // Cleared before the early return, so the first move after centring uses up the flag even when
    // no load follows.
    firstEnterOrReset_ = false;
    // Resume mode reloads nothing on a move, and a served god stays the only one on the map.
    if (isSelectGod_ || state_ == State::Served)
        return;
    // After a reset the search point already stored is kept; otherwise the map's present centre
    // becomes the new search point, from which later moves are measured.
    if (!isResetMap_)
        searchCoordinate2D_ = mapView_->centerCoordinate();
    getNearGodListRequest();
}

// MARK: - Loading

void IWantMapViewController::getNearGodListRequest()
{
    // The reset exemption lasts for one load; from the next refresh on, the map centre is taken
    // again.
    isResetMap_ = false;
    if (!currentCity_ && city_)
        currentCity_ = city_->name;
    // The whole-country entry is no single city to search, so Shanghai replaces it. The change is
    // made in the member itself and stays for later loads. An unset city compares unequal and
    // passes through.
    if (currentCity_ == "全国")
        currentCity_ = "上海";
    const auto category = type_ && type_->count("play_category") ? std::optional(type_->at("play_category")) : std::nullopt;
    auto request = std::make_shared<GetMapGodListRequest>(
        MySelfSingleton::sharedInstance().token(), currentCity_, category, ns::TextValue::decimalText(searchCoordinate2D_.latitude),
        ns::TextValue::decimalText(searchCoordinate2D_.longitude), genderString_);
    // Only the latest load is drawn: a reply to one that a later load replaced is dropped.
    const uint64_t load = ++godLoads_;
    // The callbacks hold the screen weakly, so a slow request neither keeps a closed screen alive
    // nor calls into a destroyed one.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, load](const std::shared_ptr<net::Request>& done) {
            if (const auto screen = std::static_pointer_cast<IWantMapViewController>(weak.lock()))
                screen->godsArrived(load, done);
        },
        [weak, load](const std::shared_ptr<net::Request>& failed) {
            if (const auto screen = std::static_pointer_cast<IWantMapViewController>(weak.lock()))
                screen->godsFailed(load, failed);
        });
}

void IWantMapViewController::godsArrived(uint64_t load, const std::shared_ptr<net::Request>& request)
{
    // With loads 1 and 2 under way, a late reply to load 1 fails this test because the counter
    // stands at 2. The state test keeps a reply that arrives after payment from replacing the
    // chosen god's marker.
    if (load != godLoads_ || state_ == State::Served)
        return;
    const auto reply = KvrResult::of(*request);
    // A refused load returns before anything is cleared, so the earlier markers and count stay on
    // the map.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    // A copy of the list is passed, so that it does not change while the map drops its
    // annotations. The chosen place's marker goes too, which is why it is put back at the end,
    // without centring the map.
    mapView_->removeAnnotations(std::vector<svc::map::AnnotationPtr>(mapView_->annotations()));
    std::vector<God> gods;
    for (const auto& god : KvrModelMapper::modelsFromJson<God>(reply.result))
        gods.push_back(*god);
    // The count is taken from the full reply, before grouping, so gods left out for want of a
    // geohash are still counted.
    godCountLabel_->setText(std::to_string(std::min(gods.size(), kMapMostGodsShown)));
    for (const auto& group : mergeGod(gods, zoomLevel_))
        generateOldGodPointAnnotation(group);
    showMengDianInMap(false);
}

void IWantMapViewController::godsFailed(uint64_t load, const std::shared_ptr<net::Request>& request)
{
    if (load == godLoads_)
        KVR_LOGI("error code = {}", request->responseStatusCode());
}

void IWantMapViewController::generateOldGodPointAnnotation(const std::vector<God>& group)
{
    if (group.empty())
        return;
    // The group stands at its last god.
    const auto& god = group.back();
    if (!hasMapPosition(god))
        return;
    auto annotation = std::make_shared<GodPointAnnotation>();
    annotation->title = god.nickname.value_or("");
    annotation->token = god.token.value_or("");
    annotation->imageUrl = god.avatar.value_or("") + kThumbnailSuffix;
    annotation->gender = god.gender;
    // The whole group travels with the marker; didSelectAnnotationView reads its size to decide
    // which screen a tap opens.
    annotation->godArr = group;
    annotation->coordinate = {ns::TextValue::floatValue(*god.lat), ns::TextValue::floatValue(*god.lng)};
    mapView_->addAnnotation(annotation);
}

// MARK: - Markers

std::shared_ptr<svc::map::AnnotationView> IWantMapViewController::viewForAnnotation(svc::map::MapView& map,
                                                                                  const svc::map::AnnotationPtr& annotation)
{
    // The null test comes first because the place marker may be unset, and two null pointers would
    // otherwise compare equal.
    if (annotation && annotation == mengdianAno_) {
        auto place = std::make_shared<svc::map::AnnotationView>(annotation, kPlaceReuseIdentifier);
        place->setImage(ui::Image::named("ditulanbiao.png"));
        return place;
    }
    const auto god = std::dynamic_pointer_cast<GodPointAnnotation>(annotation);
    if (!god)
        return nullptr;
    // The cast yields null both when nothing can be reused and when the view is of another type;
    // either way a new marker is made.
    auto marker = std::dynamic_pointer_cast<GodAnnotationView>(map.dequeueReusableAnnotationView(GodAnnotationView::kReuseIdentifier));
    if (!marker)
        marker = std::make_shared<GodAnnotationView>(annotation, GodAnnotationView::kReuseIdentifier);
    // Filled on every pass, because a reused marker still carries the god it showed before.
    marker->fillData(*god);
    marker->setAnnotation(annotation);
    return marker;
}

void IWantMapViewController::didSelectAnnotationView(svc::map::MapView& map, svc::map::AnnotationView& view)
{
    if (!dynamic_cast<GodAnnotationView*>(&view))
        return;
    const auto god = std::dynamic_pointer_cast<GodPointAnnotation>(view.annotation());
    if (!god)
        return;
    // Deselected at once so that the same marker can be tapped again after coming back.
    map.deselectAnnotation(god, false);
    isIntoGodDetai_ = true;
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The marker of a served god is made without a group, so its size is 0 and it opens the
    // profile by token, just like a group of one. Two or more open the list.
    if (god->godArr.size() < 2)
        navigation->pushViewController(std::make_shared<UserProfileDetailViewController>(god->token), true);
    else
        navigation->pushViewController(std::make_shared<MapGodListViewController>(god->godArr), true);
}

} // namespace kvr
