/*
 * Builds a row from a label and a switch held for its lifetime, adding them on construction and
 * positioning them in a separate step.
 */
#include "ViewControllers/MessageRemindViewController/MessageRemindTableViewCell.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

MessageRemindTableViewCell::MessageRemindTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      stateLabel(std::make_shared<ui::Label>()),
      stateSwitch(std::make_shared<ui::Switch>())
{
    contentView()->addSubview(stateLabel);
    contentView()->addSubview(stateSwitch);
}

// Runs after the constructor has added both views, because constraints against the superview need
// one. The offset of -20 moves the switch inward from the right edge.
void MessageRemindTableViewCell::config()
{
    stateLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(37);
        make.top().equalToSuperview().offset(15);
        make.size().equalTo(ui::Size{165, 20});
    });
    stateSwitch->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-20);
        make.top().equalToSuperview().offset(10);
        make.size().equalTo(ui::Size{65, 40});
    });
}

} // namespace kvr
