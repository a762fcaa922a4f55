/*
 * Keeps a tree of views with their geometry, layout state, gestures, animations and input focus. A
 * superview owns its subviews through shared pointers, while the way back up is a raw pointer that
 * attaching and detaching must keep in step. Position is stored as center, bounds and transform,
 * and the frame is computed from them. Changes mark a view and its ancestors for layout and ask
 * the window for a pass, which then walks down the marked branches only. Setters for animatable
 * values call motion::willChange before they store the new value.
 */
#include "ui/View.h"

#include "ui/TypeName.h"
#include "ui/GestureRecognizer.h"
#include "ui/LayerAnimation.h"
#include "ui/LayoutConstraints.h"
#include "ui/Motion.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include "foundation/Log.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// One slot serves the whole process. It holds a weak pointer, so focus does not keep a view alive,
// and a destroyed responder reads as none.
std::weak_ptr<View>& firstResponderSlot()
{
    static std::weak_ptr<View> responder;
    return responder;
}

// True only while becomeFirstResponder asks the previous responder to resign, so that code run
// there can tell a handover from a plain loss of focus.
bool handingOver = false;

bool isFinite(const Rect& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) && std::isfinite(rect.height());
}

// Shares `delta` among the flexible parts in proportion to their current lengths (equally when
// they are all zero).
void distribute(double delta, std::initializer_list<std::pair<bool, double*>> parts)
{
    double total = 0;
    int flexible = 0;
    for (const auto& [isFlexible, value] : parts) {
        if (isFlexible) {
            // A negative length gets no weight, as it would otherwise turn its share against the
            // direction of the change.
            total += std::max(0.0, *value);
            ++flexible;
        }
    }
    if (flexible == 0)
        return;
    for (const auto& [isFlexible, value] : parts) {
        // A delta of 30 over flexible lengths 100 and 50 adds 20 and 10; over two zero lengths it
        // adds 15 to each.
        if (isFlexible)
            *value += total > 0 ? delta * std::max(0.0, *value) / total : delta / flexible;
    }
}

} // namespace

View::View(Rect frame)
{
    if (!isFinite(frame))
        frame = {};
    // A negative width or height counts as zero; the origin stays.
    bounds_ = {0, 0, std::max(0.0, frame.width()), std::max(0.0, frame.height())};
    // The center uses the corrected size, which is what keeps the origin: a frame of {10, 20, -5,
    // 40} gives bounds of 0 by 40 and a center of (10, 40).
    center_ = {frame.x() + bounds_.width() / 2, frame.y() + bounds_.height() / 2};
}

View::~View()
{
    // Subviews and recognizers can outlive this view when someone else holds them, so their raw
    // pointers back to it are cleared.
    for (const auto& subview : subviews_)
        subview->superview_ = nullptr;
    for (const auto& recognizer : gestures_)
        recognizer->setView(nullptr);
}

void View::setAssociatedObject(const std::string& key, std::any value)
{
    associatedObjects_[key] = std::move(value);
}

const std::any* View::associatedObject(const std::string& key) const
{
    const auto found = associatedObjects_.find(key);
    return found == associatedObjects_.end() ? nullptr : &found->second;
}

Responder* View::nextResponder() const
{
    // The controller of a view comes before the superview in the responder chain.
    if (owningController_)
        return owningController_;
    return superview_;
}

Rect View::frame() const
{
    if (transform_.isIdentity())
        return {center_.x - bounds_.width() / 2, center_.y - bounds_.height() / 2, bounds_.width(), bounds_.height()};
    const double halfWidth = bounds_.width() / 2;
    const double halfHeight = bounds_.height() / 2;
    // With a transform, the frame is the box around the four moved corners. A 100 by 50 view
    // centered at (100, 100) and turned by 90 degrees has the frame {75, 50, 50, 100}.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Point corner : {Point{-halfWidth, -halfHeight}, Point{halfWidth, -halfHeight}, Point{-halfWidth, halfHeight},
                               Point{halfWidth, halfHeight}}) {
        const Point moved = transform_.apply(corner);
        minX = std::min(minX, moved.x);
        maxX = std::max(maxX, moved.x);
        minY = std::min(minY, moved.y);
        maxY = std::max(maxY, moved.y);
    }
    return {center_.x + minX, center_.y + minY, maxX - minX, maxY - minY};
}

