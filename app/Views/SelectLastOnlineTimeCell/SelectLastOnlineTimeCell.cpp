/*
 * Offers one choice among the options given by the screen. Setting up matches selectIndex against
 * the tag less kBaseTag, while a tap reports the full tag, so index 2 goes in and 3102 comes out.
 * An index without a button leaves no option marked here.
 */
#include "Views/SelectLastOnlineTimeCell/SelectLastOnlineTimeCell.h"

namespace kvr {

SelectLastOnlineTimeCell::SelectLastOnlineTimeCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : FilterOptionCell(style, std::move(reuseIdentifier), kBaseTag)
{
}

void SelectLastOnlineTimeCell::configWithItemArray(const std::vector<std::string>& items, const std::string& title,
                                                   long selectIndex)
{
    configUI(items, selectIndex);
    setCaption(title);
}

void SelectLastOnlineTimeCell::configUI(const std::vector<std::string>& items, long selectIndex)
{
    rebuildOptions(items, columnsForScreen());
    for (const auto& button : optionButtons())
        if (button->tag() - kBaseTag == selectIndex)
            wear(*button, true, Border::Cleared);
}

void SelectLastOnlineTimeCell::categoryButtonClick(ui::Button& tapped)
{
    // One pass both marks the tapped button and unmarks the others.
    for (const auto& button : optionButtons())
        wear(*button, button.get() == &tapped, Border::Kept);
    if (selectTag)
        selectTag(tapped.tag());
}

} // namespace kvr
