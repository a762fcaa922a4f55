/*
 * Shows a map as a view: a plain grid, a subview for each annotation, at most one callout and a
 * dot for the user's position. addAnnotation gets a marker view from the delegate or falls back to
 * a pin; layoutSubviews then places markers and callout from the centre and zoom. Taps arrive
 * through the userTapped methods, which update the selection and queue the delegate call with
 * tell. Views of removed annotations go to a pool that dequeueReusableAnnotationView serves.
 * Delegate calls run in queued blocks, except viewForAnnotation, whose answer is needed at once.
 */
#include "services/map/MapView.h"

#include "dispatch/MainQueue.h"
#include "ui/GestureRecognizer.h"
#include "ui/Label.h"
#include "ui/Painter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace svc::map {
namespace {

constexpr double kTilePoints = 256;
constexpr ui::Size kPinSize{20, 30};
constexpr double kCalloutPadding = 8;
constexpr double kCalloutLineHeight = 18;
constexpr double kCalloutGap = 4;

ui::Color pinFill(PinColor color)
{
    switch (color) {
    case PinColor::Green: return ui::Color::rgb(76, 200, 80);
    case PinColor::Purple: return ui::Color::rgb(150, 90, 200);
    case PinColor::Red: break;
    }
    return ui::Color::rgb(230, 70, 60);
}

} // namespace

AnnotationView::AnnotationView(AnnotationPtr annotation, std::string reuseIdentifier)
    : ui::View(ui::Rect{{0, 0}, kPinSize}), annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier))
{
    // A tap on the marker selects its annotation on the map that shows it.
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        // This works only while the marker is a direct subview of the map, as addAnnotation makes
        // it. A pooled view has neither superview nor annotation, so a tap on it does nothing.
        if (auto* map = dynamic_cast<MapView*>(superview()); map && annotation_)
            map->userTappedAnnotation(annotation_);
    }));
}

void AnnotationView::setImage(ui::ImagePtr image)
{
    image_ = std::move(image);
    const auto size = image_ ? image_->size() : kPinSize;
    // Only the size is set here; the map's layout reads it to put the bottom centre of the marker
    // on the coordinate. Clearing the image goes back to the pin size.
    setBounds({{0, 0}, size});
}

void AnnotationView::draw(cairo_t* cairo, ui::Rect) const
{
    const auto rect = bounds();
    if (image_) {
        ui::paint::image(cairo, *image_, bounds(), ui::ContentMode::ScaleToFill);
        return;
    }
    // A plain AnnotationView without an image is drawn as a red pin. At 20 by 30 the head is a
    // circle of radius 10 and the stem runs from y = 10 down to 30, so its tip is the bottom
    // centre that layoutSubviews anchors.
    const auto* pin = dynamic_cast<const PinAnnotationView*>(this);
    ui::paint::setColor(cairo, pinFill(pin ? pin->pinColor : PinColor::Red));
    const double radius = rect.size.width / 2;
    cairo_arc(cairo, radius, radius, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cairo);
    cairo_rectangle(cairo, radius - 1, radius, 2, rect.size.height - radius);
    cairo_fill(cairo);
}

// Lets the map hear positions without being a location delegate itself. LocationManager holds its
// delegate weakly, so the map has to own this object; the plain reference back relies on the map
// outliving it.
class MapView::PositionListener : public LocationManagerDelegate {
public:
    explicit PositionListener(MapView& owner) : owner_(owner) {}
    void didUpdateLocation(const Coordinate& location) override { owner_.positionUpdated(location); }

private:
    MapView& owner_;
};

MapView::MapView(ui::Rect frame) : ui::View(frame), positionListener_(std::make_shared<PositionListener>(*this))
{
    setBackgroundColor(ui::Color::rgb(238, 234, 226));
    setClipsToBounds(true);
}

MapView::~MapView() = default;

// Queues a delegate call on the main queue. The map is held weakly and the delegate is looked up
// when the block runs, so a call is dropped if either is gone, and a delegate replaced in the
// meantime means the new one is told. The map must be owned by a shared_ptr, or weak_from_this is
// empty and nothing arrives.
template <typename Call>
void MapView::tell(Call call)
{
    std::weak_ptr<ui::View> self = weak_from_this();
    gcd::async([self, call = std::move(call)] {
        const auto alive = std::static_pointer_cast<MapView>(self.lock());
        if (!alive)
            return;
        if (const auto delegate = alive->delegate_.lock())
            call(*alive, *delegate);
    });
}