void View::setFrame(Rect frame)
{
    if (!isFinite(frame)) {
        KVR_LOGW("{}: ignoring a frame that is not finite", className());
        return;
    }
    const Size size{std::max(0.0, frame.width()), std::max(0.0, frame.height())};
    motion::willChange(*this, "position");
    // The center is stored here because setBounds leaves it alone. The bounds origin is passed on
    // unchanged, so a scrolled view keeps its offset.
    center_ = {frame.x() + size.width / 2, frame.y() + size.height / 2};
    // Under a pure scale (a zoomed view) the frame is the scaled bounds.
    const bool scaled = !transform_.isIdentity() && transform_.b == 0 && transform_.c == 0 && transform_.a != 0 && transform_.d != 0;
    // At scale 2 a frame of 200 by 100 stores bounds of 100 by 50, and frame() multiplies them
    // back. The absolute value covers mirrored views, whose factors are negative. Under rotation
    // or skew the size goes into the bounds as it is, so frame() can then return a different
    // rectangle.
    if (scaled)
        setBounds({bounds_.origin, {size.width / std::abs(transform_.a), size.height / std::abs(transform_.d)}});
    else
        setBounds({bounds_.origin, size});
}

void View::setBounds(Rect bounds)
{
    if (!isFinite(bounds))
        return;
    bounds.size = {std::max(0.0, bounds.width()), std::max(0.0, bounds.height())};
    motion::willChange(*this, "bounds");
    const Size oldSize = bounds_.size;
    const bool moved = bounds.origin != bounds_.origin;
    // The new bounds must be in place before boundsSizeDidChange, since autoresizing works out the
    // difference between them and oldSize. A change of origin alone leaves subview frames
    // untouched and only asks for layout.
    bounds_ = bounds;
    if (oldSize != bounds.size)
        boundsSizeDidChange(oldSize);
    else if (moved)
        setNeedsLayout();
}

void View::setCenter(Point center)
{
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        return;
    motion::willChange(*this, "position");
    center_ = center;
}

void View::setTransform(const Transform& transform)
{
    motion::willChange(*this, "transform");
    transform_ = transform;
}

void View::setAlpha(double alpha)
{
    motion::willChange(*this, "opacity");
    alpha_ = std::clamp(alpha, 0.0, 1.0);
}

void View::setBackgroundColor(std::optional<Color> color)
{
    motion::willChange(*this, "backgroundColor");
    backgroundColor_ = color;
}

void View::boundsSizeDidChange(Size oldSize)
{
    // The mark only requests a later pass, whereas autoresizing below moves the subviews at once.
    // Layout therefore starts from frames that are already adjusted.
    setNeedsLayout();
    if (autoresizesSubviews_)
        autoresizeSubviews(oldSize);
}

void View::autoresizeSubviews(Size oldSize)
{
    const double dx = bounds_.width() - oldSize.width;
    const double dy = bounds_.height() - oldSize.height;
    for (const auto& subview : subviews_) {
        const unsigned mask = subview->autoresizingMask_;
        if (mask == Autoresizing::None)
            continue;
        Rect frame = subview->frame();
        double left = frame.x();
        double width = frame.width();
        // The far margins are measured against the old size, to which the subview's frame still
        // belongs. If a parent grows from 100 to 160, a subview at 20 with width 60 has a right
        // margin of 20; with width and right margin flexible they become 105 and 35.
        double right = oldSize.width - frame.maxX();
        double top = frame.y();
        double height = frame.height();
        double bottom = oldSize.height - frame.maxY();
        distribute(dx, {{(mask & Autoresizing::FlexibleLeftMargin) != 0, &left},
                        {(mask & Autoresizing::FlexibleWidth) != 0, &width},
                        {(mask & Autoresizing::FlexibleRightMargin) != 0, &right}});
        distribute(dy, {{(mask & Autoresizing::FlexibleTopMargin) != 0, &top},
                        {(mask & Autoresizing::FlexibleHeight) != 0, &height},
                        {(mask & Autoresizing::FlexibleBottomMargin) != 0, &bottom}});
        // The right and bottom values are not stored; they only take their share of the change
        // away from the other parts.
        subview->setFrame({left, top, width, height});
    }
}

