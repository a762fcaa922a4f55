/*
 * Fills the option lists of the filter rows and derives the row heights from them. The lists must
 * be complete first, since a height depends on the number of options. Each text is added together
 * with its value, because callers use one position for both.
 */
#include "ViewControllers/SearchGodViewController/SearchGodViewModel.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Views/FilterOptionCell/FilterOptionCell.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

double searchGodRowHeight(const std::string& title, size_t options)
{
    return SearchGodViewModel::titleHeight(title) + 1 + FilterOptionCell::kFirstOptionTop +
           FilterOptionCell::gridHeight(options, FilterOptionCell::columnsForScreen()) + 17;
}

} // namespace

double SearchGodViewModel::titleHeight(const std::string& text)
{
    return KvrNestUtility::sizeForString(text, ui::Screen::main().bounds().width() - 16, ui::Font::systemFont(14)).height;
}

// Each list starts with an option whose value is empty, so picking the first option and leaving
// the row untouched give the same search.
SearchGodViewModel::SearchGodViewModel(const std::vector<std::shared_ptr<CityCategory>>& categories)
    : genderContentDictionary{{"全部", "女", "男"}, {"", "0", "1"}},
      categoryCellTitle(localizedString("Category")),
      categoryContentDictionary{{"全部"}, {""}},
      lastOnlineTimeCellTitleText(localizedString("lastOnlineTime")),
      lastOnlineTimeContentDictionary{{"3天", "1天", "15分钟"}, {"", "1440", "15"}},
      titleCellTitleText(localizedString("Filter Gods"))
{
    for (const auto& category : categories) {
        if (!category)
            continue;
        for (const auto& sub : category->sub_cat_list) {
            if (!sub)
                continue;
            // A missing name or id becomes "" instead of being skipped, which keeps both lists
            // equally long.
            categoryContentDictionary.displayTextArray.push_back(sub->cat_name.value_or(""));
            categoryContentDictionary.valueArray.push_back(sub->cat_id.value_or(""));
        }
    }
    categoryCellHeight = searchGodRowHeight(categoryCellTitle, categoryContentDictionary.displayTextArray.size());
    lastOnlineTimeHeight = searchGodRowHeight(lastOnlineTimeCellTitleText, lastOnlineTimeContentDictionary.displayTextArray.size());
    // The gender row borrows this height because both lists hold three options; changing the count
    // of one could call for separate heights.
    genderCellHeight = lastOnlineTimeHeight;
    titleCellHeight = titleHeight(titleCellTitleText) + 17 + 17;
}

} // namespace kvr
