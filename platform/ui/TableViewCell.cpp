/*
 * Lays out and paints one table row: its content view, accessory, delete button, selection look
 * and tick. Setters store state and ask for layout or a redraw, and layoutSubviews works out the
 * frames of the subviews from that state in one pass. The text labels and image view are made on
 * first request, so layout and selection code reads the fields directly and copes with null.
 * Selected and highlighted are separate flags that isLit joins and showSelection passes on to the
 * backgrounds and labels. Separator, tick and the plain grey highlight are drawn by the cell
 * itself, not by subviews.
 */
#include "ui/TableViewCell.h"

#include "ui/Animations.h"
#include "ui/Painter.h"
#include "ui/TextMeasurer.h"

#include <algorithm>
#include <numbers>

namespace ui {
namespace {

constexpr double Margin = 15;
constexpr double StandardAccessoryWidth = 33;
constexpr double SelectionTickWidth = 38;
constexpr double SelectionTickRadius = 11;
constexpr double DeleteButtonMinimumWidth = 74;
constexpr double SwipeDuration = 0.3;

// Shared by the width measurement and the drawing, so the button is sized for the same font and
// single line it paints.
TextLayoutRequest deleteTitleLayout(const std::string& title)
{
    TextLayoutRequest request;
    request.text = AttributedString(title);
    request.font = Font::systemFont(15);
    request.numberOfLines = 1;
    return request;
}

/// The red button a swipe uncovers at the row's right end; the row says its title and takes its
/// tap (see TableView::commitDelete), so it only shows.
class DeleteConfirmationButton : public View {
public:
    DeleteConfirmationButton(Rect frame, std::string title) : View(frame), title_(std::move(title))
    {
        setBackgroundColor(Color::rgb(255, 59, 48));
        setUserInteractionEnabled(false);
    }

    const std::string& title() const { return title_; }

    void draw(cairo_t* cairo, Rect) const override
    {
        paint::text(cairo, deleteTitleLayout(title_), Color::whiteColor(), bounds(), TextAlignment::Center);
    }

private:
    std::string title_;
};

} // namespace

void TableViewCell::setDeleteConfirmation(std::optional<std::string> title)
{
    // An unchanged title starts no second slide.
    if (title == deleteConfirmation_)
        return;
    deleteConfirmation_ = std::move(title);
    // The row slides aside to show the button, or back over it.
    Animations::animate(SwipeDuration, [this] {
        // Layout is forced inside the block so that the frames it sets belong to the animation;
        // left to a later pass, they would change outside it.
        setNeedsLayout();
        layoutIfNeeded();
    });
}

// Zero means no button, which layout also reads as "not swiped". A title 30 wide needs 60 with its
// margins and gets the minimum 74; one 60 wide gets 90.
double TableViewCell::deleteButtonWidth() const
{
    if (!deleteConfirmation_)
        return 0;
    const double titleWidth = TextMeasurer::shared().measure(deleteTitleLayout(*deleteConfirmation_)).width;
    return std::max(DeleteButtonMinimumWidth, titleWidth + 2 * Margin);
}

void TableViewCell::placeDeleteButton(const Rect& box, double width)
{
    // A button keeps its title for life, so a new title means a new button. With the title
    // unchanged the button is kept and only its frame is set.
    const auto* shown = dynamic_cast<const DeleteConfirmationButton*>(deleteButton_.get());
    if (!deleteConfirmation_ || (shown && shown->title() != *deleteConfirmation_)) {
        if (deleteButton_)
            deleteButton_->removeFromSuperview();
        deleteButton_ = nullptr;
    }
    if (!deleteConfirmation_)
        return;
    if (!deleteButton_) {
        // It comes in from beyond the right end, beside the content that stands aside for it.
        deleteButton_ = std::make_shared<DeleteConfirmationButton>(Rect{box.width(), 0, width, box.height()}, *deleteConfirmation_);
        // Lies below the content view, so the content covers it until it has moved aside.
        insertSubviewBelow(deleteButton_, contentView_.get());
    }
    // In a row 320 wide with a 74 wide button, a new button starts at x 320 and ends at 246.
    deleteButton_->setFrame({box.width() - width, 0, width, box.height()});
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View({0, 0, 320, 44}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)), contentView_(std::make_shared<View>())
{
    setBackgroundColor(Color::whiteColor());
    addSubview(contentView_);
}

// Asking for the label creates it, so code that only wants to know whether there is one must test
// the field.
const LabelPtr& TableViewCell::textLabel()
{
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::systemFont(17));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

// Stays null for the Default style, so callers must check the result.
const LabelPtr& TableViewCell::detailTextLabel()
{
    if (!detailTextLabel_ && style_ != TableViewCellStyle::Default) {
        detailTextLabel_ = std::make_shared<Label>();
        const bool subtitle = style_ == TableViewCellStyle::Subtitle;
        detailTextLabel_->setFont(Font::systemFont(subtitle ? 12 : 17));
        detailTextLabel_->setTextColor(subtitle ? Color::blackColor() : Color::white(0.56));
        if (style_ == TableViewCellStyle::Value1)
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

const ImageViewPtr& TableViewCell::imageView()
{
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

// The old mark is always dropped and a new one built, even for the same type; None leaves no mark.
// The checkmark reads the tint colour here, when it is made.
void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    accessoryType_ = type;
    if (standardAccessory_)
        standardAccessory_->removeFromSuperview();
    standardAccessory_.reset();
    if (type != TableViewCellAccessoryType::None) {
        auto mark = std::make_shared<Label>();
        mark->setText(type == TableViewCellAccessoryType::Checkmark ? "✓" : type == TableViewCellAccessoryType::DisclosureIndicator ? "›" : "ⓘ");
        mark->setTextColor(type == TableViewCellAccessoryType::Checkmark ? tintColor() : Color::white(0.78));
        mark->setTextAlignment(TextAlignment::Center);
        standardAccessory_ = mark;
        addSubview(mark);
    }
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view)
{
    // The old view leaves before the new one is added, so passing the same view again works, and
    // null just removes it.
    if (accessoryView_)
        accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_)
        addSubview(accessoryView_);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) { backgrounds_.setPlain(*this, std::move(view)); }

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    backgrounds_.setSelected(*this, std::move(view), isLit());
    showSelection();
}

void TableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    showSelection();
}