// The tree -------------------------------------------------------------------------------------

Window* View::window() const
{
    const View* top = this;
    while (top->superview_)
        top = top->superview_;
    // A tree whose root is not a Window gives null. A window reports itself.
    return dynamic_cast<Window*>(const_cast<View*>(top));
}

bool View::isDescendantOf(const View* ancestor) const
{
    // The walk starts at this view, so a view counts as its own descendant. insertSubview relies
    // on that to refuse adding a view to itself.
    for (const View* view = this; view; view = view->superview_) {
        if (view == ancestor)
            return true;
    }
    return false;
}

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, size_t index)
{
    if (!view)
        return;
    if (isDescendantOf(view.get())) {
        KVR_LOGE("{}: a view cannot become a subview of itself or of its own subview", className());
        return;
    }
    if (view->superview_ == this) {
        // Moving within the same superview keeps the view in the tree.
        auto& list = subviews_;
        const auto at = std::find(list.begin(), list.end(), view);
        const auto oldIndex = static_cast<size_t>(at - list.begin());
        list.erase(at);
        // The index refers to the list before the removal, which shifts later entries down by one.
        // Moving A in [A, B, C] to index 2 becomes index 1 in [B, C] and gives [B, A, C].
        if (index > oldIndex)
            --index;
        list.insert(list.begin() + static_cast<long>(std::min(index, list.size())), view);
        return;
    }
    attach(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling)
{
    const auto at = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == sibling; });
    // An unknown sibling puts the view on top of all others.
    insertSubview(view, at == subviews_.end() ? subviews_.size() : static_cast<size_t>(at - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling)
{
    const auto at = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == sibling; });
    // An unknown sibling puts the view at the very back.
    insertSubview(view, at == subviews_.end() ? 0 : static_cast<size_t>(at - subviews_.begin()));
}

void View::attach(const std::shared_ptr<View>& view, size_t index)
{
    // Detaching erases the old superview's owning pointer, which could be the last one.
    const auto keep = view;
    // Window and tint are both looked up through the ancestors, so the old values must be read
    // before the superview changes.
    Window* oldWindow = view->window();
    const Color oldTint = view->tintColor();
    if (view->superview_)
        view->detachFromSuperview();
    subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
    view->superview_ = this;
    view->setNeedsLayout();
    setNeedsLayout();
    // A move between two superviews in the same window sends no window notification. The hooks run
    // only after the new link is complete, so they see the view in its new place.
    if (view->window() != oldWindow)
        view->notifyWindowChange();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    if (view->tintColor() != oldTint)
        view->notifyTintChange();
}

void View::removeFromSuperview()
{
    if (!superview_)
        return;
    // Detaching drops the superview's owning pointer, and without this one the view could be
    // destroyed before the notifications below.
    const auto keep = shared_from_this();
    Window* oldWindow = window();
    View* oldSuperview = superview_;
    detachFromSuperview();
    oldSuperview->setNeedsLayout();
    if (oldWindow)
        notifyWindowChange();
    didMoveToSuperview();
}

void View::detachFromSuperview()
{
    View* parent = superview_;
    // Needs a superview, and a caller that holds a strong pointer to this view, because the erase
    // below may release the last other one. The hook runs while the view is still in the list.
    parent->willRemoveSubview(this);
    auto& list = parent->subviews_;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& s) { return s.get() == this; }), list.end());
    superview_ = nullptr;
}

void View::notifyWindowChange()
{
    // Focus cannot stay in a branch that has left its window. The descendant check covers the
    // whole branch, so the call on its top view already finds the responder.
    if (!window()) {
        if (auto responder = currentFirstResponder(); responder && responder->isDescendantOf(this))
            responder->resignFirstResponder();
    } else if (needsLayout_) {
        // A mark made outside a window could not schedule a pass, and the new ancestors may not
        // know of it. Marking again does both.
        setNeedsLayout();
    }
    didMoveToWindow();
    // A hook may add or remove subviews, which would invalidate iterators into the live list. The
    // copy also keeps each child alive during its call.
    const auto children = subviews_;
    for (const auto& subview : children)
        subview->notifyWindowChange();
}

