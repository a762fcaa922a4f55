#pragma once
// A single-choice grid of rounded buttons, one per text, five to a row on the 4.7- and 5.5-inch
// screens and four elsewhere. Each button carries its item's index as its tag; a tap marks that
// button (and only it) and tells `selectTag` the index. The grid does not scroll.
#include "ui/Button.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class SelectSingleItemView : public ui::View {
public:
    static constexpr double kButtonWidth = 64;
    static constexpr double kButtonHeight = 30;
    static constexpr double kLeft = 12;
    static constexpr double kTop = 14;
    static constexpr double kRowPitch = 44;

    explicit SelectSingleItemView(ui::Rect frame = {});

    /// Told the index of every tapped item.
    void setSelectTag(std::function<void(unsigned long index)> selectTag) { selectTag_ = std::move(selectTag); }
    /// One button per text; the one at `selectIndex` (if any) is drawn chosen. Call once per view.
    void configWithItemArray(const std::vector<std::string>& items, unsigned long selectIndex);
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }

    void categoryButtonClick(ui::Button& button);

private:
    void configUI(const std::vector<std::string>& items, unsigned long selectIndex);

    std::function<void(unsigned long)> selectTag_;
    std::vector<std::shared_ptr<ui::Button>> buttons_;
};

} // namespace kvr
