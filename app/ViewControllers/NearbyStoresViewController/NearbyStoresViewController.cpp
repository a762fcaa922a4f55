/*
 * Shows a map around the device's position with a pin for each nearby store, and opens a store's
 * seat screen from its pin. viewDidLoad adds the map and sends one request, and storesArrived
 * turns the reply into annotations that carry their store. The map then asks viewForAnnotation how
 * to draw them, and openStoreOf reads the store back from the annotation.
 */
#include "ViewControllers/NearbyStoresViewController/NearbyStoresViewController.h"

#include "AppDelegate.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/StoreListPage.h"
#include "ViewControllers/OccupySeatViewController/OccupySeatViewController.h"

#include "foundation/TextValue.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {

NearbyStoresViewController::~NearbyStoresViewController()
{
    // Reads the member directly: mapView() could create a map here, and shared_from_this throws
    // once the last owner is gone.
    if (mapView_)
        mapView_->setDelegate({});
}

const std::shared_ptr<svc::map::MapView>& NearbyStoresViewController::mapView()
{
    // Created on first use, so the delegate is set once. The screen must already be owned by a
    // shared_ptr.
    if (!mapView_) {
        mapView_ = std::make_shared<svc::map::MapView>();
        mapView_->setDelegate(std::static_pointer_cast<NearbyStoresViewController>(shared_from_this()));
        mapView_->setShowsUserLocation(true);
    }
    return mapView_;
}

void NearbyStoresViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->addSubview(mapView());
    mapView()->setCenterCoordinate(AppDelegate::shared().locationCoordinate2D(), true);
    StoreListFilter near;
    near.type = "near";
    // The weak call lets the reply outlive the screen. A failed request leaves the map without
    // store pins.
    storeListRequest(near, 0)->start(
        [arrived = ui::weakCall(this, &NearbyStoresViewController::storesArrived)](const std::shared_ptr<net::Request>& done) {
            arrived(KvrResult::of(*done));
        },
        [](const std::shared_ptr<net::Request>&) {});
}

void NearbyStoresViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    // The map starts below the top bars: a view 600 high with a guide of 64 gives a map 536 high.
    // The lower bound of 0 avoids a negative height.
    const double top = topLayoutGuideLength();
    mapView()->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top)});
}

void NearbyStoresViewController::storesArrived(const KvrResult& reply)
{
    if (!reply.succeeded())
        return;
    // Zooms only after a good reply, so a refused one leaves the map as it was.
    mapView()->setZoomLevel(kStoresZoomLevel, false);
    for (const auto& store : storeViewModels(reply.result.is_array() ? reply.result : nlohmann::json::array())) {
        auto pin = std::make_shared<AnnotationForNearStore>(
            store->vurnShopNameText, store->vurnShopAddressText,
            svc::map::Coordinate{ns::TextValue::doubleValue(store->lat), ns::TextValue::doubleValue(store->lng)});
        // The store is attached before the pin reaches the map, since openStoreOf ignores a pin
        // without one.
        pin->object = store;
        mapView()->addAnnotation(pin);
        poiAnnotationList_.push_back(std::move(pin));
    }
}

std::shared_ptr<svc::map::AnnotationView> NearbyStoresViewController::viewForAnnotation(svc::map::MapView&,
                                                                                        const svc::map::AnnotationPtr& annotation)
{
    // The cast tells store pins from the map's other annotations.
    if (!std::dynamic_pointer_cast<AnnotationForNearStore>(annotation))
        return nullptr; // the device's own position keeps the map's marker
    auto pin = std::make_shared<svc::map::PinAnnotationView>(annotation, kPinReuseIdentifier);
    pin->pinColor = svc::map::PinColor::Purple;
    pin->animatesDrop = false;
    pin->canShowCallout = true;
    pin->setImage(ui::Image::named("ditulandian"));
    return pin;
}

void NearbyStoresViewController::openStoreOf(const svc::map::AnnotationView& view)
{
    // Annotations that are not store pins do nothing when opened.
    const auto pin = std::dynamic_pointer_cast<AnnotationForNearStore>(view.annotation());
    if (!pin || !pin->object)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<OccupySeatViewController>(pin->object), true);
}

} // namespace kvr
