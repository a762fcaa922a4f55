#pragma once
// A grid of tag buttons of which at most three can be marked: five columns of 64 x 30 buttons on
// screens whose longer side is at least 667 pt, else four, 12 pt from both edges, rows 44 pt apart
// under an optional title. A tap marks or unmarks its tag and reports the marked tags in the order
// they were marked; a fourth mark is refused and reported with the refusal flag. Rows that do not
// fit scroll.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class SelectInterestView : public ui::ScrollView {
public:
    static constexpr size_t kMostMarked = 3;

    SelectInterestView();

    /// Builds one button per tag of `items`, marks the tags of `selectItems` found among them (the
    /// first three in list order) and shows `title` above the grid. `selectTag` is not called.
    void configWithItemArray(const std::vector<std::string>& items, const std::vector<std::string>& selectItems,
                             const std::string& title);
    /// The action of every tag button.
    void categoryButtonClick(ui::Button& button);

    /// Told after every tap: the marked tags and whether the tap was refused.
    std::function<void(const std::vector<std::string>& marked, bool refused)> selectTag;
    void setSelectTag(decltype(selectTag) block) { selectTag = std::move(block); }

    const std::vector<std::string>& selectArray() const { return selectArray_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }

    /// Columns and horizontal gap between buttons for a screen `width` wide with `longerSide`.
    static std::pair<size_t, double> columnsAndGap(double width, double longerSide);

    void layoutSubviews() override;

private:
    void configUI(const std::vector<std::string>& items, const std::vector<std::string>& selectItems);
    void showMarked(ui::Button& button, bool marked);
    bool toggle(ui::Button& button);

    std::shared_ptr<ui::Label> titleLabel_;
    std::vector<std::shared_ptr<ui::Button>> buttons_;
    std::vector<std::string> items_;
    std::vector<std::string> selectArray_;
};

} // namespace kvr
