#pragma once
// The map view of the map service. It shows the device's own position while `showsUserLocation`
// is on and tells its delegate of every update; keeps a centre and a (fractional) zoom level, set
// with or without animation and read back; holds point annotations and asks its delegate for their
// views, which it places by the map's projection around its centre and keeps for reuse by
// identifier. Every change of the visible region, whether made by the code or by the user, is
// reported afterwards on the main queue as a will-change and a did-change.
//
// A tap on a marker whose view shows a callout opens the callout above it (title, subtitle and the
// view's right accessory); a tap on the callout, or on its accessory, is reported to the delegate.
// One callout shows at a time; deselecting or removing its annotation closes it. Its visible text
// names its centre and zoom level (its markers are views of their own).
//
// The user's side (dragging, tapping a marker or its callout, tapping or pressing on the map) is
// played by tests and the shell through the "user" operations at the bottom.
#include "services/map/Geo.h"
#include "services/map/LocationManager.h"

#include "ui/Image.h"
#include "ui/View.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace svc::map {

class MapView;

/// A marker at a coordinate with a title and an optional subtitle. Owners may derive their own
/// markers from it and tell them apart by type.
struct PointAnnotation {
    PointAnnotation() = default;
    PointAnnotation(std::string markerTitle, std::optional<std::string> markerSubtitle, Coordinate markerCoordinate)
        : title(std::move(markerTitle)), subtitle(std::move(markerSubtitle)), coordinate(markerCoordinate)
    {
    }
    PointAnnotation(const PointAnnotation&) = default;
    PointAnnotation& operator=(const PointAnnotation&) = default;
    virtual ~PointAnnotation() = default;

    std::string title;
    std::optional<std::string> subtitle;
    Coordinate coordinate;
};
using AnnotationPtr = std::shared_ptr<PointAnnotation>;

enum class PinColor { Red = 0, Green = 1, Purple = 2 };

/// The view shown for an annotation; kept by the map for reuse under its identifier. A tap on it
/// selects its annotation as the user's tap on the marker does.
class AnnotationView : public ui::View {
public:
    AnnotationView(AnnotationPtr annotation, std::string reuseIdentifier);

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const AnnotationPtr& annotation() const { return annotation_; }
    void setAnnotation(AnnotationPtr annotation) { annotation_ = std::move(annotation); }
    /// The marker's picture; a pin is drawn when there is none.
    const ui::ImagePtr& image() const { return image_; }
    void setImage(ui::ImagePtr image);
    bool canShowCallout = false;
    std::shared_ptr<ui::View> leftCalloutAccessoryView;
    std::shared_ptr<ui::View> rightCalloutAccessoryView;

    void draw(cairo_t* cairo, ui::Rect rect) const override;

private:
    AnnotationPtr annotation_;
    std::string reuseIdentifier_;
    ui::ImagePtr image_;
};

class PinAnnotationView : public AnnotationView {
public:
    using AnnotationView::AnnotationView;
    PinColor pinColor = PinColor::Red;
    bool animatesDrop = false;
};

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    virtual void regionWillChange(MapView&, bool /*animated*/) {}
    virtual void regionDidChange(MapView&, bool /*animated*/) {}
    /// The view for an annotation, asked once when it is added; nothing gives the standard pin.
    virtual std::shared_ptr<AnnotationView> viewForAnnotation(MapView&, const AnnotationPtr&) { return nullptr; }
    virtual void didSelectAnnotationView(MapView&, AnnotationView&) {}
    /// The user tapped the open callout of the annotation view.
    virtual void didAnnotationViewCalloutTapped(MapView&, AnnotationView&) {}
    /// The user tapped the accessory of the annotation view's open callout.
    virtual void calloutAccessoryControlTapped(MapView&, AnnotationView&) {}
    virtual void didUpdateUserLocation(MapView&, const Coordinate&) {}
    virtual void didSingleTappedAtCoordinate(MapView&, const Coordinate&) {}
    virtual void didLongPressedAtCoordinate(MapView&, const Coordinate&) {}
};

