#pragma once
// The sections of the name lists of contacts (the follows, the black list, the card chooser, the
// friends to invite into a group). A row's display name is its `nickNameText` (the remark when one
// is set, else the nickname):
// - letter sections: a row goes under the index title of the upper-cased first letter of the
//   pinyin initials of its display name (PinyinPorxy::py4), placed by the indexed collation; an
//   empty name goes under the collation's last title ("#"), as does a digit or a symbol. Rows of a
//   section are in pinyin order (sortedWithChineseKey on the display name); empty sections are
//   dropped; the sections keep the collation's order;
// - starred rows are not sectioned by letter: they are sorted the same way and shown apart, first.
#include "Vender/Category/Foundation/NSArray/NSArray+Chinese.h"

#include "foundation/Properties.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr::contactsections {

/// One letter section: {"title", "data"}.
template <typename Row>
struct LetterSection {
    std::string title;
    std::vector<Row> data;
};

/// The position among the collation's titles of the section of a display name.
long sectionOfDisplayName(const std::optional<std::string>& displayName);
/// Every title of the collation, the catch-all last.
const std::vector<std::string>& collationTitles();

/// `rows` in pinyin order of their display names.
template <typename Model>
std::vector<std::shared_ptr<Model>> sortedByDisplayName(const std::vector<std::shared_ptr<Model>>& rows)
{
    return chinese::sortedWithChineseKey(rows, [](const std::shared_ptr<Model>& row) { return row->nickNameText; });
}

/// The non-empty letter sections of `rows`, in the collation's order.
template <typename Model>
std::vector<LetterSection<std::shared_ptr<Model>>> sectionsByInitial(const std::vector<std::shared_ptr<Model>>& rows)
{
    const auto& titles = collationTitles();
    std::vector<std::vector<std::shared_ptr<Model>>> buckets(titles.size());
    for (const auto& row : rows)
        if (row)
            buckets[static_cast<std::size_t>(sectionOfDisplayName(row->nickNameText))].push_back(row);
    std::vector<LetterSection<std::shared_ptr<Model>>> sections;
    for (std::size_t i = 0; i < buckets.size(); ++i)
        if (!buckets[i].empty())
            sections.push_back({titles[i], sortedByDisplayName(buckets[i])});
    return sections;
}

/// The titles of `sections`, in order.
template <typename Row>
std::vector<std::string> titlesOf(const std::vector<LetterSection<Row>>& sections)
{
    std::vector<std::string> titles;
    for (const auto& section : sections)
        titles.push_back(section.title);
    return titles;
}

/// Every row of `sections`, section after section.
template <typename Row>
std::vector<Row> rowsOf(const std::vector<LetterSection<Row>>& sections)
{
    std::vector<Row> rows;
    for (const auto& section : sections)
        rows.insert(rows.end(), section.data.begin(), section.data.end());
    return rows;
}

/// The index title of the starred section, and its header.
inline constexpr const char* kStarredIndexTitle = "★";
inline constexpr const char* kStarredHeaderTitle = "★ 标星好友";

/// A list that shows the starred rows first, in a section of their own while there are any, then
/// the letter sections.
template <typename Row>
struct StarredThenLetters {
    const std::vector<Row>& starred;
    const std::vector<LetterSection<Row>>& letters;

    long sectionCount() const { return static_cast<long>(letters.size()) + (starred.empty() ? 0 : 1); }
    /// The rows of `section`; nothing outside the list.
    const std::vector<Row>* rowsOfSection(long section) const
    {
        if (const auto* letter = letterSection(section))
            return &letter->data;
        return section == 0 && !starred.empty() ? &starred : nullptr;
    }
    /// The header of `section`; nothing outside the list.
    std::optional<std::string> headerTitle(long section) const
    {
        if (const auto* letter = letterSection(section))
            return letter->title;
        return section == 0 && !starred.empty() ? std::optional<std::string>(kStarredHeaderTitle) : std::nullopt;
    }
    /// The section index: "★" while there are starred rows, then the letters' titles.
    std::vector<std::string> indexTitles() const
    {
        auto titles = titlesOf(letters);
        if (!starred.empty())
            titles.insert(titles.begin(), kStarredIndexTitle);
        return titles;
    }

private:
    const LetterSection<Row>* letterSection(long section) const
    {
        const long letter = starred.empty() ? section : section - 1;
        return letter >= 0 && static_cast<std::size_t>(letter) < letters.size() ? &letters[static_cast<std::size_t>(letter)] : nullptr;
    }
};

} // namespace kvr::contactsections
