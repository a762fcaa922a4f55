#pragma once
// Dequeues and fills the cells of the chat table: a message cell filed under its content view's
// class name (so a cell always hosts one kind of content view), a time row ("time") and a notice
// row ("kvrmessage").
#include "ZazMessageCell.h"
#include "ZazSessionTimestampCell.h"

#include "ui/TableView.h"

#include <memory>

namespace kvr {

class ZazMessageCellMaker {
public:
    static constexpr const char* kTimeIdentifier = "time";
    static constexpr const char* kKvrMessageIdentifier = "kvrmessage";

    static std::shared_ptr<ZazMessageCell> cellInTable(ui::TableView& tableView, const std::shared_ptr<ZazMessageModel>& model);
    static std::shared_ptr<ZazSessionTimestampCell> cellInTable(ui::TableView& tableView, const std::shared_ptr<ZazTimestampModel>& model);
    static std::shared_ptr<ZazSessionTimestampCell> cellInTableForKvrMessage(ui::TableView& tableView,
                                                                             const std::shared_ptr<ZazMessageModel>& model);
};

} // namespace kvr
