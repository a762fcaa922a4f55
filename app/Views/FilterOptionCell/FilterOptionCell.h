#pragma once
// The shared part of the filter screens' option rows: a grey caption above a grid of pill-shaped
// option buttons (64 x 30, radius 15, a 0.5-pt border), tagged base + index. The choice lives in
// the buttons: a chosen button wears the selected look (white title, the option's colour behind
// it). Every configuration removes the buttons of the last one (every subview tagged at or above
// the base) before adding the new ones, so a row never shows two sets.
//
// The grid: n = 5 columns on the 4.7- and 5.5-inch screens, else 4, spread from 12 pt to W - 12
// (gap (W - 64n - 24) / (n - 1)); option i of rows of c sits at x 12 + (64 + gap)(i mod c) and
// 14 + 44(i div c) below the caption.
#include "ui/Button.h"
#include "ui/Color.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class FilterOptionCell : public ui::TableViewCell {
public:
    static constexpr double kOptionWidth = 64;
    static constexpr double kOptionHeight = 30;
    static constexpr double kOptionPitch = 44;
    static constexpr double kFirstOptionTop = 14;
    static constexpr double kGridMargin = 12;

    /// Columns of the grid on the main screen.
    static int columnsForScreen();
    /// The frame of option `index` in rows of `rowLength`, below a caption whose bottom is at
    /// `captionBottom`.
    static ui::Rect optionFrame(size_t index, int rowLength, double captionBottom);
    /// The height the buttons of `count` options take in rows of `rowLength`: 30 for one line, and
    /// 44 more for each further line.
    static double gridHeight(size_t count, int rowLength);

    const ui::LabelPtr& titleLabel() const { return titleLabel_; }
    /// The option buttons shown, in option order.
    std::vector<std::shared_ptr<ui::Button>> optionButtons() const;
    /// Whether the button wears the selected look.
    static bool isChosen(const ui::Button& button) { return button.isSelected(); }

protected:
    /// What one option looks like chosen and not.
    struct OptionLook {
        ui::Color chosenBackground;
        ui::Color plainTitleColor;
        std::string plainIcon;
        std::string chosenIcon;
    };
    /// How a chosen look was set: by configuring or a gender tap the border is cleared, by a
    /// category or last-online tap it stays grey.
    enum class Border { Cleared, Kept };

    FilterOptionCell(ui::TableViewCellStyle style, std::string reuseIdentifier, long baseTag);

    long baseTag() const { return baseTag_; }
    /// Removes the buttons of the last configuration and adds one unselected button per text, in
    /// rows of `rowLength`; a tap on one calls optionTapped.
    void rebuildOptions(const std::vector<std::string>& titles, int rowLength);
    void setCaption(const std::string& caption);
    /// Gives the button the selected or the unselected look of its option.
    void wear(ui::Button& button, bool chosen, Border border) const;
    /// Every button unselected.
    void clearChoice() const;

    virtual OptionLook lookOf(size_t index) const;
    virtual double titleFontSize(const std::string& title) const;
    virtual void optionTapped(ui::Button& button) = 0;

private:
    long baseTag_;
    ui::LabelPtr titleLabel_;
    int rowLength_ = 1;
};

} // namespace kvr
