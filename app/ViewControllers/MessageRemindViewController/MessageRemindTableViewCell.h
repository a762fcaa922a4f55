#pragma once
// A reminder row with a title and a switch: the title 37 points in and 15 down, the switch 20
// points from the right edge. No screen uses it yet; the reminder screen builds its rows itself.
#include "ui/Label.h"
#include "ui/Switch.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class MessageRemindTableViewCell : public ui::TableViewCell {
public:
    explicit MessageRemindTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                        std::string reuseIdentifier = "MessageRemindTableViewCell");

    /// Places the title and the switch.
    void config();

    const ui::LabelPtr stateLabel;
    const std::shared_ptr<ui::Switch> stateSwitch;
};

} // namespace kvr
