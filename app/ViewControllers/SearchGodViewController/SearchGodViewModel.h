#pragma once
// What the god filter offers and how tall its rows are: the three genders, "全部" and every sub
// category of the city's categories in cache order, and the three last-online times (values in
// minutes). A row is as tall as its caption, the margins and its grid of option buttons, each line
// of buttons 44 pt below the one before (30 pt for a single line).
#include "Models/CategoryModels.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

/// The texts of a row's options and, at the same positions, what each stands for (the
/// "DisplayTextArray" and "ValueArray" or "IdArray" of the row).
struct SearchGodOptions {
    std::vector<std::string> displayTextArray;
    std::vector<std::string> valueArray;
};

struct SearchGodViewModel {
    SearchGodOptions genderContentDictionary;
    std::string categoryCellTitle;
    SearchGodOptions categoryContentDictionary;
    std::string lastOnlineTimeCellTitleText;
    SearchGodOptions lastOnlineTimeContentDictionary;
    std::string titleCellTitleText;
    double genderCellHeight = 0;
    double categoryCellHeight = 0;
    double lastOnlineTimeHeight = 0;
    double titleCellHeight = 0;
    /// 0 until a last-online option is picked, then that option's tag.
    long selectedLastOnlineTimeIndex = 0;

    /// `initWithCategoryArray:`, with the heights for the main screen as it is now.
    explicit SearchGodViewModel(const std::vector<std::shared_ptr<CityCategory>>& categories);

    /// The height of a caption in the 14-pt system font wrapped at the screen width - 16.
    static double titleHeight(const std::string& text);
};

} // namespace kvr
