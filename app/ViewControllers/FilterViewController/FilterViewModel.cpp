/*
 * Turns one JSON option section into what a filter row needs: its texts, the current choice and a
 * height. The constructor does the reading and measuring in one pass, through helpers that give
 * empty values for missing or mistyped fields. Later choices go through
 * updateSelectedMutableDictionaryWithKey, and valueAt leads from an option's position to its
 * value.
 */
#include "ViewControllers/FilterViewController/FilterViewModel.h"

#include "KvrNestUtility.h"
#include "Views/FilterOptionCell/FilterOptionCell.h"
#include "Views/SelectTagList/SelectTagList.h"

#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr int kFilterGenderRowLength = 3;

std::string filterText(const nlohmann::json& section, const char* key)
{
    const auto found = section.find(key);
    return found != section.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A non-string entry becomes an empty text instead of being skipped, so ["a", 5, "b"] gives "a",
// "", "b". Options and values are matched by position, and a dropped entry would shift the pairs
// after it.
std::vector<std::string> filterTexts(const nlohmann::json& section, const char* key)
{
    std::vector<std::string> texts;
    const auto found = section.find(key);
    if (found == section.end() || !found->is_array())
        return texts;
    for (const auto& text : *found)
        texts.push_back(text.is_string() ? text.get<std::string>() : std::string());
    return texts;
}

// Entries that are not integers are skipped here; the range is left to the constructor, which
// knows the options.
std::vector<int64_t> filterIndexes(const nlohmann::json& section)
{
    std::vector<int64_t> indexes;
    const auto found = section.find("selectedIndex");
    if (found == section.end() || !found->is_array())
        return indexes;
    for (const auto& index : *found)
        if (index.is_number_integer())
            indexes.push_back(index.get<int64_t>());
    return indexes;
}

/// The height of the options set as the filter's tag list across the screen.
double filterTagListHeight(const std::vector<std::string>& texts, double margin)
{
    // A throwaway list, laid out just to learn its height. It leaves 15 points free on either
    // side, so a screen 375 wide gives 345.
    const auto measuring = std::make_shared<SelectTagList>(ui::Rect{15, 5, ui::Screen::main().bounds().width() - 30, 0});
    measuring->automaticResize = true;
    measuring->font = KvrNestUtility::getFontForDeviceSize();
    measuring->setTagBackgroundColor(ui::Color::whiteColor());
    measuring->setTextShadowOffset({0, 0});
    measuring->labelMargin = margin;
    measuring->setHorizontalPadding(8);
    measuring->verticalPadding = 10;
    measuring->setTags(texts);
    return measuring->fittedSize().height;
}

} // namespace

FilterViewModel::FilterViewModel(const nlohmann::json& section)
{
    const auto& fields = section.is_object() ? section : nlohmann::json::object();
    title = filterText(fields, "title");
    typeString = filterText(fields, "typeString");
    contentArray = filterTexts(fields, "contentArray");
    contentValue = filterTexts(fields, "contentValue");
    // Holds for the text "1" alone; a JSON true or number 1 reads as empty text and gives false.
    isRadio = filterText(fields, "isRadio") == "1";
    selectedIndex = filterIndexes(fields);
    // With three options, [1, 7, -1] puts just "1" in the dictionary, while selectedIndex keeps
    // all three numbers. The sign is tested before the cast, which would turn -1 into a huge
    // position.
    for (const auto index : selectedIndex)
        if (index >= 0 && static_cast<size_t>(index) < contentArray.size())
            selectedMutableDictionary[std::to_string(index)] = contentArray[static_cast<size_t>(index)];
    if (selectedMutableDictionary.empty() && !contentArray.empty())
        selectedMutableDictionary["0"] = contentArray.front();

    staticLabelHeight = KvrNestUtility::sizeForString(title, 1e6, KvrNestUtility::getFontForDeviceSize()).height;
    tagListLabelMargin = ui::Screen::main().sizeClass() == ui::DeviceSizeClass::Inch5_5 ? 18 : 8;
    // With a title 20 high and tags 60 high this is 20 + 8 + 8 + 60 + 8 + 1 = 105; the larger of
    // this and the button grid wins.
    const double measured = staticLabelHeight + 8 + 8 + filterTagListHeight(contentArray, tagListLabelMargin) + 8 + 1;
    const int rowLength = typeString == "Gender" ? kFilterGenderRowLength : FilterOptionCell::columnsForScreen();
    const double grid = staticLabelHeight + 1 + FilterOptionCell::kFirstOptionTop +
                        FilterOptionCell::gridHeight(contentArray.size(), rowLength) + 17;
    cellHeight = std::max(measured, grid);
}

// Clearing comes first, so an index outside the options leaves no choice at all; the fallback to
// the first option belongs to the constructor.
void FilterViewModel::updateSelectedMutableDictionaryWithKey(const std::string& key, size_t index)
{
    selectedMutableDictionary.clear();
    if (index < contentArray.size())
        selectedMutableDictionary[key] = contentArray[index];
}

// Checked against contentValue itself, which may be shorter than the options.
std::string FilterViewModel::valueAt(size_t index) const
{
    return index < contentValue.size() ? contentValue[index] : std::string();
}

} // namespace kvr
