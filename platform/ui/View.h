#pragma once
// The retained view tree. A view has a frame in its superview, bounds of its own (whose origin is
// the scroll offset of its content), a transform about its centre, subviews drawn back to front,
// looks (background, opacity, corner radius, border), gesture recognisers and layout: a pass runs
// layoutSubviews on every view marked with setNeedsLayout, top down, after the constraints and
// autoresizing masks have placed its subviews; it goes down only the branches holding a marked
// view. Views are always held by std::shared_ptr.
#include "ui/Color.h"
#include "ui/ConstraintMaker.h"
#include "ui/Geometry.h"
#include "ui/Responder.h"
#include "ui/Transform.h"

#include <cairo.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Window;
class ViewController;
class GestureRecognizer;
class LayoutConstraints;
class LayerAnimation;
enum class EditAction;

enum class ContentMode {
    ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center,
    Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight
};

/// How a view follows a change of its superview's size.
struct Autoresizing {
    static constexpr unsigned None = 0;
    static constexpr unsigned FlexibleLeftMargin = 1 << 0;
    static constexpr unsigned FlexibleWidth = 1 << 1;
    static constexpr unsigned FlexibleRightMargin = 1 << 2;
    static constexpr unsigned FlexibleTopMargin = 1 << 3;
    static constexpr unsigned FlexibleHeight = 1 << 4;
    static constexpr unsigned FlexibleBottomMargin = 1 << 5;
};

class View : public std::enable_shared_from_this<View>, public Responder {
public:
    explicit View(Rect frame = {});
    ~View() override;

    /// The controller whose root view this is, else the superview.
    Responder* nextResponder() const override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry.
    Rect frame() const;
    virtual void setFrame(Rect frame);
    Rect bounds() const { return bounds_; }
    virtual void setBounds(Rect bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const Transform& transform() const { return transform_; }
    void setTransform(const Transform& transform);

    // The tree.
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, size_t index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    View* superview() const { return superview_; }
    Window* window() const;
    bool isDescendantOf(const View* ancestor) const;
    /// This view or the first descendant (depth first) with the tag.
    std::shared_ptr<View> viewWithTag(long tag);
    /// The controller whose root view this is, if any.
    ViewController* owningController() const { return owningController_; }
    /// The controller of this view or of the nearest superview that is a controller's root view.
    ViewController* nearestController() const;

    // Looks.
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden) { hidden_ = hidden; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::optional<Color> color);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    /// A view that takes its touches alone: while one finger is on it no other view gets one
    /// (the driver taps one view at a time, so this is a recorded setting).
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    ContentMode contentMode() const { return contentMode_; }
    virtual void setContentMode(ContentMode mode) { contentMode_ = mode; }
    /// The tint of this view, or of the nearest superview that has one (system blue otherwise).
    Color tintColor() const;
    /// Sets this view's own tint; it and the views below that take their tint from it hear of the
    /// change through tintColorDidChange (so do the views of a subtree moved under another tint).
    void setTintColor(std::optional<Color> color);
    virtual void tintColorDidChange() {}
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = std::max(0.0, radius); }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = std::max(0.0, width); }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(Color color) { borderColor_ = color; }
    /// Drawing order among siblings: higher values draw later (on top).
    double zPosition() const { return zPosition_; }
    void setZPosition(double z) { zPosition_ = z; }
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
    const std::string& accessibilityHint() const { return accessibilityHint_; }
    void setAccessibilityHint(std::string hint) { accessibilityHint_ = std::move(hint); }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier) { accessibilityIdentifier_ = std::move(identifier); }
    /// Visible unless this view or an ancestor is hidden or fully transparent.
    bool isVisibleInTree() const;

    // Layout.
    virtual void layoutSubviews();
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    /// Runs the layout pass now for this view and the views below it that need one.
    void layoutIfNeeded();
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    /// The natural size of the content; a negative dimension means "none".
    virtual Size intrinsicContentSize() const { return {-1, -1}; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool value) { autoresizesSubviews_ = value; }
    /// Replaces or adds to this view's layout constraints; see ConstraintMaker.
    void makeConstraints(const std::function<void(ConstraintMaker&)>& build);
    void remakeConstraints(const std::function<void(ConstraintMaker&)>& build);
    void updateConstraints(const std::function<void(ConstraintMaker&)>& build);
    void removeConstraints();
    LayoutConstraints* constraints() const { return constraints_.get(); }

    // Drawing: custom views draw their content here, in bounds coordinates. Every drawing shows the
    // current state, so asking for a redraw has nothing to do.
    virtual void draw(cairo_t* cairo, Rect rect) const;
    void setNeedsDisplay() {}

    // Coordinates and touches.
    Point convertPoint(Point point, const View* to) const;
    Point convertPointFrom(Point point, const View* from) const;
    Rect convertRect(Rect rect, const View* to) const;
    Rect convertRectFrom(Rect rect, const View* from) const;
    virtual bool pointInside(Point point) const;
    /// The deepest visible, interactive view under `point` (in this view's coordinates).
    virtual View* hitTest(Point point);
    /// Whether this view acts on touches itself, so that the driver's tap reaches it (through the
    /// responder chain) rather than the row or item it sits in.
    virtual bool takesTouches() const { return false; }

    // Gestures.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }

    // Keyed animations of the view's layer (see LayerAnimation).
    void addAnimation(const std::shared_ptr<LayerAnimation>& animation, const std::string& key);
    std::shared_ptr<LayerAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimation(const std::string& key);
    void removeAllAnimations();

    // First responder (text input).
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<View> currentFirstResponder();
    /// True while the first responder resigns because another view takes its place.
    static bool isHandingOverFirstResponder();
    /// Resigns the first responder when it is this view or lies below it.
    bool endEditing(bool force);
    /// The edit-menu commands this view takes while it is first responder, and their handling.
    virtual bool canPerformAction(EditAction) const { return false; }
    virtual void performEditAction(EditAction) {}

    // Values that other code keeps on the view under keys of its own; they live as long as the view.
    void setAssociatedObject(const std::string& key, std::any value);
    /// The value under `key`, or nothing.
    const std::any* associatedObject(const std::string& key) const;

    /// The class name without namespaces ("Label", "OrderCenterViewController").
    std::string className() const;
    /// The text this view shows (a label's text, a button's title); empty for most views.
    virtual std::string visibleText() const { return {}; }
    /// The view's own text, or else the first text among the views inside it.
    std::string firstVisibleText() const;

