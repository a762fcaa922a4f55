/*
 * Turns a navigation item into the views of a bar and places them. Showing an item throws out the
 * previous content, makes or borrows a view for the title and the bar button items, adds a back
 * button where one applies, and asks for layout. Layout then works inwards from both edges and
 * gives the title what is left in the middle. The background is a separate stack of image,
 * optional overlay and shadow, while the plain bar colour is painted by the bar itself.
 */
#include "ui/NavigationBar.h"

#include "ui/Painter.h"
#include "ui/Screen.h"

#include <algorithm>

namespace ui {
namespace {

constexpr double EdgeMargin = 8;
constexpr double ItemGap = 6;
constexpr double HairlineHeight = 0.5;

/// The back button's chevron, a template that takes the bar's tint.
ImagePtr backArrow()
{
    // Drawn on the first call and shared by later ones; a failed drawing is kept as null.
    static const ImagePtr arrow = [] {
        auto image = Image::draw({13, 21}, 2, [](cairo_t* cairo) {
            cairo_set_line_width(cairo, 3);
            cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            // The stroke reaches 1.5 past its points, so the shape spans 1 to 12 across and 0.5 to
            // 20.5 down, inside the 13 by 21 image.
            cairo_move_to(cairo, 10.5, 2);
            cairo_line_to(cairo, 2.5, 10.5);
            cairo_line_to(cairo, 10.5, 19);
            cairo_stroke(cairo);
        });
        return image ? image->withRenderingMode(Image::RenderingMode::AlwaysTemplate) : nullptr;
    }();
    return arrow;
}

} // namespace

NavigationBar::NavigationBar(Rect frame)
    : View(frame), backgroundView_(std::make_shared<View>()), backgroundImageView_(std::make_shared<ImageView>()),
      shadowImageView_(std::make_shared<ImageView>()), titleLabel_(std::make_shared<Label>())
{
    // The background reaches up under the status bar, as the phone's does.
    addSubview(backgroundView_);
    backgroundView_->addSubview(backgroundImageView_);
    backgroundView_->addSubview(shadowImageView_);
    // The background is there to be seen; with interaction off it takes no touches, even where it
    // extends above the bar.
    backgroundView_->setUserInteractionEnabled(false);
    shadowImageView_->setBackgroundColor(Color::white(0, 0.3));
    titleLabel_->setFont(titleFont_);
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
}

void NavigationBar::setTitleFont(Font font)
{
    titleFont_ = std::move(font);
    titleLabel_->setFont(titleFont_);
    setNeedsLayout();
}

void NavigationBar::setTitleColor(Color color)
{
    titleColor_ = color;
    titleLabel_->setTextColor(color);
}

void NavigationBar::setBackgroundImage(ImagePtr image)
{
    backgroundImage_ = std::move(image);
    backgroundImageView_->setImage(backgroundImage_);
}

void NavigationBar::setShadowImage(ImagePtr image)
{
    shadowImage_ = std::move(image);
    // A null image brings the hairline colour back through the line below.
    shadowImageView_->setImage(shadowImage_);
    // A custom shadow image replaces the default hairline.
    shadowImageView_->setBackgroundColor(shadowImage_ ? std::nullopt : std::optional<Color>(Color::white(0, 0.3)));
}

void NavigationBar::setOverlayColor(Color color)
{
    // Made at the first colour and reused after that. It goes right above the background image,
    // which leaves the shadow, added later, on top of it.
    if (!overlay_) {
        overlay_ = std::make_shared<View>(backgroundView_->bounds());
        overlay_->setUserInteractionEnabled(false);
        backgroundView_->insertSubviewAbove(overlay_, backgroundImageView_.get());
    }
    overlay_->setBackgroundColor(color);
}

void NavigationBar::resetOverlay()
{
    if (!overlay_)
        return;
    // With overlay_ empty again, draw() goes back to filling the bar with its own colour.
    overlay_->removeFromSuperview();
    overlay_.reset();
}

// Detaches the views before letting go of them, since custom and title views belong to their items
// and may outlive this content. The bar's own title label stays and is reused.
void NavigationBar::clearContent()
{
    for (auto* list : {&leftViews_, &rightViews_}) {
        for (const auto& [item, view] : *list)
            view->removeFromSuperview();
        list->clear();
    }
    if (titleView_)
        titleView_->removeFromSuperview();
    titleView_.reset();
    if (backButton_)
        backButton_->removeFromSuperview();
    backButton_.reset();
}

std::shared_ptr<View> NavigationBar::makeItemView(const BarButtonItemPtr& item)
{
    if (item->customView()) {
        // A custom view that already has a size keeps it; an empty one is fitted here because
        // layout reads sizes and does not choose them.
        if (item->customView()->frame().isEmpty())
            item->customView()->sizeToFit();
        return item->customView();
    }
    auto button = std::make_shared<Button>(Button::Type::System);
    if (item->image()) {
        // A bar draws an item's picture as a shape in its tint unless the picture asks to keep its colours.
        const auto& image = item->image();
        button->setImage(image->renderingMode() == Image::RenderingMode::Automatic
                             ? image->withRenderingMode(Image::RenderingMode::AlwaysTemplate)
                             : image);
        // An item without words is named by its picture, as the outline shows it.
        if (const auto& name = item->image()->name())
            button->setAccessibilityLabel(*name);
    } else
        button->setTitle(item->title());
    if (item->tintColor)
        button->setTitleColor(*item->tintColor);
    button->titleLabel()->setFont(Font::systemFont(16));
    button->setEnabled(item->isEnabled());
    button->setContentEdgeInsets({0, 4, 0, 4});
    // Held weakly so that the button does not keep its item alive; a tap after the item has gone
    // does nothing.
    std::weak_ptr<BarButtonItem> weak = item;
    button->addAction(ControlEvent::TouchUpInside, [weak](Control&) {
        if (auto strong = weak.lock())
            strong->trigger();
    });
    // Fitting comes after the picture or title, font and insets, as it measures them. A positive
    // item width then replaces the fitted width and keeps the fitted height.
    button->sizeToFit();
    if (item->width > 0)
        button->setFrame({{0, 0}, {item->width, button->bounds().height()}});
    return button;
}

void NavigationBar::show(const std::shared_ptr<NavigationItem>& top, std::optional<std::string> backTitle, std::function<void()> back)
{
    // Runs before anything is added, so showing the same item again starts from empty lists and
    // does not enter its views twice.
    clearContent();
    top_ = top;
    if (!top) {
        titleLabel_->setText("");
        return;
    }
    titleLabel_->setText(top->title());
    if (top->titleView()) {
        titleView_ = top->titleView();
        addSubview(titleView_);
    }
    for (const auto& item : top->leftBarButtonItems()) {
        // The raw item pointer serves as a key that viewForItem() compares by identity.
        leftViews_.emplace_back(item.get(), makeItemView(item));
        addSubview(leftViews_.back().second);
    }
    for (const auto& item : top->rightBarButtonItems()) {
        rightViews_.emplace_back(item.get(), makeItemView(item));
        addSubview(rightViews_.back().second);
    }
    // A back button needs a title, even an empty one, and gives way to left items or to an item
    // that hides it.
    if (backTitle && top->leftBarButtonItems().empty() && !top->hidesBackButton()) {
        backButton_ = std::make_shared<Button>(Button::Type::System);
        backButton_->setImage(backArrow());
        backButton_->setTitle(*backTitle);
        backButton_->titleLabel()->setFont(Font::systemFont(16));
        const Point shift = BarButtonItem::backButtonTitlePositionAdjustment();
        // Opposite edges get opposite amounts, so the title moves without its area changing size:
        // a shift of x 5, y -2 gives insets of -2, 5, 2, -5.
        backButton_->setTitleEdgeInsets({shift.y, shift.x, -shift.y, -shift.x});
        backButton_->setAccessibilityLabel("返回");
        backButton_->addAction(ControlEvent::TouchUpInside, [back = std::move(back)](Control&) {
            if (back)
                back();
        });
        backButton_->sizeToFit();
        addSubview(backButton_);
    }
    // The new views have sizes but no places until layoutSubviews() runs.
    setNeedsLayout();
}

std::shared_ptr<View> NavigationBar::viewForItem(const BarButtonItem* item) const
{
    for (const auto* list : {&leftViews_, &rightViews_}) {
        for (const auto& [candidate, view] : *list) {
            if (candidate == item)
                return view;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<View>> NavigationBar::itemViews() const
{
    // The back button comes first, then the left items from the left edge inwards, then the right
    // items from the right edge inwards.
    std::vector<std::shared_ptr<View>> views;
    if (backButton_)
        views.push_back(backButton_);
    for (const auto* list : {&leftViews_, &rightViews_}) {
        for (const auto& entry : *list)
            views.push_back(entry.second);
    }
    return views;
}

void NavigationBar::layoutSubviews()
{
    View::layoutSubviews();
    const double width = bounds().width();
    const double height = bounds().height();
    // With a status bar of 20 and a bar of 44, the background starts at -20 and is 64 high, so its
    // bottom meets the bar's.
    backgroundView_->setFrame({0, -Screen::statusBarHeight, width, height + Screen::statusBarHeight});
    backgroundImageView_->setFrame(backgroundView_->bounds());
    if (overlay_)
        overlay_->setFrame(backgroundView_->bounds());
    shadowImageView_->setFrame({0, backgroundView_->bounds().height(), width, HairlineHeight});

    double left = EdgeMargin;
    if (backButton_) {
        const Size size = backButton_->bounds().size;
        backButton_->setFrame({left, (height - size.height) / 2, size.width, size.height});
        left += size.width + ItemGap;
    }
    for (const auto& [item, view] : leftViews_) {
        const Size size = view->bounds().size;
        view->setFrame({left, (height - size.height) / 2, size.width, size.height});
        left += size.width + ItemGap;
    }
    // The first right item ends up outermost. In a bar 320 wide, an item of 40 runs from 272 to
    // 312 and the next one ends at 266.
    double right = width - EdgeMargin;
    for (const auto& [item, view] : rightViews_) {
        const Size size = view->bounds().size;
        right -= size.width;
        view->setFrame({right, (height - size.height) / 2, size.width, size.height});
        right -= ItemGap;
    }
    // The title sits in the middle of the bar, narrowed to the room the items leave.
    const double room = std::max(0.0, 2 * std::min(width / 2 - left, right - width / 2));
    if (titleView_) {
        const Size size = titleView_->bounds().size;
        // A title view keeps its own size and is centred without regard to room.
        titleView_->setFrame({(width - size.width) / 2, (height - size.height) / 2, size.width, size.height});
        titleLabel_->setHidden(true);
    } else {
        // Undoes the hiding left by an earlier item that had a title view.
        titleLabel_->setHidden(false);
        const Size size = titleLabel_->intrinsicContentSize();
        // The tighter side sets the room for both, which keeps the title centred. In a bar 320
        // wide with just a back button of 60, left is 74 and right 312; the halves leave 86 and
        // 152, so the title may take 172. When items pass the middle, room is 0.
        const double titleWidth = std::min(size.width, room);
        titleLabel_->setFrame({(width - titleWidth) / 2, (height - size.height) / 2, titleWidth, size.height});
    }
}

void NavigationBar::draw(cairo_t* cairo, Rect) const
{
    // The bar's colour fills the background area, status bar included, unless an overlay stands in.
    if (overlay_)
        return;
    const Color fill = barTintColor_.value_or(Color::white(0.97));
    // Translucency scales the colour's own alpha: 1 becomes 0.94 and 0.5 becomes 0.47.
    paint::setColor(cairo, translucent_ ? fill.withAlpha(fill.alpha * 0.94) : fill);
    cairo_rectangle(cairo, 0, -Screen::statusBarHeight, bounds().width(), bounds().height() + Screen::statusBarHeight);
    cairo_fill(cairo);
}

} // namespace ui