void View::bringSubviewToFront(const View* view)
{
    const auto at = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == view; });
    // Rotating keeps the order of the others: bringing A to the front turns [A, B, C] into [B, C,
    // A].
    if (at != subviews_.end())
        std::rotate(at, at + 1, subviews_.end());
}

void View::sendSubviewToBack(const View* view)
{
    const auto at = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == view; });
    if (at != subviews_.end())
        std::rotate(subviews_.begin(), at, at + 1);
}

// Searches depth first, beginning with this view, so the first match in list order wins when a tag
// is used twice.
std::shared_ptr<View> View::viewWithTag(long tag)
{
    if (tag_ == tag)
        return shared_from_this();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

ViewController* View::nearestController() const
{
    for (const View* view = this; view; view = view->superview_) {
        if (view->owningController_)
            return view->owningController_;
    }
    return nullptr;
}

std::vector<View*> View::subviewsInDrawingOrder() const
{
    std::vector<View*> ordered;
    for (const auto& subview : subviews_)
        ordered.push_back(subview.get());
    // The sort must be stable: views with equal zPosition stay in list order, with later ones on
    // top.
    std::stable_sort(ordered.begin(), ordered.end(), [](const View* a, const View* b) { return a->zPosition_ < b->zPosition_; });
    return ordered;
}

// Looks ----------------------------------------------------------------------------------------

void View::setTintColor(std::optional<Color> color)
{
    // This compares the view's own color, not the inherited one. Setting explicitly what was
    // inherited before still notifies.
    if (color == tintColor_)
        return;
    tintColor_ = color;
    notifyTintChange();
}

void View::notifyTintChange()
{
    tintColorDidChange();
    // Notification stops at a subview with its own tint, since nothing changes for it or for those
    // inheriting from it. The copy allows hooks to alter the list.
    const auto children = subviews_;
    for (const auto& subview : children)
        if (!subview->tintColor_)
            subview->notifyTintChange();
}

Color View::tintColor() const
{
    for (const View* view = this; view; view = view->superview_) {
        if (view->tintColor_)
            return *view->tintColor_;
    }
    return Color::rgb(0, 122, 255);
}

bool View::isVisibleInTree() const
{
    for (const View* view = this; view; view = view->superview_) {
        // The limit applies to each view separately, not to the product: alpha 0.1 inside alpha
        // 0.05 still counts as visible.
        if (view->hidden_ || view->alpha_ <= 0.01)
            return false;
    }
    return true;
}

// Layout ---------------------------------------------------------------------------------------

void View::setNeedsLayout()
{
    needsLayout_ = true;
    // These marks are the trail by which runLayoutPass finds this view from above; a branch
    // without them is skipped.
    for (View* ancestor = superview_; ancestor; ancestor = ancestor->superview_)
        ancestor->descendantNeedsLayout_ = true;
    if (Window* host = window())
        host->scheduleLayoutPass();
}

// Begins at this view and goes down, so marks on its ancestors stay for a later pass.
void View::layoutIfNeeded() { runLayoutPass(); }

void View::runLayoutPass()
{
    const auto keep = shared_from_this();
    if (needsLayout_) {
        // Cleared before the callbacks, so that a mark set during layout survives for the next
        // pass instead of being wiped.
        needsLayout_ = false;
        if (owningController_)
            owningController_->viewWillLayoutSubviews();
        layoutSubviews();
        if (owningController_)
            owningController_->viewDidLayoutSubviews();
    }
    // A branch where nothing was marked is passed over; a view marked while the pass runs marks
    // this one again and is laid out when the pass reaches it, or by the next pass.
    if (!descendantNeedsLayout_)
        return;
    descendantNeedsLayout_ = false;
    const auto children = subviews_;
    // The flags are read when each child's turn comes, so a child marked by an earlier sibling's
    // layout is still included.
    for (const auto& subview : children)
        if (subview->needsLayout_ || subview->descendantNeedsLayout_)
            subview->runLayoutPass();
}

// Constraints are solved here, so an override that does not call this version leaves that step
// out.
void View::layoutSubviews() { LayoutConstraints::solve(*this); }

Size View::sizeThatFits(Size) const { return bounds_.size; }

void View::sizeToFit()
{
    // The origin is kept and the center moves with the new size. With the default sizeThatFits an
    // untransformed view stays as it is.
    const Rect current = frame();
    setFrame({current.origin, sizeThatFits(current.size)});
}

void View::makeConstraints(const std::function<void(ConstraintMaker&)>& build)
{
    // The constraint set is created on first use. Adding, remaking and updating differ only in the
    // mode passed to make.
    if (!constraints_)
        constraints_ = std::make_unique<LayoutConstraints>(*this);
    constraints_->make(build, LayoutConstraints::Mode::Add);
}

void View::remakeConstraints(const std::function<void(ConstraintMaker&)>& build)
{
    if (!constraints_)
        constraints_ = std::make_unique<LayoutConstraints>(*this);
    constraints_->make(build, LayoutConstraints::Mode::Replace);
}

void View::updateConstraints(const std::function<void(ConstraintMaker&)>& build)
{
    if (!constraints_)
        constraints_ = std::make_unique<LayoutConstraints>(*this);
    constraints_->make(build, LayoutConstraints::Mode::Update);
}

void View::removeConstraints()
{
    constraints_.reset();
    if (superview_)
        superview_->setNeedsLayout();
}

void View::draw(cairo_t*, Rect) const {}

// Coordinates ----------------------------------------------------------------------------------

namespace {

Point toSuperview(const View& view, Point point)
{
    const Rect bounds = view.bounds();
    // Transforms act around the middle of the bounds, so the point is first made relative to it.
    // With bounds {0, 50, 100, 100}, center (60, 60) and no transform, (10, 70) becomes (-40, -30)
    // and then (20, 30).
    const Point local{point.x - bounds.x() - bounds.width() / 2, point.y - bounds.y() - bounds.height() / 2};
    return view.transform().apply(local) + view.center();
}

Point fromSuperview(const View& view, Point point)
{
    const Rect bounds = view.bounds();
    // Undoes toSuperview in reverse order, so (20, 30) in that example leads back to (10, 70).
    const Point local = view.transform().inverted().apply(point - view.center());
    return {local.x + bounds.x() + bounds.width() / 2, local.y + bounds.y() + bounds.height() / 2};
}

Point toRoot(const View* view, Point point)
{
    // The root's own center and transform are not applied, and a null view leaves the point as it
    // is, meaning root coordinates.
    for (; view && view->superview(); view = view->superview())
        point = toSuperview(*view, point);
    return point;
}

Point fromRoot(const View* view, Point point)
{
    // The chain is collected from the view upwards but must be applied from the root downwards,
    // hence the reverse walk.
    std::vector<const View*> chain;
    for (; view && view->superview(); view = view->superview())
        chain.push_back(view);
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        point = fromSuperview(**at, point);
    return point;
}

} // namespace

// The result is meaningful only if both views share a root, because the root's coordinates are the
// meeting point.
Point View::convertPoint(Point point, const View* to) const { return fromRoot(to, toRoot(this, point)); }

Point View::convertPointFrom(Point point, const View* from) const { return fromRoot(this, toRoot(from, point)); }

Rect View::convertRect(Rect rect, const View* to) const
{
    const Point a = convertPoint(rect.origin, to);
    const Point b = convertPoint({rect.maxX(), rect.maxY()}, to);
    // A mirroring transform can swap the two corners, so the smaller coordinates become the origin
    // and the differences lose their sign.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect View::convertRectFrom(Rect rect, const View* from) const
{
    const Point a = convertPointFrom(rect.origin, from);
    const Point b = convertPointFrom({rect.maxX(), rect.maxY()}, from);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::string View::firstVisibleText() const
{
    // A view's own text comes before that of its subviews, which are searched depth first in list
    // order.
    if (auto text = visibleText(); !text.empty())
        return text;
    for (const auto& subview : subviews_) {
        if (auto text = subview->firstVisibleText(); !text.empty())
            return text;
    }
    return {};
}

bool View::pointInside(Point point) const { return bounds_.contains(point); }

View* View::hitTest(Point point)
{
    // A refusal here also rules out the subviews. One that sticks out of this view gets no hit
    // outside it unless pointInside is overridden.
    if (hidden_ || !userInteractionEnabled_ || alpha_ <= 0.01 || !pointInside(point))
        return nullptr;
    const auto ordered = subviewsInDrawingOrder();
    // Views drawn last lie on top, so they are asked first. If none accepts the point, this view
    // takes it.
    for (auto at = ordered.rbegin(); at != ordered.rend(); ++at) {
        if (View* hit = (*at)->hitTest(fromSuperview(**at, point)))
            return hit;
    }
    return this;
}

// Gestures and animations ------------------------------------------------------------------------

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    if (!recognizer || std::find(gestures_.begin(), gestures_.end(), recognizer) != gestures_.end())
        return;
    // A recognizer has one view at a time, so the previous one must let go first; its removal also
    // clears the back pointer.
    if (View* previous = recognizer->view())
        previous->removeGestureRecognizer(recognizer.get());
    gestures_.push_back(recognizer);
    recognizer->setView(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer)
{
    const auto at = std::find_if(gestures_.begin(), gestures_.end(), [&](const auto& g) { return g.get() == recognizer; });
    if (at == gestures_.end())
        return;
    (*at)->setView(nullptr);
    gestures_.erase(at);
}

void View::addAnimation(const std::shared_ptr<LayerAnimation>& animation, const std::string& key)
{
    if (!animation)
        return;
    // An animation already running under this key is stopped before its entry is replaced.
    removeAnimation(key);
    // Stored before the start, so that code run by start can already find or remove it by key.
    animations_[key] = animation;
    animation->start(weak_from_this(), key);
}

std::shared_ptr<LayerAnimation> View::animationForKey(const std::string& key) const
{
    const auto found = animations_.find(key);
    return found == animations_.end() ? nullptr : found->second;
}

std::vector<std::string> View::animationKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, animation] : animations_)
        keys.push_back(key);
    return keys;
}

