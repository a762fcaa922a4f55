#pragma once
// The changes of one batch of table updates, as the phone reads them: deletions and reloads name
// rows and sections as they were before the batch, insertions as they are after it. From them the
// table finds where each shown row has moved, which rows are gone, which are new, and whether the
// data source's new counts agree with the batch.
#include "ui/IndexPath.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ui {

class TableUpdate {
public:
    void insertRows(const std::vector<IndexPath>& paths) { insertedRows_.insert(paths.begin(), paths.end()); }
    void deleteRows(const std::vector<IndexPath>& paths) { deletedRows_.insert(paths.begin(), paths.end()); }
    void reloadRows(const std::vector<IndexPath>& paths) { reloadedRows_.insert(paths.begin(), paths.end()); }
    void insertSections(const std::set<long>& sections) { insertedSections_.insert(sections.begin(), sections.end()); }
    void deleteSections(const std::set<long>& sections) { deletedSections_.insert(sections.begin(), sections.end()); }
    void reloadSections(const std::set<long>& sections) { reloadedSections_.insert(sections.begin(), sections.end()); }
    bool changesSections() const { return !insertedSections_.empty() || !deletedSections_.empty() || !reloadedSections_.empty(); }

    /// Where an old section is now; nothing when it was deleted.
    std::optional<long> newSection(long oldSection) const;
    /// Where an old row is now; nothing when its row or section was deleted or reloaded (its cell
    /// must be configured afresh).
    std::optional<IndexPath> newPath(IndexPath oldPath) const;
    /// Whether a row after the batch shows new content (inserted, reloaded, or in such a section).
    bool isFresh(IndexPath newPath) const;
    /// Whether the counts after the batch (`newRows` per section, `newSections` in all) follow from
    /// those before it (`oldRows`, `oldSections`) and the batch.
    bool matches(long oldSections, const std::function<long(long)>& oldRows, long newSections,
                 const std::function<long(long)>& newRows) const;

private:
    std::optional<long> oldSectionOf(long newSection) const;
    /// Where an old row lands, whatever happened to it.
    std::optional<IndexPath> movedPath(IndexPath oldPath) const;
    static long countBelow(const std::set<long>& values, long limit);

    std::set<IndexPath> insertedRows_;
    std::set<IndexPath> deletedRows_;
    std::set<IndexPath> reloadedRows_;
    std::set<long> insertedSections_;
    std::set<long> deletedSections_;
    std::set<long> reloadedSections_;
};

} // namespace ui
