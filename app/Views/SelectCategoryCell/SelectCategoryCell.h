#pragma once
// The category (or tag) row of the filter screens: the screen's options in rows of the grid's
// columns, any number chosen, option 0 ("all") excluding the others. A tap on option 0 chooses it
// alone; a tap on another toggles it and unchooses option 0; when the last chosen option is tapped
// off, option 0 is chosen again. Every tap reports the tags (2100 + index) of the chosen options
// in option order, never none.
#include "Views/FilterOptionCell/FilterOptionCell.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kvr {

class SelectCategoryCell : public FilterOptionCell {
public:
    static constexpr long kBaseTag = 2100;

    SelectCategoryCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    std::function<void(const std::vector<long>& tags)> selectTag;

    /// Shows `items` under `title` with option i chosen when `selectedArray` holds i.
    void configWithItemArray(const std::vector<std::string>& items, const std::string& title,
                             const std::vector<int64_t>& selectedArray);
    void configUI(const std::vector<std::string>& items, const std::vector<int64_t>& selectedArray);
    void categoryButtonClick(ui::Button& button);

protected:
    void optionTapped(ui::Button& button) override { categoryButtonClick(button); }

private:
    /// Option 0 alone, chosen by a tap; reports it.
    void chooseAll();
};

} // namespace kvr
