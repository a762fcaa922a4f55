#pragma once
// A cell's two background views: the plain one at the back and the one shown while the cell is
// selected, just above it. Table and collection cells keep theirs in one of these.
#include "ui/View.h"

#include <memory>

namespace ui {

class CellBackgrounds {
public:
    const std::shared_ptr<View>& plain() const { return plain_; }
    const std::shared_ptr<View>& selected() const { return selected_; }

    /// Replaces the plain background of `cell`, at the back.
    void setPlain(View& cell, std::shared_ptr<View> view);
    /// Replaces the selected background of `cell`, shown only while `lit`.
    void setSelected(View& cell, std::shared_ptr<View> view, bool lit);
    void showSelected(bool lit) const;
    /// Both backgrounds fill the cell's bounds.
    void fill(const Rect& bounds) const;

private:
    std::shared_ptr<View> plain_;
    std::shared_ptr<View> selected_;
};

} // namespace ui
