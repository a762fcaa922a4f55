#pragma once
// A row of two lines, one under the other (their centres 25 and 66 points below the top), both in
// the system font 16 and 20 points from the left on 5.5-inch screens, 15 on the others.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>

namespace kvr {

class TowLabelCell : public ui::TableViewCell {
public:
    TowLabelCell();

    const std::shared_ptr<ui::Label>& labelOne() const { return labelOne_; }
    const std::shared_ptr<ui::Label>& labelTwo() const { return labelTwo_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> labelOne_;
    std::shared_ptr<ui::Label> labelTwo_;
};

} // namespace kvr