void TableViewCell::setShowsSelectionTick(bool shows)
{
    if (showsTick_ == shows)
        return;
    showsTick_ = shows;
    // Both are needed: the content moves over to make room, and the tick itself is painted by
    // draw.
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
    showSelection();
}

// Selection style None hides the look but leaves the selected flag alone, so the tick still shows
// such a row as chosen.
bool TableViewCell::isLit() const
{
    return (selected_ || highlighted_) && selectionStyle != TableViewCellSelectionStyle::None;
}

void TableViewCell::showSelection()
{
    const bool lit = isLit();
    backgrounds_.showSelected(lit);
    for (const auto& label : {textLabel_, detailTextLabel_}) {
        if (label)
            label->setHighlighted(lit);
    }
    setNeedsDisplay();
}

double TableViewCell::accessoryViewRoom(double width) { return width + Margin; }

void TableViewCell::layoutSubviews()
{
    View::layoutSubviews();
    const Rect box = bounds();
    View* accessory = accessoryView_ ? accessoryView_.get() : standardAccessory_.get();
    double accessoryWidth = 0;
    if (accessory) {
        // A standard mark is 25 wide in a strip of 33, which leaves 8 free at the right: in a row
        // 320 wide it spans 287 to 312. A custom view keeps its own size and gets the margin at
        // its right instead.
        const Size size = accessoryView_ ? accessory->bounds().size : Size{StandardAccessoryWidth - 8, box.height()};
        accessoryWidth = accessoryView_ ? accessoryViewRoom(size.width) : StandardAccessoryWidth;
        accessory->setFrame({box.width() - accessoryWidth, (box.height() - size.height) / 2, size.width, size.height});
    }
    const double tickWidth = showsTick_ ? SelectionTickWidth : 0;
    // A swiped row's content and accessory stand aside by the width of its delete button.
    const double swiped = deleteButtonWidth();
    // Shifts from the frame just set above, so repeated layouts do not add up.
    if (accessory && swiped > 0)
        accessory->setCenter({accessory->center().x - swiped, accessory->center().y});
    // The swipe changes only x, not the width, so text slides without being cut anew. With a
    // standard mark and a 74 wide button, a 320 wide row has its content at x -74, still 287 wide.
    contentView_->setFrame({tickWidth - swiped, 0, std::max(0.0, box.width() - accessoryWidth - tickWidth), box.height()});
    placeDeleteButton(box, swiped);
    backgrounds_.fill(box);
    // Labels made since the last selection change get their highlight here.
    showSelection();

    const Rect content = contentView_->bounds();
    double x = Margin;
    if (imageView_ && imageView_->image()) {
        const Size size = imageView_->image()->size();
        // Only the height is limited to the row; the width stays the image's own. An image 40 wide
        // puts the text at x 70.
        const double height = std::min(size.height, content.height());
        imageView_->setFrame({Margin, (content.height() - height) / 2, size.width, height});
        x = Margin + size.width + Margin;
    }
    const double width = std::max(0.0, content.width() - x - Margin);
    const Size title = textLabel_ ? textLabel_->intrinsicContentSize() : Size{};
    const Size detail = detailTextLabel_ ? detailTextLabel_->intrinsicContentSize() : Size{};
    switch (style_) {
    case TableViewCellStyle::Subtitle: {
        // Title and detail are centred as one block: heights 20 and 14 in a row of 44 give a top
        // of 5, with the detail at 25.
        const double top = (content.height() - title.height - detail.height) / 2;
        if (textLabel_)
            textLabel_->setFrame({x, top, std::min(width, title.width), title.height});
        if (detailTextLabel_)
            detailTextLabel_->setFrame({x, top + title.height, std::min(width, detail.width), detail.height});
        break;
    }
    case TableViewCellStyle::Value1:
    case TableViewCellStyle::Value2: {
        // The detail takes its width first and the title gets the rest, less a gap of 8. With 290
        // available and a detail 100 wide, the title may use at most 182.
        const double detailWidth = std::min(detail.width, width);
        if (detailTextLabel_)
            detailTextLabel_->setFrame({content.width() - Margin - detailWidth, (content.height() - detail.height) / 2, detailWidth, detail.height});
        if (textLabel_)
            textLabel_->setFrame({x, (content.height() - title.height) / 2, std::min(title.width, std::max(0.0, width - detailWidth - 8)), title.height});
        break;
    }
    case TableViewCellStyle::Default:
        if (textLabel_)
            textLabel_->setFrame({x, 0, width, content.height()});
        break;
    }
}