void MapView::setShowsUserLocation(bool shows)
{
    showsUserLocation_ = shows;
    if (!shows) {
        // Dropping the manager ends the updates. The last position stays in userLocation_, but
        // draw also checks the flag, so the dot is not painted.
        locationManager_.reset();
        return;
    }
    if (!locationManager_)
        locationManager_ = LocationManager::create(positionListener_);
    // Harmless when already started, since startUpdatingLocation returns early for an updating
    // manager.
    locationManager_->startUpdatingLocation();
}

void MapView::positionUpdated(const Coordinate& location)
{
    userLocation_ = location;
    tell([location](MapView& map, MapViewDelegate& delegate) { delegate.didUpdateUserLocation(map, location); });
}

void MapView::setCenterCoordinate(const Coordinate& center, bool animated)
{
    center_ = center;
    regionChanged(animated);
}

void MapView::setZoomLevel(double zoomLevel, bool animated)
{
    zoomLevel_ = zoomLevel;
    regionChanged(animated);
}

void MapView::regionChanged(bool animated)
{
    setNeedsLayout();
    // Both calls share one block so that they arrive in order. The centre or zoom was set
    // beforehand, so the delegate already sees the new region in regionWillChange.
    tell([animated](MapView& map, MapViewDelegate& delegate) {
        delegate.regionWillChange(map, animated);
        delegate.regionDidChange(map, animated);
    });
}

void MapView::addAnnotation(const AnnotationPtr& annotation)
{
    // Annotations are compared by pointer: adding the same object twice is ignored, while two
    // objects with equal contents both get markers.
    if (!annotation || std::find(annotations_.begin(), annotations_.end(), annotation) != annotations_.end())
        return;
    annotations_.push_back(annotation);
    std::shared_ptr<AnnotationView> view;
    if (const auto delegate = delegate_.lock())
        view = delegate->viewForAnnotation(*this, annotation);
    if (!view)
        view = std::make_shared<PinAnnotationView>(annotation, "pin");
    // A view taken from the pool had its annotation cleared, so it is bound again here whatever
    // the delegate did.
    view->setAnnotation(annotation);
    if (view->accessibilityLabel().empty())
        view->setAccessibilityLabel(annotation->title); // a marker reads as its title
    // The key is a raw pointer; it stays valid because annotations_ shares ownership of the object
    // until removeAnnotation takes out both entries.
    annotationViews_[annotation.get()] = view;
    addSubview(view);
    setNeedsLayout();
}

void MapView::addAnnotations(const std::vector<AnnotationPtr>& annotations)
{
    for (const auto& annotation : annotations)
        addAnnotation(annotation);
}

void MapView::removeAnnotation(const AnnotationPtr& annotation)
{
    const auto found = std::find(annotations_.begin(), annotations_.end(), annotation);
    if (found == annotations_.end())
        return;
    annotations_.erase(found);
    std::erase(selected_, annotation);
    closeCallout(annotation);
    const auto view = annotationViews_.find(annotation.get());
    if (view == annotationViews_.end())
        return;
    view->second->removeFromSuperview();
    // Clearing the annotation stops a pooled view from keeping it alive.
    view->second->setAnnotation(nullptr);
    reusable_.emplace(view->second->reuseIdentifier(), view->second);
    annotationViews_.erase(view);
}

