/*
 * Resolves a button's title, colour and pictures for its current control state and places them.
 * Values sit in one map per property, keyed by state, and lookup() picks the one that applies.
 * refreshContent() copies the resolved title, colour and image into the label and image view and
 * asks for layout, and layoutSubviews() then sets their frames from the alignments and insets. The
 * background image has no view of its own: draw() paints it from the map. Code that changes a
 * title, colour or image must end in refreshContent(), or the subviews keep showing the old value.
 */
#include "ui/Button.h"

#include "ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace ui {

// The label and image view exist from the start but join the button only when refreshContent()
// first finds something for them to show.
Button::Button(Rect frame, Type type)
    : Control(frame), type_(type), titleLabel_(std::make_shared<Label>()), imageView_(std::make_shared<ImageView>())
{
    titleLabel_->setFont(Font::systemFont(type == Type::System ? 15 : 18));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    imageView_->setContentMode(ContentMode::Center);
}

// Tries the exact state, then only its selected bit, then normal. A button both selected and
// highlighted, with no value for that pair, thus shows its selected value before the normal one.
template <class T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state)
{
    for (const unsigned candidate : {state, state & ControlState::Selected, unsigned{ControlState::Normal}}) {
        if (const auto found = values.find(candidate); found != values.end())
            return found->second;
    }
    return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, unsigned forState)
{
    if (title)
        titles_[forState] = std::move(*title);
    else
        titles_.erase(forState);
    refreshContent();
}

// An attributed title wins even when it comes from a fallback: one set for the normal state hides
// a plain title set for the highlighted state.
std::optional<std::string> Button::title(unsigned forState) const
{
    if (auto attributed = lookup(attributedTitles_, forState))
        return attributed->string();
    return lookup(titles_, forState);
}

void Button::setAttributedTitle(std::optional<AttributedString> title, unsigned forState)
{
    if (title)
        attributedTitles_[forState] = std::move(*title);
    else
        attributedTitles_.erase(forState);
    refreshContent();
}

std::optional<AttributedString> Button::attributedTitle(unsigned forState) const { return lookup(attributedTitles_, forState); }

void Button::setTitleColor(std::optional<Color> color, unsigned forState)
{
    if (color)
        titleColors_[forState] = *color;
    else
        titleColors_.erase(forState);
    refreshContent();
}

Color Button::titleColor(unsigned forState) const
{
    // A colour set by the caller comes first. Without one, a system button uses grey when disabled
    // and its tint otherwise, and a custom button uses white.
    if (auto color = lookup(titleColors_, forState))
        return *color;
    if (type_ == Type::System)
        return (forState & ControlState::Disabled) ? Color::white(0.5, 0.5) : tintColor();
    return Color::whiteColor();
}

// Matches the exact state with no fallback, as a pending load belongs to one state only. The
// static empty string gives the returned reference something that outlives the call.
const std::string& Button::wantedURL(const std::map<unsigned, std::string>& urls, unsigned forState)
{
    static const std::string none;
    const auto found = urls.find(forState);
    return found == urls.end() ? none : found->second;
}

void Button::setImage(ImagePtr image, unsigned forState)
{
    // Dropped for a null image too, so clearing the picture also ends the wait for a load.
    imageURLs_.erase(forState);
    if (image)
        images_[forState] = std::move(image);
    else
        images_.erase(forState);
    refreshContent();
}

ImagePtr Button::image(unsigned forState) const { return lookup(images_, forState).value_or(nullptr); }

void Button::setBackgroundImage(ImagePtr image, unsigned forState)
{
    backgroundImageURLs_.erase(forState);
    if (image)
        backgroundImages_[forState] = std::move(image);
    else
        backgroundImages_.erase(forState);
    // The background takes no part in layout, so a redraw is enough.
    setNeedsDisplay();
}

ImagePtr Button::backgroundImage(unsigned forState) const { return lookup(backgroundImages_, forState).value_or(nullptr); }

