/*
 * Turns the application's windows into text by walking them from the front and asking each view
 * what it says about itself. Outline::ofScreen collects one part for the app's window, one for the
 * keyboard and one for each layer of the other windows, then drops the empty parts, marks the
 * first and joins them. View trees go through lines, which recurses, while describe and
 * describeContent word a single view from its own type and its parent's, so the parent has to be
 * handed along. Nothing is kept between calls: the text holds for the moment it is made.
 */
#include "ui/Outline.h"

#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CollectionView.h"
#include "ui/ImageView.h"
#include "ui/Keyboard.h"
#include "ui/KeyboardLayout.h"
#include "ui/Label.h"
#include "ui/MessageView.h"
#include "ui/AlertView.h"
#include "ui/ActionSheet.h"
#include "ui/NavigationController.h"
#include "ui/Presentation.h"
#include "ui/ProgressHUD.h"
#include "ui/ScreenTransitions.h"
#include "ui/Switch.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Window.h"

#include "foundation/PrintableText.h"

#include <fmt/format.h>

#include <vector>

namespace ui {
namespace {

// The mark of the window, alert or sheet in front, where others lie behind it.
constexpr const char* kInFront = "  (in front)";

// Texts on screen may come from anywhere (a server, a push): shown escaped and cut.
std::string quoted(const std::string& text) { return "\"" + ns::printable(text) + "\""; }

std::string imageName(const ImagePtr& image)
{
    // No picture gives an empty string, so a bar item or a tab with neither title nor image comes
    // out blank instead of failing.
    if (!image)
        return {};
    return image->name() ? "[" + *image->name() + "]" : "[image]";
}

// Formats whichever type the animation value holds at the moment, with fixed decimals so that the
// same state reads the same each time.
std::string presentedText(const AnimationValue& value)
{
    return std::visit(
        [](const auto& held) -> std::string {
            using Value = std::decay_t<decltype(held)>;
            // The branches have to be if constexpr: the lambda is compiled once per held type, and
            // held.x or held.red would not compile for the others. The last branch takes what
            // remains and needs a type with scaleX().
            if constexpr (std::is_same_v<Value, double>)
                return fmt::format("{:.2f}", held);
            else if constexpr (std::is_same_v<Value, Point>)
                return fmt::format("{:.1f},{:.1f}", held.x, held.y);
            else if constexpr (std::is_same_v<Value, Size>)
                return fmt::format("{:.1f}x{:.1f}", held.width, held.height);
            else if constexpr (std::is_same_v<Value, Rect>)
                return fmt::format("{:.1f},{:.1f} {:.1f}x{:.1f}", held.x(), held.y(), held.width(), held.height());
            else if constexpr (std::is_same_v<Value, Color>)
                return fmt::format("rgba {:.2f},{:.2f},{:.2f},{:.2f}", held.red, held.green, held.blue, held.alpha);
            else
                return fmt::format("scale {:.2f}", held.scaleX());
        },
        value);
}

// Each running keyed animation's key path and its value now (" ~position 93.8,2.0").
std::string animatedValues(const View& view)
{
    std::string out;
    forEachPresentedValue(view, [&out](const std::string& path, const AnimationValue& value) {
        // Each entry brings its own leading space, so the result can be appended to a line as it
        // is; without running animations it stays empty.
        out += " ~" + path + " " + presentedText(value);
    });
    return out;
}

// What one view's content says, or nothing when it only holds other views.
std::string describeContent(const View& view, const View* parent)
{
    // The first type that matches decides the wording. Cells come first, as they are recognised by
    // their parent, then HUDs; both return at once and so skip the accessibility label added at
    // the end. The remaining types fall through to it.
    std::string line;
    if (const auto* table = dynamic_cast<const TableView*>(parent)) {
        if (const auto* cell = dynamic_cast<const TableViewCell*>(&view)) {
            // The table may know no index path for the cell; the line then says just "row",
            // without numbers.
            const auto path = table->indexPathForCell(cell);
            line = path ? fmt::format("row {}.{}", path->section, path->row) : "row";
            if (cell->isSelected())
                line += " selected";
            if (const auto& button = cell->deleteConfirmation())
                line += " [" + ns::printable(*button) + "]";
            return line;
        }
    }
    if (const auto* grid = dynamic_cast<const CollectionView*>(parent)) {
        if (const auto* cell = dynamic_cast<const CollectionViewCell*>(&view)) {
            // Same rule as for table rows: the index path comes from the parent grid, and a cell
            // without one is a bare "item".
            const auto path = grid->indexPathForCell(cell);
            line = path ? fmt::format("item {}.{}", path->section, path->row) : "item";
            return cell->isSelected() ? line + " selected" : line;
        }
    }
    if (const auto* hud = dynamic_cast<const ProgressHUD*>(&view)) {
        line = "HUD";
        if (hud->mode() == ProgressHUD::Mode::Indeterminate)
            line += " spinner";
        if (!hud->labelText().empty())
            line += " " + quoted(hud->labelText());
        if (!hud->detailsLabelText().empty())
            line += " " + quoted(hud->detailsLabelText());
        return line;
    }
    if (const auto* button = dynamic_cast<const Button*>(&view)) {
        line = "Button";
        if (!button->currentTitle().empty())
            line += " " + quoted(button->currentTitle());
        // The current image is named next to the title, whereas a background picture counts only
        // when there is neither an image nor a title.
        if (const auto image = button->currentImage())
            line += " " + imageName(image);
        else if (const auto background = button->currentBackgroundImage(); background && button->currentTitle().empty())
            line += " " + imageName(background);  // a button that shows only its background picture
        if (!button->isEnabled())
            line += " disabled";
        if (button->isSelected())
            line += " selected";
    } else if (const auto* label = dynamic_cast<const Label*>(&view)) {
        // A label without text leaves the line empty, which keeps it out of the outline unless it
        // has an accessibility label or a running animation.
        if (!label->text().empty())
            line = "Label " + quoted(label->text());
    } else if (const auto* field = dynamic_cast<const TextField*>(&view)) {
        // Whether the placeholder is shown depends on text(), but what is printed is
        // visibleText(), the field's own account of what it displays.
        line = field->text().empty() ? "TextField placeholder " + quoted(field->placeholder()) : "TextField " + quoted(field->visibleText());
    } else if (const auto* textView = dynamic_cast<const TextView*>(&view)) {
        line = textView->text().empty() ? "TextView placeholder " + quoted(textView->placeholder()) : "TextView " + quoted(textView->text());
    } else if (const auto* image = dynamic_cast<const ImageView*>(&view)) {
        if (image->image())
            line = "ImageView " + imageName(image->image());
    } else if (const auto* toggle = dynamic_cast<const Switch*>(&view)) {
        line = toggle->isOn() ? "Switch on" : "Switch off";
    } else if (const auto* spinner = dynamic_cast<const ActivityIndicatorView*>(&view)) {
        if (spinner->isAnimating())
            line = "Spinner";
    } else if (dynamic_cast<const TableView*>(&view) || dynamic_cast<const CollectionView*>(&view)) {
        // Lists are named even though they have no text of their own, so that their rows stand
        // indented under a line of the list.
        line = view.className();
    } else if (!view.visibleText().empty()) {
        // The fallback for every other class: it speaks only if it reports a visible text, and is
        // introduced by its class name.
        line = view.className() + " " + quoted(view.visibleText());
    }
    // The label goes in braces after the content. A view silent until now gets its class name in
    // front, and thereby a line of its own.
    if (!view.accessibilityLabel().empty())
        line += (line.empty() ? view.className() : "") + " {" + view.accessibilityLabel() + "}";
    return line;
}

// What one view says about itself, or nothing when it only holds other views.
std::string describe(const View& view, const View* parent)
{
    std::string line = describeContent(view, parent);
    // A running animation makes even a plain container speak: its class name stands in for the
    // missing content, and its subviews then move one level in.
    if (const auto animated = animatedValues(view); !animated.empty())
        line = (line.empty() ? view.className() : line) + animated;
    return line;
}

// Bars are skipped with everything in them when the tree is walked, because describeBars words
// them in the lines above it.
bool isBar(const View& view) { return dynamic_cast<const NavigationBar*>(&view) || dynamic_cast<const TabBar*>(&view); }

// Leaves of a button, a HUD or a cell header are said by their owner.
bool speaksForSubviews(const View& view) { return dynamic_cast<const Button*>(&view) || dynamic_cast<const ProgressHUD*>(&view); }

// A list's cells in the order of their index paths; other views keep their order.
std::vector<const View*> inReadingOrder(const View& view)
{
    std::vector<const View*> children;
    // The pointers are borrowed from the view's subviews, so the list must not outlive them; lines
    // uses it up within one loop.
    for (const auto& subview : view.subviews())
        children.push_back(subview.get());
    // A child has a rank only if it is a cell of this very list and the list knows its index path.
    // Everything else gets nullopt.
    auto rank = [&view](const View* child) -> std::optional<IndexPath> {
        if (const auto* table = dynamic_cast<const TableView*>(&view); table && dynamic_cast<const TableViewCell*>(child))
            return table->indexPathForCell(static_cast<const TableViewCell*>(child));
        if (const auto* grid = dynamic_cast<const CollectionView*>(&view); grid && dynamic_cast<const CollectionViewCell*>(child))
            return grid->indexPathForCell(static_cast<const CollectionViewCell*>(child));
        return std::nullopt;
    };
    std::stable_sort(children.begin(), children.end(), [&](const View* a, const View* b) {
        const auto left = rank(a);
        const auto right = rank(b);
        return left && right && *left < *right;
    });
    return children;
}

// Views that say nothing themselves pass their subviews up, so the outline keeps to what shows.
std::vector<std::string> lines(const View& view, const View* parent, int depth)
{
    // A picture of a screen that has left says nothing: the screen is gone.
    if (view.isHidden() || presentationOf(view).alpha <= 0.01 || isBar(view) || dynamic_cast<const TransitionSnapshot*>(&view))
        return {};
    // Only views that show get here: a hidden or almost transparent one was dropped together with
    // its whole subtree. The alpha tested is the presented one, so a view fading out disappears
    // from the text during the animation.
    const std::string own = describe(view, parent);
    // A silent view uses up no level. With a silent container at depth 1 holding a label, the
    // label is printed at depth 1, indented by two spaces; under a view that speaks it would be at
    // depth 2, indented by four.
    const int childDepth = own.empty() ? depth : depth + 1;
    std::vector<std::string> out;
    if (!own.empty())
        out.push_back(std::string(static_cast<size_t>(2 * depth), ' ') + "- " + own);
    // Without this stop a button's title would appear twice, once in its own line and again from
    // the label inside it.
    if (!speaksForSubviews(view)) {
        for (const View* child : inReadingOrder(view)) {
            // This view goes along as the parent, which is how describeContent tells that a cell
            // belongs to a table or grid.
            auto more = lines(*child, &view, childDepth);
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    return out;
}

std::string itemText(const BarButtonItem& item)
{
    // A custom view takes precedence over the item's title and image. A button in it is worded by
    // title, then by image; another view by its visible text, then by its class name.
    if (item.customView()) {
        const auto& custom = *item.customView();
        if (const auto* button = dynamic_cast<const Button*>(&custom))
            return button->currentTitle().empty() ? imageName(button->currentImage()) : button->currentTitle();
        return custom.visibleText().empty() ? custom.className() : custom.visibleText();
    }
    return item.title().empty() ? imageName(item.image()) : item.title();
}

std::string items(const std::vector<BarButtonItemPtr>& list)
{
    std::string out;
    for (const auto& item : list)
        out += (out.empty() ? "[" : " [") + ns::printable(itemText(*item)) + "]";
    return out;
}

void describeBars(ViewController& top, std::string& out)
{
    // The bar line needs both a navigation controller and a bar that is not hidden. A screen
    // outside any navigation controller gets no such line.
    if (auto* navigation = top.navigationController(); navigation && !navigation->isNavigationBarHidden()) {
        const auto& item = top.navigationItem();
        // A title view replaces the title in the outline even if a title is set; its class name in
        // round brackets tells it from a quoted title.
        out += "navigation: " + (item.titleView() ? "(" + item.titleView()->className() + ")" : quoted(item.title()));
        if (!item.leftBarButtonItems().empty())
            out += "  left: " + items(item.leftBarButtonItems());
        if (!item.rightBarButtonItems().empty())
            out += "  right: " + items(item.rightBarButtonItems());
        if (auto back = navigation->navigationBar().backButton())
            out += "  back: " + quoted(back->currentTitle());
        out += "\n";
    }
    if (auto* tabs = top.tabBarController(); tabs && tabs->isTabBarVisible()) {
        std::string bar;
        const auto& list = tabs->tabBar().items();
        for (size_t index = 0; index < list.size(); ++index) {
            std::string tab = list[index]->title().empty() ? imageName(list[index]->image()) : ns::printable(list[index]->title());
            // The index is cast to signed for the comparison, so a negative selectedIndex matches
            // no tab instead of turning into a huge number. The badge is added afterwards and
            // stays outside the stars.
            if (static_cast<long>(index) == tabs->selectedIndex())
                tab = "*" + tab + "*";
            if (list[index]->badgeValue())
                tab += " (" + *list[index]->badgeValue() + ")";
            bar += (bar.empty() ? "" : " | ") + tab;
        }
        out += "tab bar: " + bar + "\n";
    }
}

// Words an alert or a sheet in one line without the line break, which ofScreen adds.
std::string describeMessage(const MessageView& message)
{
    std::string out;
    if (const auto* alert = dynamic_cast<const AlertView*>(&message)) {
        out = "alert:";
        if (!alert->title().empty())
            out += " " + quoted(alert->title());
        if (!alert->message().empty())
            out += " " + quoted(alert->message());
    } else {
        // Whatever is not an AlertView is worded as a sheet; the null check below covers a message
        // that is neither.
        const auto* sheet = dynamic_cast<const ActionSheet*>(&message);
        out = "action sheet:";
        if (sheet && sheet->title())
            out += " " + quoted(*sheet->title());
    }
    // The number before each title is the button's index in the message. The title is
    // dereferenced, so each index below numberOfButtons() must have one.
    for (long index = 0; index < message.numberOfButtons(); ++index)
        out += fmt::format(" [{} {}]", index, *message.buttonTitle(index));
    return out;
}

// The keyboard: the system keyboard by its type, or the keypad standing in for it, with its bar.
std::string ofKeyboard(const Window& window)
{
    // No system keyboard type means that the keypad stands in its place. The window's views follow
    // in their own order, back to front, unlike the layers of other windows.
    const auto type = Keyboard::systemKeyboardType();
    std::string out = "keyboard: " + (type ? KeyboardLayout::name(*type) : std::string("keypad")) + "\n";
    for (const auto& shown : window.subviews())
        out += Outline::ofView(*shown);
    return out;
}

// The app's window: the screen on top with its bars, then the window's layers, the front first.
std::string ofKeyWindow(const Window& window)
{
    std::string out;
    // Without a current view controller the screen and bar lines are missing and the layers alone
    // make up the part.
    if (auto* top = currentViewController()) {
        out += "screen: " + top->className();
        if (!top->title().empty())
            out += " " + quoted(top->title());
        out += "\n";
        describeBars(*top, out);
    }
    const auto layers = window.visibleLayers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        out += Outline::ofView(**layer);
    return out;
}

} // namespace

// The real superview is passed as the parent, so a cell asked about on its own still gives its
// row. A view that does not show yields an empty string; whether its ancestors are hidden is not
// looked at.
std::string Outline::ofView(const View& view)
{
    std::string out;
    for (const auto& line : lines(view, view.superview(), 0))
        out += line + "\n";
    return out;
}

std::string Outline::ofScreen()
{
    // What a person sees, front first: each window from the front (alerts and sheets, the keyboard,
    // the app's window), and in the app's window its layers from the front (a HUD, an overlay, a
    // presented sheet over the screen under it).
    std::vector<std::string> parts;
    auto& application = Application::shared();
    const auto key = application.keyWindow();
    const auto keyboard = Keyboard::window();
    const auto& windows = application.windows();
    for (auto at = windows.rbegin(); at != windows.rend(); ++at) {
        const auto& window = *at;
        // The key window is tested before isHidden(), so it is described in either case. It forms
        // a single part, however many layers it has.
        if (window == key) {
            parts.push_back(ofKeyWindow(*window));
            continue;
        }
        if (window->isHidden())
            continue;
        if (window == keyboard) {
            parts.push_back(ofKeyboard(*window));
            continue;
        }
        // Each layer becomes a part of its own, so with two alerts in one window the front one can
        // be marked apart from the other.
        const auto& layers = window->subviews();
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            if (auto* message = dynamic_cast<const MessageView*>(layer->get()); message && message->isVisible())
                parts.push_back(describeMessage(*message) + "\n");
            else
                parts.push_back(ofView(**layer));
        }
    }
    // Has to come before the count: a layer that shows nothing would otherwise pass for something
    // lying behind, or take the mark itself.
    std::erase_if(parts, [](const std::string& part) { return part.empty(); });
    // The one in front is marked where something lies behind it.
    if (parts.size() > 1) {
        auto& front = parts.front();
        // The mark goes before the first line break and so ends the first line of the part. This
        // relies on each non-empty part containing a line break, since insert throws when find
        // returns npos.
        front.insert(front.find('\n'), kInFront);
    }
    std::string out;
    for (const auto& part : parts)
        out += part;
    return out;
}

} // namespace ui
