#pragma once
// The second page of the seat reservation home: a map centred on the device's last position with a
// pin for each reservable store the service lists near it ("GetShopList" "near", one page of
// twenty, asked once when the page is first shown). A pin's callout names the store; a tap on the
// callout (or its accessory) opens the store's seat screen. A refused or failed list leaves the
// map without pins, silently.
#include "ViewControllers/NearbyStoresViewController/AnnotationForNearStore.h"
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"

#include "services/map/MapView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct KvrResult;

class NearbyStoresViewController : public ui::ViewController,
                                   public svc::map::MapViewDelegate,
                                   public ZpPagerTabStripChildItem {
public:
    static constexpr double kStoresZoomLevel = 13.1;
    static constexpr const char* kPinReuseIdentifier = "myAnnotation";

    ~NearbyStoresViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return pagerTabStripTitle; }

    std::shared_ptr<svc::map::AnnotationView> viewForAnnotation(svc::map::MapView& map,
                                                                 const svc::map::AnnotationPtr& annotation) override;
    void didAnnotationViewCalloutTapped(svc::map::MapView&, svc::map::AnnotationView& view) override { openStoreOf(view); }
    void calloutAccessoryControlTapped(svc::map::MapView&, svc::map::AnnotationView& view) override { openStoreOf(view); }

    std::string pagerTabStripTitle;
    const std::shared_ptr<svc::map::MapView>& mapView();
    const std::vector<std::shared_ptr<AnnotationForNearStore>>& poiAnnotationList() const { return poiAnnotationList_; }

private:
    void storesArrived(const KvrResult& reply);
    void openStoreOf(const svc::map::AnnotationView& view);

    std::shared_ptr<svc::map::MapView> mapView_;
    std::vector<std::shared_ptr<AnnotationForNearStore>> poiAnnotationList_;
};

} // namespace kvr
