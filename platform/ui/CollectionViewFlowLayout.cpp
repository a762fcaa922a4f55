/*
 * Computes the frames of all items, headers and footers in one pass and answers lookups from the
 * stored result. For each section, prepare asks the delegate for measures, falling back to the
 * layout's own values, breaks the items into lines and moves a cursor across them. The lookups
 * reflect the last prepare, so it must run again after counts, sizes or bounds change.
 */
#include "ui/CollectionViewFlowLayout.h"

#include "ui/CollectionView.h"

#include "foundation/Log.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// The most items accepted in one section; a larger or negative count is logged and taken as none.
constexpr long MostItems = 1'000'000;

// Turns negative, infinite and NaN measures into 0, so one bad answer cannot spoil the positions
// of everything after it.
double sane(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

Size sane(Size size) { return {sane(size.width), sane(size.height)}; }

// Along and across the lines, so one routine serves both directions.
struct Axes {
    // When scrolling vertically, lines are horizontal rows: along is x and width, across is y and
    // height. Otherwise the two swap.
    bool vertical;
    double along(Size size) const { return vertical ? size.width : size.height; }
    double across(Size size) const { return vertical ? size.height : size.width; }
    Rect rect(double alongPosition, double acrossPosition, Size size) const
    {
        return vertical ? Rect{alongPosition, acrossPosition, size.width, size.height} : Rect{acrossPosition, alongPosition, size.width, size.height};
    }
};

} // namespace

void CollectionViewFlowLayout::prepare(CollectionView& view)
{
    sections_.clear();
    const auto source = view.dataSource().lock();
    const auto watcher = view.delegate().lock();
    const Axes axes{scrollDirection == ScrollDirection::Vertical};
    // The line length comes from the bounds, so the content never extends past the view along the
    // lines.
    const double room = axes.along(view.bounds().size);
    const long sectionCount = source ? source->numberOfSections(view) : 0;
    if (sectionCount < 0 || sectionCount > MostItems)
        KVR_LOGE("collection data source gave {} sections; using none", sectionCount);
    double cursor = 0;  // across the lines: y when scrolling vertically
    for (long section = 0; section < std::clamp(sectionCount, 0L, MostItems); ++section) {
        Section placed;
        const EdgeInsets insets = (watcher ? watcher->insetForSection(view, section) : std::nullopt).value_or(sectionInset);
        const double lineSpacing = sane((watcher ? watcher->minimumLineSpacingForSection(view, section) : std::nullopt).value_or(minimumLineSpacing));
        const double itemSpacing = sane((watcher ? watcher->minimumInteritemSpacingForSection(view, section) : std::nullopt).value_or(minimumInteritemSpacing));
        const Size header = sane((watcher ? watcher->referenceSizeForHeader(view, section) : std::nullopt).value_or(headerReferenceSize));
        if (axes.across(header) > 0)
            placed.header = axes.rect(0, cursor, axes.vertical ? Size{room, header.height} : Size{header.width, room});
        cursor += axes.across(header) + (axes.vertical ? insets.top : insets.left);
        const double start = axes.vertical ? insets.left : insets.top;
        // Insets larger than the view leave 0 rather than a negative length.
        const double available = std::max(0.0, room - (axes.vertical ? insets.horizontal() : insets.vertical()));

        // The source needs no check here: without one the section count is 0 and the loop does not
        // run.
        long items = source->numberOfItems(view, section);
        if (items < 0 || items > MostItems) {
            KVR_LOGE("collection data source gave {} items in section {}; using none", items, section);
            items = 0;
        }
        std::vector<Size> sizes;
        for (long item = 0; item < items; ++item)
            sizes.push_back(sane((watcher ? watcher->sizeForItem(view, {section, item}) : std::nullopt).value_or(itemSize)));

        size_t first = 0;
        bool firstLine = true;
        while (first < sizes.size()) {
            size_t end = first;
            double used = 0;
            // The first item is taken even if it is too long, or the outer loop would never
            // advance. With 320 available, spacing 5 and items 100 long, used grows 100, 205, 310;
            // a fourth would need 415 and starts the next line.
            while (end < sizes.size() && (end == first || used + itemSpacing + axes.along(sizes[end]) <= available)) {
                used += (end == first ? 0 : itemSpacing) + axes.along(sizes[end]);
                ++end;
            }
            if (!firstLine)
                cursor += lineSpacing;
            firstLine = false;
            double depth = 0;
            double itemsLength = 0;
            for (size_t i = first; i < end; ++i) {
                depth = std::max(depth, axes.across(sizes[i]));
                itemsLength += axes.along(sizes[i]);
            }
            const size_t count = end - first;
            // Spare length is spread between the items, so both ends of the line are filled: three
            // items of 100 in 320 get gaps of 10. A last line with two gets one gap of 120.
            const double gap = count > 1 ? std::max(itemSpacing, (available - itemsLength) / static_cast<double>(count - 1)) : 0;
            // A lone item is centred: 100 in 320 starts 110 after the inset. One longer than the
            // line sticks out equally at both ends.
            double position = count == 1 ? start + (available - itemsLength) / 2 : start;
            for (size_t i = first; i < end; ++i) {
                placed.items.push_back(axes.rect(position, cursor + (depth - axes.across(sizes[i])) / 2, sizes[i]));
                position += axes.along(sizes[i]) + gap;
            }
            cursor += depth;
            first = end;
        }
        cursor += axes.vertical ? insets.bottom : insets.right;
        const Size footer = sane((watcher ? watcher->referenceSizeForFooter(view, section) : std::nullopt).value_or(footerReferenceSize));
        if (axes.across(footer) > 0)
            placed.footer = axes.rect(0, cursor, axes.vertical ? Size{room, footer.height} : Size{footer.width, room});
        cursor += axes.across(footer);
        sections_.push_back(std::move(placed));
    }
    contentSize_ = axes.vertical ? Size{room, cursor} : Size{cursor, room};
}

long CollectionViewFlowLayout::numberOfItems(long section) const
{
    // An unknown section counts as empty, which lets frameForItem reject bad sections and bad rows
    // with one test.
    return section >= 0 && section < numberOfSections() ? static_cast<long>(sections_[static_cast<size_t>(section)].items.size()) : 0;
}

std::optional<Rect> CollectionViewFlowLayout::frameForItem(IndexPath path) const
{
    if (path.row < 0 || path.row >= numberOfItems(path.section))
        return std::nullopt;
    return sections_[static_cast<size_t>(path.section)].items[static_cast<size_t>(path.row)];
}

std::optional<Rect> CollectionViewFlowLayout::frameForHeader(long section) const
{
    // An empty rect stands for no header, so a header with no length along the line is not shown
    // either, though its depth still takes up space.
    if (section < 0 || section >= numberOfSections() || sections_[static_cast<size_t>(section)].header.isEmpty())
        return std::nullopt;
    return sections_[static_cast<size_t>(section)].header;
}

std::optional<Rect> CollectionViewFlowLayout::frameForFooter(long section) const
{
    if (section < 0 || section >= numberOfSections() || sections_[static_cast<size_t>(section)].footer.isEmpty())
        return std::nullopt;
    return sections_[static_cast<size_t>(section)].footer;
}

} // namespace ui