void MapView::removeAnnotations(const std::vector<AnnotationPtr>& annotations)
{
    // Iterates over a copy, because a caller may pass the map's own list, which shrinks as
    // removeAnnotation erases from it.
    for (const auto& annotation : std::vector<AnnotationPtr>(annotations))
        removeAnnotation(annotation);
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(const AnnotationPtr& annotation) const
{
    const auto view = annotationViews_.find(annotation.get());
    return view == annotationViews_.end() ? nullptr : view->second;
}

// Hands over a pooled view and takes it out of the pool, so it cannot be given out twice. Null
// means the caller has to make a new one.
std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationView(const std::string& identifier)
{
    const auto found = reusable_.find(identifier);
    if (found == reusable_.end())
        return nullptr;
    auto view = found->second;
    reusable_.erase(found);
    return view;
}

void MapView::deselectAnnotation(const AnnotationPtr& annotation, bool /*animated*/)
{
    // The delegate is not told about a deselection made in code.
    std::erase(selected_, annotation);
    closeCallout(annotation);
}

ui::Point MapView::pointForCoordinate(const Coordinate& coordinate) const
{
    // At zoom 0 the world is 256 view points wide, and each level doubles that. At zoom 10 it is
    // 262144 wide, so one view point covers 2^28 / 2^18 = 1024 map points.
    const double mapPointsPerPoint = kWorldMapPoints / (kTilePoints * std::pow(2.0, zoomLevel_));
    const auto point = mapPointForCoordinate(coordinate);
    const auto middle = mapPointForCoordinate(center_);
    const auto size = bounds().size;
    // The centre coordinate lands in the middle of the view. Both planes have y growing downwards,
    // so no sign is flipped.
    return {size.width / 2 + (point.x - middle.x) / mapPointsPerPoint,
            size.height / 2 + (point.y - middle.y) / mapPointsPerPoint};
}

void MapView::userMovedTo(const Coordinate& center) { setCenterCoordinate(center, false); }

// Returns false for an annotation without a view here. Tapping a selected marker again does not
// list it twice, but it reopens the callout and tells the delegate once more.
bool MapView::userTappedAnnotation(const AnnotationPtr& annotation)
{
    const auto view = viewForAnnotation(annotation);
    if (!view)
        return false;
    if (std::find(selected_.begin(), selected_.end(), annotation) == selected_.end())
        selected_.push_back(annotation);
    if (view->canShowCallout)
        openCallout(*view);
    // The block holds the view strongly, so the delegate still gets a live object if the
    // annotation is removed before the block runs.
    tell([view](MapView& map, MapViewDelegate& delegate) { delegate.didSelectAnnotationView(map, *view); });
    return true;
}

// Builds a new callout in place of the one open. Title and subtitle move y from 8 to 26 to 44,
// which gives a height of 52; missing or empty lines take no room.
void MapView::openCallout(AnnotationView& view)
{
    if (callout_)
        callout_->removeFromSuperview();
    const auto& annotation = view.annotation();
    callout_ = std::make_shared<ui::View>();
    callout_->setBackgroundColor(ui::Color::whiteColor());
    callout_->setCornerRadius(6);
    double width = 0;
    double y = kCalloutPadding;
    for (const auto& line : {std::optional(annotation->title), annotation->subtitle}) {
        if (!line || line->empty())
            continue;
        auto label = std::make_shared<ui::Label>();
        label->setText(*line);
        // The first line shown gets the larger font, so a subtitle does too when the title is
        // empty.
        label->setFont(ui::Font::systemFont(y == kCalloutPadding ? 14 : 12));
        label->sizeToFit();
        label->setFrame({kCalloutPadding, y, label->frame().width(), kCalloutLineHeight});
        width = std::max(width, label->frame().width());
        y += kCalloutLineHeight;
        callout_->addSubview(label);
    }
    double height = y + kCalloutPadding;
    const std::weak_ptr<ui::View> weak = weak_from_this();
    if (const auto& accessory = view.rightCalloutAccessoryView) {
        // The accessory sits in a holder of this callout's own, which takes its taps.
        const auto size = accessory->frame().size;
        // The holder starts one padding after the text. With text 100 wide and an accessory 20
        // wide it spans 116 to 136, and the callout ends up 144 wide, leaving 8 on the right.
        auto holder = std::make_shared<ui::View>(ui::Rect{kCalloutPadding * 2 + width, (height - size.height) / 2, size.width, size.height});
        accessory->setFrame({{0, 0}, size});
        holder->addSubview(accessory);
        // The map owns the callout, so a strong pointer to the map in its recognisers would form a
        // cycle; they hold it weakly.
        holder->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak, annotation](ui::GestureRecognizer&) {
            if (const auto map = std::static_pointer_cast<MapView>(weak.lock()))
                map->userTappedCalloutAccessory(annotation);
        }));
        width += kCalloutPadding + size.width;
        callout_->addSubview(holder);
    }
    // Only the size counts here; layoutSubviews moves the callout above its marker.
    callout_->setFrame({0, 0, width + kCalloutPadding * 2, height});
    callout_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak, annotation](ui::GestureRecognizer&) {
        if (const auto map = std::static_pointer_cast<MapView>(weak.lock()))
            map->userTappedCallout(annotation);
    }));
    calloutAnnotation_ = annotation;
    addSubview(callout_);
    setNeedsLayout();
}

void MapView::closeCallout(const AnnotationPtr& annotation)
{
    // Removing or deselecting some other annotation leaves the open callout alone.
    if (!callout_ || calloutAnnotation_ != annotation)
        return;
    callout_->removeFromSuperview();
    callout_.reset();
    calloutAnnotation_.reset();
}

