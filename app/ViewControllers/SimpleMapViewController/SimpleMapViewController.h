#pragma once
// A full-screen map of one place, or of the user's own position to send.
//
//   0 SimpleMapTypeSendLocation  follows the user's position and names it by reverse geocoding;
//                                "Confirm" hands it to the delegate (nothing before the first fix)
//   1 SimpleMapTypePlace         a named place: a marker and a panel with its name and address
//   2 SimpleMapTypeLocation      a marker only
//   any other value               the bare map
#include "services/map/MapView.h"
#include "services/map/SearchClient.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

enum SimpleMapType : int { SimpleMapTypeSendLocation = 0, SimpleMapTypePlace = 1, SimpleMapTypeLocation = 2 };

class LocationViewDelegate {
public:
    virtual ~LocationViewDelegate() = default;
    virtual void sendLocationLatitude(double latitude, double longitude, const std::optional<std::string>& address) = 0;
};

class SimpleMapViewController : public ui::ViewController, public svc::map::MapViewDelegate, public svc::map::SearchDelegate {
public:
    explicit SimpleMapViewController(int type);
    /// A place by its texts; the coordinate is read from the two texts (0 where not a number).
    SimpleMapViewController(int type, std::optional<std::string> poiName, std::optional<std::string> poiAddress,
                            std::string lat, std::string lng);
    /// A location message: its title and coordinate.
    SimpleMapViewController(int type, std::optional<std::string> locationAddress, const svc::map::Coordinate& location);
    ~SimpleMapViewController() override;

    std::weak_ptr<LocationViewDelegate> delegate;
    int mapType() const { return mapType_; }
    const svc::map::Coordinate& currentLocationCoordinate() const { return currentLocationCoordinate_; }
    const std::optional<std::string>& locationAddress() const { return locationAddress_; }
    const std::shared_ptr<svc::map::MapView>& mapView() const { return mapView_; }
    const std::shared_ptr<ui::View>& poiView() const { return poiView_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    /// "Confirm" of mode 0.
    void sendLocation();

    std::shared_ptr<svc::map::AnnotationView> viewForAnnotation(svc::map::MapView& map,
                                                                 const svc::map::AnnotationPtr& annotation) override;
    void didUpdateUserLocation(svc::map::MapView& map, const svc::map::Coordinate& location) override;
    void onReverseGeocodeDone(const svc::map::Coordinate& location, const svc::map::ReGeocode& result) override;
    void didFailWithError(const svc::map::Error& error) override;

private:
    void addMarker(const svc::map::Coordinate& coordinate);
    void addPlacePanel();
    void prepareSendingLocation();
    void detach();
    void pop();

    int mapType_;
    std::optional<std::string> poiName_;
    std::optional<std::string> poiAddress_;
    std::string lat_;
    std::string lng_;
    svc::map::Coordinate currentLocationCoordinate_;
    bool located_ = false;
    std::optional<std::string> locationAddress_;
    std::shared_ptr<svc::map::MapView> mapView_;
    std::shared_ptr<svc::map::SearchClient> search_;
    std::shared_ptr<ui::View> poiView_;
};

} // namespace kvr
