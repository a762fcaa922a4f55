#pragma once
// What the friend pickers (the card chooser, the group invitation) answer both their tables with:
// the main table shows the starred follows first, in a section of their own while there are any,
// then the letter sections, with their 20-point headers and the section index; the search results
// are one section of the found rows, without headers or index. Rows are the 52-point friend rows.
#include "ViewControllers/ContactNewViewController/ContactViewModel.h"

#include "ui/IndexPath.h"
#include "ui/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class StarredFriendTables {
public:
    static constexpr const char* kCellId = "NearUsersCellId";
    static constexpr double kRowHeight = 52;

    /// The main table's answers (`results` is nothing) or the search results'.
    StarredFriendTables(const std::vector<ContactRow>& starred, const std::vector<ContactSection>& letters,
                        const std::vector<ContactRow>* results)
        : main_{starred, letters}, results_(results)
    {
    }

    long numberOfSections() const;
    long numberOfRows(long section) const;
    /// The row at `path`; nothing outside the table.
    ContactRow rowAt(ui::IndexPath path) const;
    /// A friend row of `table` showing the row at `path`.
    std::shared_ptr<ui::TableViewCell> friendCell(ui::TableView& table, ui::IndexPath path) const;
    std::vector<std::string> sectionIndexTitles() const;
    double heightForHeader() const;
    std::shared_ptr<ui::View> viewForHeader(long section, double tableWidth) const;

private:
    contactsections::StarredThenLetters<ContactRow> main_;
    const std::vector<ContactRow>* results_;
};

} // namespace kvr