protected:
    virtual void didAddSubview(View*) {}
    virtual void willRemoveSubview(View*) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}
    /// Called after the bounds size changed.
    virtual void boundsSizeDidChange(Size oldSize);
    /// The subviews in drawing order (zPosition, then order of addition).
    std::vector<View*> subviewsInDrawingOrder() const;

private:
    friend class ViewController;
    friend class Window;
    void attach(const std::shared_ptr<View>& view, size_t index);
    void detachFromSuperview();
    void notifyWindowChange();
    void autoresizeSubviews(Size oldSize);
    void runLayoutPass();
    void notifyTintChange();

    Point center_;
    Rect bounds_;
    Transform transform_;
    std::vector<std::shared_ptr<View>> subviews_;
    View* superview_ = nullptr;
    ViewController* owningController_ = nullptr;
    std::map<std::string, std::any> associatedObjects_;

    bool hidden_ = false;
    double alpha_ = 1;
    std::optional<Color> backgroundColor_;
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool exclusiveTouch_ = false;
    long tag_ = 0;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::optional<Color> tintColor_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::blackColor();
    double zPosition_ = 0;
    std::string accessibilityLabel_;
    std::string accessibilityHint_;
    std::string accessibilityIdentifier_;

    bool needsLayout_ = true;
    /// Whether a view below this one was marked since a pass last went through this one.
    bool descendantNeedsLayout_ = false;
    unsigned autoresizingMask_ = Autoresizing::None;
    bool autoresizesSubviews_ = true;
    std::unique_ptr<LayoutConstraints> constraints_;

    std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
    std::map<std::string, std::shared_ptr<LayerAnimation>> animations_;
};

using ViewPtr = std::shared_ptr<View>;

} // namespace ui
