/*
 * Fills the grid cell with three fixed gender options and moves the chosen look between them.
 * Setting up rebuilds the buttons and marks one by index; a tap restyles the existing buttons and
 * then reports. Both paths turn a tag into an index by subtracting kBaseTag, so tag 2002 is option
 * 2.
 */
#include "Views/SearchGodGenderCell/SearchGodGenderCell.h"

#include "Resources/LocalizedString.h"

namespace kvr {
namespace {

constexpr int kGenderRowLength = 3;

} // namespace

SearchGodGenderCell::SearchGodGenderCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : FilterOptionCell(style, std::move(reuseIdentifier), kBaseTag)
{
    config();
}

void SearchGodGenderCell::config() { configWithSelectIndex(0); }

void SearchGodGenderCell::configWithSelectIndex(long index)
{
    rebuildOptions({"全部", "女", "男"}, kGenderRowLength);
    setCaption(localizedString("Gender"));
    for (const auto& button : optionButtons())
        if (button->tag() - kBaseTag == index)
            wear(*button, true, Border::Cleared);
}

FilterOptionCell::OptionLook SearchGodGenderCell::lookOf(size_t index) const
{
    const auto pink = ui::Color::rgb(236, 162, 237);
    const auto blue = ui::Color::rgb(148, 193, 255);
    // Option 0 has no colours of its own here and takes the base cell's look.
    switch (index) {
    case 1:
        return {pink, pink, "nv1", "nv2"};
    case 2:
        return {blue, blue, "nan1", "nan_2"};
    default:
        return FilterOptionCell::lookOf(index);
    }
}

void SearchGodGenderCell::genderBtnClick(ui::Button& tapped)
{
    for (const auto& button : optionButtons())
        wear(*button, button.get() == &tapped, Border::Cleared);
    if (selectTag)
        selectTag(tapped.tag() - kBaseTag);
}

} // namespace kvr
