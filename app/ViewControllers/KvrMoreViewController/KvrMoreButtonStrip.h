#pragma once
// The sideways strip of the more sheet's rows: 60 × 60 icon buttons in one left-to-right chain,
// 16 pt apart, each with a 12-pt caption centred under it. An item can be hidden in place or
// collapsed against another item (or the strip's start): it then takes no width and no gap, so the
// item chained after it starts 16 pt right of the anchor. Changes show at the next layout pass.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class KvrMoreButtonStrip {
public:
    static constexpr double kButtonSide = 60;
    static constexpr double kGap = 16;

    struct Item {
        ui::ButtonPtr button;
        ui::LabelPtr caption;
    };

    /// `firstTop`: the first button's distance below the strip's top; `captionGap`: the caption's
    /// distance below its button.
    KvrMoreButtonStrip(double firstTop, double captionGap);

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

    /// Adds an item at the end of the chain; a touch-up-inside on its button runs `tap`.
    size_t add(const std::string& imageName, const std::string& captionKey, std::function<void()> tap);
    const Item& item(size_t index) const { return items_.at(index); }

    /// Changes the button's picture (and the name it is found by).
    void setImage(size_t index, const std::string& imageName);
    /// Shows or hides the button and its caption, keeping their place.
    void setVisible(size_t index, bool visible);
    /// Hides the item and gives it no room, against `anchor` (nothing: the strip's start).
    void collapse(size_t index, std::optional<size_t> anchor);
    /// Sets the strip's content width (0: no scrolling), at the strip's current height.
    void setContentWidth(double width);

private:
    static void showImage(ui::Button& button, const std::string& imageName);
    void placeCaption(const Item& item, double width);

    double firstTop_;
    double captionGap_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::vector<Item> items_;
};

} // namespace kvr
