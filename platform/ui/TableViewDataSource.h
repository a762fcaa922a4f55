#pragma once
// What a table asks of its data source and tells its delegate. A row can be swiped to delete when
// the data source answers canEditRow with true (false unless overridden) and the delegate's
// editing style for it is Delete (the default); the delete is then committed through the data
// source. Heights the delegate leaves unanswered take the table's defaults.
#include "ui/IndexPath.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfSections(TableView&) { return 1; }
    virtual long numberOfRows(TableView&, long section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) = 0;
    virtual std::optional<std::string> titleForHeader(TableView&, long /*section*/) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooter(TableView&, long /*section*/) { return std::nullopt; }
    /// The titles of the index at the table's right edge; none shows no index.
    virtual std::vector<std::string> sectionIndexTitles(TableView&) { return {}; }
    /// The section that the index entry at `index` shows.
    virtual long sectionForSectionIndexTitle(TableView&, const std::string& /*title*/, long index) { return index; }
    virtual bool canEditRow(TableView&, IndexPath) { return false; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, IndexPath) {}
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRow(TableView&, IndexPath) { return std::nullopt; }
    virtual std::optional<double> heightForHeader(TableView&, long /*section*/) { return std::nullopt; }
    virtual std::optional<double> heightForFooter(TableView&, long /*section*/) { return std::nullopt; }
    virtual std::shared_ptr<View> viewForHeader(TableView&, long /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, long /*section*/) { return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
    virtual bool shouldHighlightRow(TableView&, IndexPath) { return true; }
    /// The row to select instead, or nothing to select none.
    virtual std::optional<IndexPath> willSelectRow(TableView&, IndexPath path) { return path; }
    virtual void didSelectRow(TableView&, IndexPath) {}
    virtual void didDeselectRow(TableView&, IndexPath) {}
    virtual TableViewCellEditingStyle editingStyleForRow(TableView&, IndexPath) { return TableViewCellEditingStyle::Delete; }
    virtual std::optional<std::string> titleForDeleteConfirmationButton(TableView&, IndexPath) { return std::nullopt; }
    virtual void accessoryButtonTapped(TableView&, IndexPath) {}
};

} // namespace ui