class MapView : public ui::View {
public:
    explicit MapView(ui::Rect frame = {});
    ~MapView() override;

    /// Detached with an empty pointer: no report reaches it afterwards.
    void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }

    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    /// The device's last position shown, if any.
    const std::optional<Coordinate>& userLocation() const { return userLocation_; }

    Coordinate centerCoordinate() const { return center_; }
    void setCenterCoordinate(const Coordinate& center, bool animated);
    double zoomLevel() const { return zoomLevel_; }
    void setZoomLevel(double zoomLevel, bool animated);
    bool zoomEnabled = true;

    void addAnnotation(const AnnotationPtr& annotation);
    void addAnnotations(const std::vector<AnnotationPtr>& annotations);
    void removeAnnotation(const AnnotationPtr& annotation);
    void removeAnnotations(const std::vector<AnnotationPtr>& annotations);
    const std::vector<AnnotationPtr>& annotations() const { return annotations_; }
    /// The view shown for an annotation on the map, if any.
    std::shared_ptr<AnnotationView> viewForAnnotation(const AnnotationPtr& annotation) const;
    /// A view kept for reuse under the identifier, taken from the pool; nothing when none is free.
    std::shared_ptr<AnnotationView> dequeueReusableAnnotationView(const std::string& identifier);
    const std::vector<AnnotationPtr>& selectedAnnotations() const { return selected_; }
    void deselectAnnotation(const AnnotationPtr& annotation, bool animated);
    /// The open callout, if any (a child of the map above its marker).
    const std::shared_ptr<ui::View>& calloutView() const { return callout_; }

    /// Where a coordinate lies in the view at the current centre and zoom.
    ui::Point pointForCoordinate(const Coordinate& coordinate) const;

    // The user's side.
    /// The user dragged the map so that `center` is in the middle.
    void userMovedTo(const Coordinate& center);
    /// The user tapped the marker of the annotation: it is selected and its view reported.
    bool userTappedAnnotation(const AnnotationPtr& annotation);
    /// The user tapped the open callout of the annotation, or its accessory; false when it has none.
    bool userTappedCallout(const AnnotationPtr& annotation);
    bool userTappedCalloutAccessory(const AnnotationPtr& annotation);
    void userTapped(const Coordinate& coordinate);
    void userLongPressed(const Coordinate& coordinate);

    void layoutSubviews() override;
    void draw(cairo_t* cairo, ui::Rect rect) const override;
    /// What the map shows, for the outline: "[map 31.2304,121.4737 zoom 15]".
    std::string visibleText() const override;

private:
    class PositionListener;
    template <typename Call>
    void tell(Call call);
    void regionChanged(bool animated);
    void positionUpdated(const Coordinate& location);
    void openCallout(AnnotationView& view);
    void closeCallout(const AnnotationPtr& annotation);
    /// The view of `annotation` while its callout is open.
    std::shared_ptr<AnnotationView> calloutOwner(const AnnotationPtr& annotation) const;

    std::weak_ptr<MapViewDelegate> delegate_;
    std::shared_ptr<PositionListener> positionListener_;
    std::shared_ptr<LocationManager> locationManager_;
    bool showsUserLocation_ = false;
    std::optional<Coordinate> userLocation_;
    Coordinate center_;
    double zoomLevel_ = 12;
    std::vector<AnnotationPtr> annotations_;
    std::map<const PointAnnotation*, std::shared_ptr<AnnotationView>> annotationViews_;
    std::multimap<std::string, std::shared_ptr<AnnotationView>> reusable_;
    std::vector<AnnotationPtr> selected_;
    std::shared_ptr<ui::View> callout_;
    AnnotationPtr calloutAnnotation_;
};

} // namespace svc::map