void View::removeAnimation(const std::string& key)
{
    const auto found = animations_.find(key);
    if (found == animations_.end())
        return;
    // The copy keeps the animation alive through stop. Erasing first means that code called from
    // stop no longer finds the key and may add a new animation under it.
    const auto animation = found->second;
    animations_.erase(found);
    animation->stop(false);
}

void View::removeAllAnimations()
{
    // animationKeys returns a copy, so erasing entries does not disturb the loop.
    for (const auto& key : animationKeys())
        removeAnimation(key);
}

// First responder ------------------------------------------------------------------------------

std::shared_ptr<View> View::currentFirstResponder() { return firstResponderSlot().lock(); }

bool View::isHandingOverFirstResponder() { return handingOver; }

bool View::isFirstResponder() const { return currentFirstResponder().get() == this; }

bool View::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    // A view outside a window cannot take focus, matching notifyWindowChange, which takes focus
    // away when a view leaves one.
    if (!canBecomeFirstResponder() || !window())
        return false;
    if (auto previous = currentFirstResponder()) {
        // The flag covers just the resign call. If the previous responder refuses, this view does
        // not take the slot.
        handingOver = true;
        const bool resigned = previous->resignFirstResponder();
        handingOver = false;
        if (!resigned)
            return false;
    }
    firstResponderSlot() = weak_from_this();
    return true;
}

bool View::resignFirstResponder()
{
    if (isFirstResponder())
        firstResponderSlot().reset();
    // Also true when this view had no focus. An override can refuse by returning false, which
    // makes becomeFirstResponder give up.
    return true;
}

bool View::endEditing(bool)
{
    auto responder = currentFirstResponder();
    // Focus elsewhere in the tree is left alone and reported as false. The argument is ignored, so
    // a responder that refuses to resign keeps focus.
    if (!responder || !responder->isDescendantOf(this))
        return false;
    return responder->resignFirstResponder();
}

// typeid on the object gives its dynamic type, so a subclass shows its own name in the logs
// without overriding this.
std::string View::className() const { return shortTypeName(typeid(*this)); }

} // namespace ui
