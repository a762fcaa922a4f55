#pragma once
// The last-online row of the filter screens: the screen's options in rows of the grid's columns,
// exactly one chosen. A tap chooses the option and reports its tag (3100 + index), again when it
// was already chosen.
#include "Views/FilterOptionCell/FilterOptionCell.h"

#include <functional>
#include <vector>

namespace kvr {

class SelectLastOnlineTimeCell : public FilterOptionCell {
public:
    static constexpr long kBaseTag = 3100;

    SelectLastOnlineTimeCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    std::function<void(long tag)> selectTag;

    /// Shows `items` under `title` with the option at `selectIndex` chosen.
    void configWithItemArray(const std::vector<std::string>& items, const std::string& title, long selectIndex);
    void configUI(const std::vector<std::string>& items, long selectIndex);
    void categoryButtonClick(ui::Button& button);

protected:
    void optionTapped(ui::Button& button) override { categoryButtonClick(button); }
};

} // namespace kvr