void Button::setContentEdgeInsets(EdgeInsets insets)
{
    contentInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets)
{
    titleInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets)
{
    imageInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange() { refreshContent(); }

// The label holds a colour already resolved from the old tint, so it has to be resolved again.
void Button::tintColorDidChange() { refreshContent(); }

bool Button::pointInside(Point point) const
{
    return Control::pointInside(point) || (!imageView_->isHidden() && imageView_->frame().contains(point));
}

void Button::refreshContent()
{
    const unsigned current = state();
    if (auto attributed = attributedTitle(current))
        titleLabel_->setAttributedText(*attributed);
    else
        titleLabel_->setText(title(current).value_or(""));
    titleLabel_->setTextColor(titleColor(current));
    imageView_->setImage(image(current));
    const bool hasTitle = !titleLabel_->text().empty();
    const bool hasImage = imageView_->image() != nullptr;
    // Each subview is added once and afterwards only hidden or shown. The picture goes in at index
    // 0, which keeps it behind the title.
    if (hasTitle && titleLabel_->superview() != this)
        addSubview(titleLabel_);
    if (hasImage && imageView_->superview() != this)
        insertSubview(imageView_, 0);
    titleLabel_->setHidden(!hasTitle);
    imageView_->setHidden(!hasImage);
    setNeedsLayout();
    // New content changes intrinsicContentSize(), so the parent of a button with constraints has
    // to lay out again.
    if (View* parent = superview(); parent && constraints())
        parent->setNeedsLayout();
}

Size Button::titleSize() const
{
    if (titleLabel_->text().empty())
        return {0, 0};
    return titleLabel_->intrinsicContentSize();
}

void Button::layoutSubviews()
{
    Control::layoutSubviews();
    const Rect content = bounds().inset(contentInsets_);
    // An image larger than the content area is shown within it, as its image view's mode places it.
    Size imageSize = imageView_->image() ? imageView_->image()->size() : Size{};
    imageSize = {std::min(imageSize.width, content.width()), std::min(imageSize.height, content.height())};
    const Size textSize = titleSize();
    // The picture takes its width first and the title gets the rest: in a content area 100 wide, a
    // picture of 30 leaves 70 for a text of 90. This is worked out before the picture is
    // stretched, so the title keeps its share under the fill alignment.
    const double shownText = std::min(textSize.width, std::max(0.0, content.width() - imageSize.width));
    // The fill alignments stretch the picture over the content area, less what the title takes.
    if (imageView_->image() && contentHorizontalAlignment() == ContentHorizontalAlignment::Fill)
        imageSize.width = std::max(0.0, content.width() - shownText);
    if (imageView_->image() && contentVerticalAlignment() == ContentVerticalAlignment::Fill)
        imageSize.height = content.height();
    const double groupWidth = imageSize.width + shownText;
    double x = content.x();
    switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Center: x = content.midX() - groupWidth / 2; break;
    case ContentHorizontalAlignment::Right: x = content.maxX() - groupWidth; break;
    default: break;
    }
    auto centreY = [&](double height) {
        switch (contentVerticalAlignment()) {
        case ContentVerticalAlignment::Top: return content.y();
        case ContentVerticalAlignment::Bottom: return content.maxY() - height;
        default: return content.midY() - height / 2;
        }
    };
    // Each part moves by its own insets: left and top push it right and down, right and bottom back.
    auto moved = [](Rect rect, const EdgeInsets& insets) {
        // Halved because an inset on one side moves the centre of the remaining room by half as
        // much. A left inset of 10 moves the part by 5; left 10 with right -10 moves it by the
        // full 10.
        return rect.offsetBy((insets.left - insets.right) / 2, (insets.top - insets.bottom) / 2);
    };
    imageView_->setFrame(moved({x, centreY(imageSize.height), imageSize.width, imageSize.height}, imageInsets_));
    // Negative horizontal title insets widen the room the title may take (a title moved under its
    // picture), and the title is centred in that room; positive ones move it.
    const double widenLeft = std::max(0.0, -titleInsets_.left);
    const double widenRight = std::max(0.0, -titleInsets_.right);
    // With content 60 wide, a picture of 30 and a text of 50, shownText is 30. A left title inset
    // of -30 makes the room run from 0 to 60, so the text gets its full 50 and starts at 5.
    const Rect room{x + imageSize.width - widenLeft, centreY(textSize.height), shownText + widenLeft + widenRight, textSize.height};
    const double titleWidth = std::min(textSize.width, room.width());
    // Negative horizontal insets are passed as zero here, since they have already widened the room
    // and would otherwise count twice.
    titleLabel_->setFrame(moved({room.midX() - titleWidth / 2, room.y(), titleWidth, textSize.height},
                                {titleInsets_.top, std::max(0.0, titleInsets_.left), titleInsets_.bottom, std::max(0.0, titleInsets_.right)}));
}

// Ignores the size offered and puts picture and title side by side. Only the content insets add to
// the result; title and image insets move the parts without making the button larger.
Size Button::sizeThatFits(Size) const
{
    const Size imageSize = image(state()) ? image(state())->size() : Size{};
    const Size textSize = titleSize();
    return {std::ceil(imageSize.width + textSize.width + contentInsets_.horizontal()),
            std::ceil(std::max(imageSize.height, textSize.height) + contentInsets_.vertical())};
}

void Button::draw(cairo_t* cairo, Rect) const
{
    if (const auto background = currentBackgroundImage())
        paint::image(cairo, *background, {0, 0, bounds().width(), bounds().height()}, ContentMode::ScaleToFill);
}

} // namespace ui
