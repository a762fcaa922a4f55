/*
 * Handles a multiple choice without holding a list of chosen indices: each tap asks the buttons
 * which of them are chosen and builds its report from that. Setting up marks options from the
 * given indices and reports nothing. A tap ends either in a list of tags or in chooseAll.
 */
#include "Views/SelectCategoryCell/SelectCategoryCell.h"

#include <algorithm>

namespace kvr {

SelectCategoryCell::SelectCategoryCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : FilterOptionCell(style, std::move(reuseIdentifier), kBaseTag)
{
}

void SelectCategoryCell::configWithItemArray(const std::vector<std::string>& items, const std::string& title,
                                             const std::vector<int64_t>& selectedArray)
{
    configUI(items, selectedArray);
    setCaption(title);
}

void SelectCategoryCell::configUI(const std::vector<std::string>& items, const std::vector<int64_t>& selectedArray)
{
    rebuildOptions(items, columnsForScreen());
    for (const auto& button : optionButtons()) {
        // An entry of selectedArray with no button, such as 9 among four options, is ignored.
        const auto index = static_cast<int64_t>(button->tag() - kBaseTag);
        if (std::find(selectedArray.begin(), selectedArray.end(), index) != selectedArray.end())
            wear(*button, true, Border::Cleared);
    }
}

void SelectCategoryCell::categoryButtonClick(ui::Button& tapped)
{
    if (tapped.tag() == kBaseTag)
        return chooseAll();
    const auto buttons = optionButtons();
    // Option 0 is unchosen before the tags are gathered, so 2100 does not appear beside others:
    // with 2101 chosen, a tap on 2103 reports {2101, 2103}.
    if (!buttons.empty() && buttons.front()->tag() == kBaseTag)
        wear(*buttons.front(), false, Border::Kept);
    wear(tapped, !isChosen(tapped), Border::Kept);
    std::vector<long> chosen;
    for (const auto& button : buttons)
        if (isChosen(*button))
            chosen.push_back(button->tag());
    if (chosen.empty())
        return chooseAll();
    if (selectTag)
        selectTag(chosen);
}

void SelectCategoryCell::chooseAll()
{
    clearChoice();
    const auto buttons = optionButtons();
    if (!buttons.empty() && buttons.front()->tag() == kBaseTag)
        wear(*buttons.front(), true, Border::Kept);
    if (selectTag)
        selectTag({kBaseTag});
}

} // namespace kvr
