/*
 * Fits the general notice channel to one-yuan notices. The constructor hands
 * NoticeChannelViewController the values that identify this channel, viewDidLoad starts it through
 * loadChannel, and the table callbacks fetch their rows with rowAt.
 */
#include "ViewControllers/OneYuanCompeteOrderViewController/OneYuanCompeteOrderViewController.h"

#include "MainTabBarController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "ViewControllers/MessageOneYuanWebViewController/MessageOneYuanWebViewController.h"
#include "ViewControllers/OneYuanCompeteOrderViewController/OneYuanCompeteOrderTableViewCell.h"

#include "ui/NavigationController.h"

namespace kvr {

OneYuanCompeteOrderViewController::OneYuanCompeteOrderViewController()
    : NoticeChannelViewController({kArchivePrefix, "oneYuan", KvrSystemAccount::OneYuanGrab, KvrOneYuanQiangAttachment::kType,
                                   MainTabBarController::kOneYuanGrabNotice, "Message.One Yuan"})
{
}

void OneYuanCompeteOrderViewController::viewDidLoad()
{
    // Names ui::ViewController directly, so an override in the channel base would not run here;
    // the channel is set up by loadChannel, which takes the cell type as its template argument.
    ui::ViewController::viewDidLoad();
    loadChannel<OneYuanCompeteOrderTableViewCell>(ui::Color::white(0.898));
}

std::shared_ptr<ui::TableViewCell> OneYuanCompeteOrderViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<OneYuanCompeteOrderTableViewCell>(
        table.dequeueReusableCell(OneYuanCompeteOrderTableViewCell::kReuseIdentifier, path));
    // The cast gives null both when no cell was dequeued and when it is of another type.
    if (!cell)
        cell = std::make_shared<OneYuanCompeteOrderTableViewCell>();
    cell->configWithMessageOneYuanCompeteViewModel(*rowAt(path));
    return cell;
}

void OneYuanCompeteOrderViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    const auto& row = rowAt(path);
    // A missing link and an empty one are treated alike: the row is deselected and nothing opens.
    if (row->link_url.value_or("").empty())
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<MessageOneYuanWebViewController>(*row), true);
}

} // namespace kvr
