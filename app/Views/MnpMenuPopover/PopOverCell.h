#pragma once
// A row of the drop-down menu: a 32 x 32 icon 20 pt in and 9 pt down, and the title 7 pt right of
// it, ending 14 pt inside the right edge, centred on the icon.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class PopOverCell : public ui::TableViewCell {
public:
    PopOverCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ui::ImageView>& menuIconImg();
    const std::shared_ptr<ui::Label>& menuName();
    /// Places the icon and the title.
    void config();

private:
    std::shared_ptr<ui::ImageView> menuIconImg_;
    std::shared_ptr<ui::Label> menuName_;
};

} // namespace kvr