// Gives the marker view whose callout is open for this annotation, or null. The tap methods use it
// to turn down stale or foreign annotations, and layout uses it to find the marker to sit above.
std::shared_ptr<AnnotationView> MapView::calloutOwner(const AnnotationPtr& annotation) const
{
    return callout_ && annotation && calloutAnnotation_ == annotation ? viewForAnnotation(annotation) : nullptr;
}

bool MapView::userTappedCallout(const AnnotationPtr& annotation)
{
    const auto view = calloutOwner(annotation);
    if (!view)
        return false;
    // True means that the call was queued, not that a delegate has received it.
    tell([view](MapView& map, MapViewDelegate& delegate) { delegate.didAnnotationViewCalloutTapped(map, *view); });
    return true;
}

bool MapView::userTappedCalloutAccessory(const AnnotationPtr& annotation)
{
    const auto view = calloutOwner(annotation);
    if (!view || !view->rightCalloutAccessoryView)
        return false;
    tell([view](MapView& map, MapViewDelegate& delegate) { delegate.calloutAccessoryControlTapped(map, *view); });
    return true;
}

void MapView::userTapped(const Coordinate& coordinate)
{
    tell([coordinate](MapView& map, MapViewDelegate& delegate) { delegate.didSingleTappedAtCoordinate(map, coordinate); });
}

void MapView::userLongPressed(const Coordinate& coordinate)
{
    tell([coordinate](MapView& map, MapViewDelegate& delegate) { delegate.didLongPressedAtCoordinate(map, coordinate); });
}

void MapView::layoutSubviews()
{
    ui::View::layoutSubviews();
    for (const auto& [annotation, view] : annotationViews_) {
        if (!view->annotation())
            continue;
        const auto point = pointForCoordinate(view->annotation()->coordinate);
        const auto size = view->bounds().size;
        // The bottom centre goes on the coordinate: a 20 by 30 pin for the point (100, 200) gets
        // its origin at (90, 170).
        view->setFrame({{point.x - size.width / 2, point.y - size.height}, size});
    }
    // Runs after the markers are placed, because it reads the owner's new frame. Above that pin, a
    // callout of 144 by 52 goes to x = 100 - 72 = 28 and y = 170 - 4 - 52 = 114.
    if (const auto owner = calloutOwner(calloutAnnotation_)) {
        const auto pin = owner->frame();
        const auto size = callout_->frame().size;
        callout_->setFrame({{pin.midX() - size.width / 2, pin.minY() - kCalloutGap - size.height}, size});
        bringSubviewToFront(callout_.get());
    }
}

std::string MapView::visibleText() const
{
    // Coordinates are rounded to four decimals and the zoom drops trailing zeros, as in "[map
    // 10.5000,20.2500 zoom 15]".
    return fmt::format("[map {:.4f},{:.4f} zoom {:g}]", center_.latitude, center_.longitude, zoomLevel_);
}

void MapView::draw(cairo_t* cairo, ui::Rect rect) const
{
    // A plain street grid, so the map reads as a map.
    ui::paint::setColor(cairo, ui::Color::white(1.0));
    cairo_set_line_width(cairo, 6);
    // The grid depends only on the size of the rectangle, so it stays put when the centre or zoom
    // changes.
    for (double x = 40; x < rect.size.width; x += 90) {
        cairo_move_to(cairo, x, 0);
        cairo_line_to(cairo, x + 30, rect.size.height);
    }
    for (double y = 30; y < rect.size.height; y += 70) {
        cairo_move_to(cairo, 0, y);
        cairo_line_to(cairo, rect.size.width, y - 10);
    }
    cairo_stroke(cairo);
    if (!showsUserLocation_ || !userLocation_)
        return;
    const auto point = pointForCoordinate(*userLocation_);
    ui::paint::setColor(cairo, ui::Color::white(1.0));
    // The white disc of radius 9 goes first, so the blue one of radius 6 leaves a 3-point rim. The
    // dot is painted, not a subview, so it has no marker to tap.
    cairo_arc(cairo, point.x, point.y, 9, 0, 2 * std::numbers::pi);
    cairo_fill(cairo);
    ui::paint::setColor(cairo, ui::Color::rgb(30, 130, 250));
    cairo_arc(cairo, point.x, point.y, 6, 0, 2 * std::numbers::pi);
    cairo_fill(cairo);
}

} // namespace svc::map
