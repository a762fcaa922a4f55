/*
 * Draws a tab bar and fills it with one button per item. The bar owns the state (items, selected
 * index, tints), and refresh pushes it into the buttons after each change. A press only reports
 * its index through onSelect_; the highlighted tab changes when setSelectedIndex is called.
 */
#include "ui/TabBar.h"

#include "ui/Painter.h"

namespace ui {

TabBarButton::TabBarButton()
    : imageView_(std::make_shared<ImageView>()), titleLabel_(std::make_shared<Label>()), badgeLabel_(std::make_shared<Label>())
{
    imageView_->setContentMode(ContentMode::Center);
    titleLabel_->setFont(Font::systemFont(10));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    badgeLabel_->setFont(Font::systemFont(13));
    badgeLabel_->setTextColor(Color::whiteColor());
    badgeLabel_->setTextAlignment(TextAlignment::Center);
    badgeLabel_->setBackgroundColor(Color::rgb(255, 59, 48));
    badgeLabel_->setClipsToBounds(true);
    badgeLabel_->setHidden(true);
    addSubview(imageView_);
    addSubview(titleLabel_);
    addSubview(badgeLabel_);
}

void TabBarButton::show(const TabBarItem& item, bool selected, const Color& selectedTint, const Color& normalTint)
{
    setSelected(selected);
    // A selected tab without a selected picture falls back to its normal one.
    imageView_->setImage(selected && item.selectedImage() ? item.selectedImage() : item.image());
    titleLabel_->setText(item.title());
    titleLabel_->setTextColor(selected ? selectedTint : normalTint);
    badgeLabel_->setText(item.badgeValue().value_or(""));
    // Only a missing badge value hides the badge; an empty string still shows an empty one.
    badgeLabel_->setHidden(!item.badgeValue());
    imageInsets_ = item.imageInsets();
    // Labelled as the outline names the tab: its title or, when it shows only a picture, the
    // picture's name.
    const auto& picture = item.image();
    setAccessibilityLabel(!item.title().empty() ? item.title() : picture && picture->name() ? *picture->name() : "");
    // Title, insets and badge text all feed the frames computed in layoutSubviews.
    setNeedsLayout();
}

void TabBarButton::layoutSubviews()
{
    Control::layoutSubviews();
    const Rect box = bounds();
    const bool hasTitle = !titleLabel_->text().empty();
    // In a bar 49 high, a titled tab's picture gets 28 points from 4 down, and the title starts at
    // 33. Without a title the picture gets 41. The item's insets are applied afterwards.
    const Rect imageBox = Rect{0, 4, box.width(), hasTitle ? 28.0 : box.height() - 8}.inset(imageInsets_);
    imageView_->setFrame(imageBox);
    titleLabel_->setFrame({0, box.height() - 16, box.width(), 14});
    const Size badge = badgeLabel_->intrinsicContentSize();
    // A text 7 wide gives 17, raised to 18, so the radius of 9 makes a circle; a text 20 wide
    // gives a pill 30 wide.
    const double badgeWidth = std::max(18.0, badge.width + 10);
    badgeLabel_->setFrame({box.midX() + 6, 2, badgeWidth, 18});
    badgeLabel_->setCornerRadius(9);
}

TabBar::TabBar(Rect frame) : View(frame) {}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items)
{
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    items_ = std::move(items);
    for (size_t index = 0; index < items_.size(); ++index) {
        auto button = std::make_shared<TabBarButton>();
        // A strong pointer would form a cycle, since the bar holds the button and the button its
        // action. The bar must already be owned by a shared_ptr here, or the weak pointer stays
        // empty and presses do nothing.
        std::weak_ptr<View> weak = weak_from_this();
        button->addAction(ControlEvent::TouchUpInside, [weak, index](Control&) {
            auto bar = std::static_pointer_cast<TabBar>(weak.lock());
            if (bar && bar->onSelect_)
                bar->onSelect_(index);
        });
        // Tab buttons lie under anything the app adds to the bar.
        insertSubview(button, index);
        buttons_.push_back(button);
    }
    // A selection still in range is kept. Going from five tabs to three with index 4 selected
    // falls back to 0, and an empty bar to -1.
    if (selected_ >= static_cast<long>(items_.size()))
        selected_ = items_.empty() ? -1 : 0;
    refresh();
}

void TabBar::setSelectedIndex(long index)
{
    // Taken as given: an index matching no button, such as -1, leaves every tab unselected.
    selected_ = index;
    refresh();
}

void TabBar::setSelectedTintColor(Color color)
{
    selectedTint_ = color;
    refresh();
}

void TabBar::setUnselectedItemTintColor(Color color)
{
    normalTint_ = color;
    refresh();
}

void TabBar::refresh()
{
    // Relies on buttons_ and items_ having equal length, as setItems leaves them, and on no item
    // being null.
    for (size_t index = 0; index < buttons_.size(); ++index)
        buttons_[index]->show(*items_[index], static_cast<long>(index) == selected_, selectedTint_, normalTint_);
    setNeedsLayout();
}

void TabBar::layoutSubviews()
{
    View::layoutSubviews();
    if (buttons_.empty())
        return;
    const double width = bounds().width() / static_cast<double>(buttons_.size());
    for (size_t index = 0; index < buttons_.size(); ++index)
        buttons_[index]->setFrame({width * static_cast<double>(index), 0, width, bounds().height()});
}

void TabBar::draw(cairo_t* cairo, Rect) const
{
    // The fill comes first, so it shows through wherever the background picture is transparent.
    paint::setColor(cairo, barTintColor_.value_or(Color::white(0.97)));
    cairo_rectangle(cairo, 0, 0, bounds().width(), bounds().height());
    cairo_fill(cairo);
    if (backgroundImage_)
        paint::image(cairo, *backgroundImage_, {0, 0, bounds().width(), bounds().height()}, ContentMode::ScaleToFill);
    // Setting a shadow picture leaves out the half-point line along the top edge.
    if (!shadowImage_) {
        paint::setColor(cairo, Color::white(0, 0.3));
        cairo_rectangle(cairo, 0, 0, bounds().width(), 0.5);
        cairo_fill(cairo);
    }
}

} // namespace ui
