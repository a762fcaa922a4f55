#pragma once
// The gender row of the filter screens: "全部", "女" and "男" in the first three columns of the
// option grid, exactly one chosen. A new cell shows "全部" chosen. The women's and men's options
// carry their icons and colours; a tap chooses the option and reports its index (again when it was
// already chosen).
#include "Views/FilterOptionCell/FilterOptionCell.h"

#include <functional>

namespace kvr {

class SearchGodGenderCell : public FilterOptionCell {
public:
    static constexpr long kBaseTag = 2000;

    SearchGodGenderCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    /// Reports the chosen index (0, 1 or 2).
    std::function<void(long index)> selectTag;

    /// Option 0 chosen.
    void config();
    /// The option at `index` chosen; none for an index outside 0-2.
    void configWithSelectIndex(long index);
    void genderBtnClick(ui::Button& button);

protected:
    OptionLook lookOf(size_t index) const override;
    double titleFontSize(const std::string&) const override { return 14; }
    void optionTapped(ui::Button& button) override { genderBtnClick(button); }
};

} // namespace kvr
