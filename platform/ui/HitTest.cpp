#include "ui/HitTest.h"

#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/ImageView.h"
#include "ui/Keyboard.h"
#include "ui/NavigationBar.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/Window.h"

#include "foundation/PrintableText.h"

#include <algorithm>

namespace ui {
namespace {

void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& out)
{
    if (view->isHidden() || view->alpha() <= 0.01)
        return;
    const auto& children = view->subviews();
    for (auto at = children.rbegin(); at != children.rend(); ++at)
        collect(*at, out);
    out.push_back(view);
}

Point onScreen(const Window& window, Point inWindow) { return {inWindow.x + window.frame().minX(), inWindow.y + window.frame().minY()}; }

Landing refused(std::string why) { return {nullptr, {}, std::move(why)}; }

// Whether the view paints over what lies behind it: a background, a picture, a bar, a HUD. A ring or
// a frame drawn around a text leaves the text in sight.
bool hidesWhatIsBehind(const View& view)
{
    const auto& background = view.backgroundColor();
    const auto* image = dynamic_cast<const ImageView*>(&view);
    return (background && !background->isClear()) || (image && image->image()) || dynamic_cast<const NavigationBar*>(&view) ||
           dynamic_cast<const TabBar*>(&view) || dynamic_cast<const ProgressHUD*>(&view);
}

// Whether `view` or a visible view inside it paints over `point` (window coordinates).
bool paintsOver(const View& view, Point point)
{
    if (view.isHidden() || view.alpha() <= 0.01)
        return false;
    if (view.bounds().contains(view.convertPointFrom(point, nullptr)) && hidesWhatIsBehind(view))
        return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(), [point](const auto& inside) { return paintsOver(*inside, point); });
}

// The nearest view holding both.
const View* commonAncestor(const View& one, const View& other)
{
    for (const View* at = &one; at; at = at->superview()) {
        if (&other == at || other.isDescendantOf(at))
            return at;
    }
    return nullptr;
}

// What a person would say covers the target when the finger lands on `front` instead: the
// outermost view in front below `below`, the view holding both (none: the window).
std::string coverBelow(const View& front, const View* below)
{
    for (const View* at = &front; at; at = at->superview()) {
        if (dynamic_cast<const ActionSheet*>(at))
            return "an action sheet";
        if (dynamic_cast<const MessageView*>(at))
            return "an alert";
        if (dynamic_cast<const ProgressHUD*>(at))
            return "a HUD";
    }
    if (const auto keyboard = Keyboard::window(); keyboard && front.window() == keyboard.get())
        return "the keyboard";
    // The outermost view in front: an overlay, a sheet, a guide.
    const View* outermost = &front;
    while (outermost->superview() && outermost->superview() != below && !dynamic_cast<const Window*>(outermost->superview()))
        outermost = outermost->superview();
    return "the " + HitTest::named(*outermost);
}

// Whether the point (window coordinates) of the target lies inside the screen and inside the
// visible part of every list and clipping view that holds the target.
bool inSight(const View& target, Point point)
{
    const Window* window = target.window();
    if (!window || !Screen::main().bounds().contains(onScreen(*window, point)))
        return false;
    for (const View* at = target.superview(); at && at != window; at = at->superview()) {
        if ((dynamic_cast<const ScrollView*>(at) || at->clipsToBounds()) && !at->bounds().contains(at->convertPointFrom(point, nullptr)))
            return false;
    }
    return true;
}

constexpr const char* kIgnoring = "the application takes no touches now";

// The view of the front-most window that a touch at `point` of the screen hits, if any.
Landing firstHit(Point point)
{
    const auto& windows = Application::shared().windows();
    for (auto at = windows.rbegin(); at != windows.rend(); ++at) {
        // A window that does not start at the screen's corner (the keyboard's) counts from its own.
        const Point inWindow{point.x - (*at)->frame().minX(), point.y - (*at)->frame().minY()};
        if (View* hit = (*at)->isHidden() ? nullptr : (*at)->hitTest(inWindow))
            return {hit, inWindow, {}};
    }
    return {};
}

const Control* nearestControl(const View& view)
{
    for (const View* at = &view; at; at = at->superview()) {
        if (const auto* control = dynamic_cast<const Control*>(at))
            return control;
    }
    return nullptr;
}

} // namespace

void HitTest::layOutWindows()
{
    for (const auto& window : Application::shared().windows())
        window->layoutIfNeeded();
}

std::vector<std::shared_ptr<View>> HitTest::frontToBack()
{
    std::vector<std::shared_ptr<View>> views;
    const auto& windows = Application::shared().windows();
    for (auto at = windows.rbegin(); at != windows.rend(); ++at) {
        if ((*at)->isHidden())
            continue;
        const auto layers = (*at)->visibleLayers();
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
            collect(*layer, views);
    }
    return views;
}

std::string HitTest::cover(const View& front) { return coverBelow(front, nullptr); }

std::string HitTest::named(const View& view)
{
    // Its own text, else its label, else the first text inside it.
    const auto own = view.visibleText();
    const auto& label = view.accessibilityLabel();
    if (own.empty() && !label.empty())
        return view.className() + " {" + ns::printable(label) + "}";
    const auto text = own.empty() ? view.firstVisibleText() : own;
    return view.className() + (text.empty() ? "" : " \"" + ns::printable(text) + "\"");
}

Landing HitTest::atPoint(Point point)
{
    layOutWindows();
    if (Application::shared().isIgnoringInteractionEvents())
        return refused(kIgnoring);
    auto landing = firstHit(point);
    if (!landing)
        landing.refusal = "nothing there takes touches";
    return landing;
}

Landing HitTest::onView(View& target)
{
    // A button's title or picture is the button to a person.
    const auto* control = nearestControl(target);
    const std::string name = control ? named(*control) : named(target);
    layOutWindows();
    const Window* host = target.window();
    const auto& windows = Application::shared().windows();
    const bool inWindows = host && std::any_of(windows.begin(), windows.end(), [host](const auto& window) { return window.get() == host; });
    if (!inWindows || host->isHidden() || !target.isVisibleInTree())
        return refused("the " + name + " is hidden");
    if (control && !control->isEnabled())
        return refused("the " + name + " is disabled");
    const Point centre = target.convertPoint(target.bounds().center(), nullptr);
    if (!inSight(target, centre))
        return refused("the " + name + " lies outside the screen; scroll to reach it");
    if (Application::shared().isIgnoringInteractionEvents())
        return refused(kIgnoring);
    const auto landing = firstHit(onScreen(*host, centre));
    if (!landing)
        return refused("nothing at the centre of the " + name + " takes touches");
    View& hit = *landing.view;
    if (hit.window() != host)
        return refused(coverBelow(hit, nullptr) + " covers the " + name);
    if (&hit == &target || hit.isDescendantOf(&target) || target.isDescendantOf(&hit))
        return landing;
    // A view behind the target (a button under its label's text) takes what the target does not.
    const auto views = frontToBack();
    const auto place = [&views](const View* wanted) {
        return std::find_if(views.begin(), views.end(), [wanted](const auto& candidate) { return candidate.get() == wanted; });
    };
    if (place(&hit) > place(&target))
        return landing;
    const View* below = commonAncestor(hit, target);
    const View* branch = &hit;
    while (branch->superview() && branch->superview() != below)
        branch = branch->superview();
    if (paintsOver(*branch, centre))
        return refused(coverBelow(hit, below) + " covers the " + name);
    return landing;
}

} // namespace ui
