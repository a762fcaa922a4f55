/*
 * Turns the answers of a weakly held data source and delegate into row subviews and a line of
 * text. Counts, heights and titles are asked for at each use, so the selection is the state that
 * can fall out of step, and clampSelection brings it back within the current rows. Selecting and
 * reloading only mark the rows stale through rowsChanged; the next layout pass drops the old row
 * views and builds new ones around each selected row.
 */
#include "ui/PickerView.h"

#include "ui/Label.h"
#include "ui/Painter.h"

#include <algorithm>

namespace ui {
namespace {

// How far a row may reach past the wheel and still count as whole (rounding of frames).
constexpr double kPickerRowSlack = 0.5;

} // namespace

PickerView::PickerView(Rect frame) : View(frame) { setClipsToBounds(true); }

long PickerView::numberOfComponents() const
{
    auto source = dataSource.lock();
    // The const_cast is needed because the data source takes a mutable picker. A negative count is
    // read as zero, and so is a data source that has gone.
    return source ? std::max(0L, source->numberOfComponents(const_cast<PickerView&>(*this))) : 0;
}

long PickerView::numberOfRowsInComponent(long component) const
{
    auto source = dataSource.lock();
    if (!source || component < 0 || component >= numberOfComponents())
        return 0;
    return std::max(0L, source->numberOfRowsInComponent(const_cast<PickerView&>(*this), component));
}

double PickerView::rowHeightForComponent(long component) const
{
    auto watcher = delegate.lock();
    return watcher ? watcher->rowHeightForComponent(const_cast<PickerView&>(*this), component) : 32;
}

long PickerView::selectedRowInComponent(long component) const
{
    // Before the first clamp selected_ may be shorter than the number of wheels. Such a wheel
    // reads as standing on row 0, or -1 if it is empty or does not exist.
    if (component < 0 || static_cast<size_t>(component) >= selected_.size())
        return numberOfRowsInComponent(component) > 0 ? 0 : -1;
    return selected_[static_cast<size_t>(component)];
}

void PickerView::clampSelection()
{
    const long components = numberOfComponents();
    // New wheels start on row 0, and wheels that are gone lose their selection.
    selected_.resize(static_cast<size_t>(components), 0);
    for (long component = 0; component < components; ++component) {
        const long rows = numberOfRowsInComponent(component);
        auto& row = selected_[static_cast<size_t>(component)];
        // An empty wheel needs its own case, since clamp must not get an upper bound below the
        // lower one. With 5 rows a stored 7 becomes 4, and a stored -1 becomes 0 once rows arrive.
        row = rows == 0 ? -1 : std::clamp(row, 0L, rows - 1);
    }
}

void PickerView::selectRow(long row, long component, bool)
{
    // Runs first so that selected_ has an entry for each current wheel before the index is checked
    // against it.
    clampSelection();
    if (component < 0 || component >= static_cast<long>(selected_.size()))
        return;
    const long rows = numberOfRowsInComponent(component);
    selected_[static_cast<size_t>(component)] = rows == 0 ? -1 : std::clamp(row, 0L, rows - 1);
    rowsChanged();
}

bool PickerView::turnWheel(long component, long row)
{
    if (component < 0 || component >= numberOfComponents() || row < 0 || row >= numberOfRowsInComponent(component))
        return false;
    // The delegate may drop the last outside reference to the picker while it is being told, so
    // the picker holds itself until the call returns. It must therefore be owned by a shared_ptr.
    const auto keep = shared_from_this();
    selectRow(row, component, true);
    if (auto watcher = delegate.lock())
        watcher->didSelectRow(*this, row, component);
    return true;
}

void PickerView::reloadAllComponents()
{
    clampSelection();
    rowsChanged();
}

void PickerView::rowsChanged()
{
    rowsLaidOut_ = false;
    setNeedsLayout();
}

// The index is ignored: all wheels are clamped and rebuilt.
void PickerView::reloadComponent(long) { reloadAllComponents(); }

std::string PickerView::titleOf(long row, long component) const
{
    auto watcher = delegate.lock();
    return watcher ? watcher->titleForRow(const_cast<PickerView&>(*this), row, component) : std::string();
}

std::string PickerView::textOfRow(long row, long component) const
{
    // A view is asked for only when the title is empty.
    if (auto title = titleOf(row, component); !title.empty())
        return title;
    auto watcher = delegate.lock();
    const auto view = watcher ? watcher->viewForRow(const_cast<PickerView&>(*this), row, component) : nullptr;
    return view ? view->firstVisibleText() : std::string();
}

void PickerView::layoutSubviews()
{
    View::layoutSubviews();
    // Placing the rows lays the picker out again; that pass finds them in place.
    if (rowsLaidOut_ && laidOutSize_ == bounds().size)
        return;
    rowsLaidOut_ = true;
    laidOutSize_ = bounds().size;
    clampSelection();
    for (const auto& row : rowViews_)
        row->removeFromSuperview();
    rowViews_.clear();
    const long components = numberOfComponents();
    if (components == 0)
        return;
    const double width = bounds().width() / static_cast<double>(components);
    auto watcher = delegate.lock();
    for (long component = 0; component < components; ++component) {
        const long selected = selectedRowInComponent(component);
        const long rows = numberOfRowsInComponent(component);
        const double height = rowHeightForComponent(component);
        const double middle = (bounds().height() - height) / 2;
        // At most five rows are tried: with row 0 selected, rows 0 to 2. A selection of -1 builds
        // none.
        for (long row = std::max(0L, selected - kRowsAround); selected >= 0 && row <= std::min(rows - 1, selected + kRowsAround); ++row) {
            std::shared_ptr<View> view = watcher ? watcher->viewForRow(*this, row, component) : nullptr;
            if (!view) {
                auto label = std::make_shared<Label>();
                label->setText(titleOf(row, component));
                label->setTextAlignment(TextAlignment::Center);
                label->setTextColor(row == selected ? Color::blackColor() : Color::white(0.6));
                view = label;
            }
            // The selected row is centred and the others are offset from it. In a wheel 100 high
            // with rows of 32, middle is 34; the next row spans 66 to 98 and is kept, the one
            // after spans 98 to 130 and is left out.
            const Rect frame{width * static_cast<double>(component), middle + height * static_cast<double>(row - selected), width, height};
            if (frame.minY() < -kPickerRowSlack || frame.maxY() > bounds().height() + kPickerRowSlack)
                continue; // a wheel shows whole rows only
            view->setFrame(frame);
            addSubview(view);
            rowViews_.push_back(view);
        }
    }
}

void PickerView::draw(cairo_t* cairo, Rect rect) const
{
    View::draw(cairo, rect);
    // The selection band: a hairline above and below the middle row.
    const double height = rowHeightForComponent(0);
    // The same centring as in layoutSubviews, using the first wheel's row height for the whole
    // width.
    const double top = (bounds().height() - height) / 2;
    paint::setColor(cairo, Color::white(0.8));
    cairo_set_line_width(cairo, 0.5);
    for (const double y : {top, top + height}) {
        cairo_move_to(cairo, 0, y);
        cairo_line_to(cairo, bounds().width(), y);
    }
    cairo_stroke(cairo);
}

std::string PickerView::visibleText() const
{
    std::string text;
    for (long component = 0; component < numberOfComponents(); ++component) {
        const long row = selectedRowInComponent(component);
        // An empty wheel adds neither text nor a separating space.
        if (row < 0)
            continue;
        if (!text.empty())
            text += " ";
        text += textOfRow(row, component);
    }
    return text;
}

} // namespace ui
