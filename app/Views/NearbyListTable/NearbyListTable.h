#pragma once
// What the two nearby lists (users and groups) share: their plain grey table with edge-to-edge
// separators, the load-more footer that shows only a spinner and holds the list-end notice, a
// refresh that starts over, and a visitor's filter that lasts only as long as the screen.
#include "Views/RemindNoMoreView/RemindNoMoreView.h"

#include "ui/TableView.h"

#include <functional>
#include <memory>
#include <string_view>

namespace kvr::nearbylist {

/// The list's table over `bounds`, sized with its screen; `owner` is its data source and delegate.
template <typename Owner>
std::shared_ptr<ui::TableView> makeTable(ui::Rect bounds, const std::shared_ptr<Owner>& owner);

/// The spinner-only load-more footer running `action`, with the hidden list-end notice " 没有更多啦~"
/// inside it; the notice is returned.
std::shared_ptr<RemindNoMoreView> addLoadMoreFooter(ui::TableView& table, std::function<void()> action);

/// A refresh from the first page, ending one that is running.
void restartRefresh(ui::TableView& table);

/// Deletes the Documents file `name` when the session is a visitor's.
void forgetVisitorsFile(std::string_view name);

// Implementation.

void styleTable(ui::TableView& table);

template <typename Owner>
std::shared_ptr<ui::TableView> makeTable(ui::Rect bounds, const std::shared_ptr<Owner>& owner)
{
    auto table = std::make_shared<ui::TableView>(bounds);
    table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(owner));
    table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(owner));
    styleTable(*table);
    return table;
}

} // namespace kvr::nearbylist