void TableViewCell::draw(cairo_t* cairo, Rect) const
{
    // The grey is painted first, so the separator and tick stay visible over it; a selected
    // background view replaces it.
    if (isLit() && !backgrounds_.selected()) {
        paint::setColor(cairo, Color::white(0.85));
        cairo_rectangle(cairo, 0, 0, bounds().width(), bounds().height());
        cairo_fill(cairo);
    }
    if (separator_) {
        paint::setColor(cairo, *separator_);
        const double left = separatorInset.left;
        cairo_rectangle(cairo, left, bounds().height() - 0.5, std::max(0.0, bounds().width() - left - separatorInset.right), 0.5);
        cairo_fill(cairo);
    }
    if (showsTick_)
        drawSelectionTick(cairo);
}

// The circle is an outline when unselected, and filled with a white check mark when selected. Each
// fill or stroke clears cairo's path, so the check mark starts afresh.
void TableViewCell::drawSelectionTick(cairo_t* cairo) const
{
    const double x = SelectionTickWidth / 2;
    const double y = bounds().height() / 2;
    cairo_new_path(cairo);
    cairo_arc(cairo, x, y, SelectionTickRadius, 0, 2 * std::numbers::pi);
    if (!selected_) {
        paint::setColor(cairo, Color::white(0.78));
        cairo_set_line_width(cairo, 1);
        cairo_stroke(cairo);
        return;
    }
    paint::setColor(cairo, tintColor());
    cairo_fill(cairo);
    paint::setColor(cairo, Color::whiteColor());
    cairo_set_line_width(cairo, 1.5);
    cairo_move_to(cairo, x - 5, y);
    cairo_line_to(cairo, x - 1.5, y + 3.5);
    cairo_line_to(cairo, x + 5, y - 3.5);
    cairo_stroke(cairo);
}

} // namespace ui
