#pragma once
// A grid of short titles as rounded buttons (64 x 30, five to a row on 4.7- and 5.5-inch phones,
// four on the others), one of them chosen. A tap chooses another and reports its index. Made with
// a starting index inside the titles, the choice is confined to that index and its two neighbours:
// a tap farther away reports -1 and changes nothing. The starting index never moves; a starting
// index outside the titles confines nothing.
#include "ui/Button.h"
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class SelectSingleConfineView : public ui::View {
public:
    static constexpr double kButtonWidth = 64;
    static constexpr double kButtonHeight = 30;

    explicit SelectSingleConfineView(ui::Rect frame = {});

    /// Hears the chosen index, or -1 for a refused tap.
    std::function<void(int64_t)> selectTag;

    /// Lays out one button per title (tag = index), the one at `selectIndex` chosen.
    void configWithItemArray(const std::vector<std::string>& itemArray, uint64_t selectIndex);
    void categoryButtonClick(ui::Button& button);

    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
    /// The starting index, or -1 when it lay outside the titles.
    int64_t selectedIndex() const { return selectedIndex_; }
    /// Columns on the main screen: 5 on 4.7- and 5.5-inch phones, else 4.
    static int columnCount();

private:
    void configUI(const std::vector<std::string>& itemArray, uint64_t selectIndex);
    static void setUnselectedLook(ui::Button& button);
    static void setSelectedLook(ui::Button& button);

    std::vector<std::shared_ptr<ui::Button>> buttons_;
    int64_t selectedIndex_ = -1;
};

} // namespace kvr
