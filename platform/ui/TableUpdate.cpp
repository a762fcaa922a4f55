/*
 * Translates section and row numbers between the state before a batch and the state after it.
 * Going forward, deletions below an index are subtracted first and then insertions are stepped
 * over; oldSectionOf runs the same reckoning backwards. newPath, isFresh and matches are built on
 * these two directions.
 */
#include "ui/TableUpdate.h"

#include <algorithm>

namespace ui {
namespace {

/// Moves `index` past every inserted index at or before it, in ascending order.
long afterInsertions(long index, const std::set<long>& inserted)
{
    // Each step raises the index that the next one is compared with, so ascending order matters:
    // index 2 with insertions {0, 3} becomes 3, then 4.
    for (const long at : inserted) {
        if (at <= index)
            ++index;
        else
            break;
    }
    return index;
}

std::set<long> rowsOf(const std::set<IndexPath>& paths, long section)
{
    std::set<long> rows;
    // Relies on paths sorting by section first, then row, so one section's rows lie together.
    for (auto at = paths.lower_bound({section, 0}); at != paths.end() && at->section == section; ++at)
        rows.insert(at->row);
    return rows;
}

} // namespace

long TableUpdate::countBelow(const std::set<long>& values, long limit)
{
    return static_cast<long>(std::distance(values.begin(), values.lower_bound(limit)));
}

std::optional<long> TableUpdate::newSection(long oldSection) const
{
    if (deletedSections_.contains(oldSection))
        return std::nullopt;
    // With section 1 deleted and 0 inserted, old section 2 drops to 1 and then rises to 2.
    return afterInsertions(oldSection - countBelow(deletedSections_, oldSection), insertedSections_);
}

std::optional<long> TableUpdate::oldSectionOf(long section) const
{
    if (insertedSections_.contains(section))
        return std::nullopt;
    // The k-th section that was not inserted is the k-th old section that was not deleted.
    long remaining = section - countBelow(insertedSections_, section);
    // Same batch backwards: new section 2 leaves 1 to count off, old 0 uses it, old 1 is skipped
    // as deleted, and old 2 is returned. The section must not be negative, as the countdown stops
    // at exactly zero.
    long old = 0;
    for (;; ++old) {
        if (deletedSections_.contains(old))
            continue;
        if (remaining-- == 0)
            return old;
    }
}

std::optional<IndexPath> TableUpdate::movedPath(IndexPath oldPath) const
{
    const auto section = newSection(oldPath.section);
    if (!section)
        return std::nullopt;
    // Deletions are looked up by the old section number, insertions by the new one.
    const long kept = oldPath.row - countBelow(rowsOf(deletedRows_, oldPath.section), oldPath.row);
    return IndexPath{*section, afterInsertions(kept, rowsOf(insertedRows_, *section))};
}

std::optional<IndexPath> TableUpdate::newPath(IndexPath oldPath) const
{
    if (reloadedSections_.contains(oldPath.section) || deletedRows_.contains(oldPath) || reloadedRows_.contains(oldPath))
        return std::nullopt;
    return movedPath(oldPath);
}

bool TableUpdate::isFresh(IndexPath path) const
{
    if (insertedRows_.contains(path))
        return true;
    const auto old = oldSectionOf(path.section);
    if (!old || reloadedSections_.contains(*old))
        return true;
    // Reloads name old rows, so each is carried to its new place before comparing.
    return std::any_of(reloadedRows_.begin(), reloadedRows_.end(),
                       [&](const IndexPath& reloaded) { return movedPath(reloaded) == path; });
}

bool TableUpdate::matches(long oldSections, const std::function<long(long)>& oldRows, long newSections,
                          const std::function<long(long)>& newRows) const
{
    const long expectedSections = oldSections - static_cast<long>(deletedSections_.size()) + static_cast<long>(insertedSections_.size());
    if (newSections != expectedSections)
        return false;
    for (long section = 0; section < newSections; ++section) {
        const auto old = oldSectionOf(section);
        // Inserted and reloaded sections may hold any number of rows. Elsewhere 10 rows with 2
        // deleted and 3 inserted must give 11.
        if (!old || reloadedSections_.contains(*old))
            continue;
        const long expected = oldRows(*old) - static_cast<long>(rowsOf(deletedRows_, *old).size()) +
                              static_cast<long>(rowsOf(insertedRows_, section).size());
        if (newRows(section) != expected)
            return false;
    }
    return true;
}

} // namespace ui
