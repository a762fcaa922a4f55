/*
 * Answers a table's questions either from one list of found rows or from the starred and letter
 * sections. A non-null results_ selects the list; otherwise main_ answers, and the counts, rows,
 * headers and index all make that same choice, so they agree with each other. The list behind
 * results_ is borrowed and must outlive the object.
 */
#include "ViewControllers/ShareFriendViewController/StarredFriendTables.h"

#include "ViewControllers/ShareFriendViewController/ShareFriendTableViewCell.h"
#include "Views/ContactSectionHeader/ContactSectionHeader.h"

#include <limits>

namespace kvr {

long StarredFriendTables::numberOfSections() const { return results_ ? 1 : main_.sectionCount(); }

long StarredFriendTables::numberOfRows(long section) const
{
    const auto* rows = results_ ? results_ : main_.rowsOfSection(section);
    return rows ? static_cast<long>(rows->size()) : 0;
}

ContactRow StarredFriendTables::rowAt(ui::IndexPath path) const
{
    const auto* rows = results_ ? results_ : main_.rowsOfSection(path.section);
    // Valid rows run from 0 to size - 1: with three rows, row 3 gives nullptr, as does a section
    // for which main_ has no rows.
    if (!rows || path.row < 0 || static_cast<std::size_t>(path.row) >= rows->size())
        return nullptr;
    return (*rows)[static_cast<std::size_t>(path.row)];
}

std::shared_ptr<ui::TableViewCell> StarredFriendTables::friendCell(ui::TableView& table, ui::IndexPath path) const
{
    auto cell = std::dynamic_pointer_cast<ShareFriendTableViewCell>(table.dequeueReusableCell(kCellId));
    if (!cell)
        cell = std::make_shared<ShareFriendTableViewCell>(ui::TableViewCellStyle::Default, kCellId);
    if (const auto row = rowAt(path))
        cell->configWithAvatar(row->avatarImageUrl, row->nickNameText.value_or(""));
    return cell;
}

std::vector<std::string> StarredFriendTables::sectionIndexTitles() const { return results_ ? std::vector<std::string>{} : main_.indexTitles(); }

// For a double, min() is the smallest positive normal value, not a negative one, so the results'
// header has practically no height without being exactly zero.
double StarredFriendTables::heightForHeader() const { return results_ ? std::numeric_limits<double>::min() : kContactSectionHeaderHeight; }

std::shared_ptr<ui::View> StarredFriendTables::viewForHeader(long section, double tableWidth) const
{
    const auto title = results_ ? std::nullopt : main_.headerTitle(section);
    return title ? contactSectionHeader(*title, tableWidth) : nullptr;
}

} // namespace kvr
