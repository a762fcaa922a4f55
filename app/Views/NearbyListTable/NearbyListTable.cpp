/*
 * Shared set-up and refresh steps for the nearby lists, written as free functions that keep no
 * state of their own. The refresh header is not installed here, so a table needs one before
 * restartRefresh is called.
 */
#include "Views/NearbyListTable/NearbyListTable.h"

#include "MySelfSingleton.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/DataRoot.h"
#include "ui/Screen.h"

#include <filesystem>

namespace kvr::nearbylist {
namespace {

constexpr double kNearbyListEndHeight = 40;

} // namespace

void styleTable(ui::TableView& table)
{
    table.setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    table.setBackgroundColor(ui::Color::white(0.973));
    table.separatorColor = ui::Color::white(0.898);
    table.separatorInset = ui::EdgeInsets{};
    table.showsVerticalScrollIndicator = false;
    table.setTableFooterView(std::make_shared<ui::View>());
}

std::shared_ptr<RemindNoMoreView> addLoadMoreFooter(ui::TableView& table, std::function<void()> action)
{
    auto footer = spinnerOnlyFooter(std::move(action));
    auto listEnd = RemindNoMoreView::initWithFrame({{0, 0}, {ui::Screen::main().bounds().width(), kNearbyListEndHeight}});
    listEnd->confighWithOnlyText(" 没有更多啦~");
    // The notice starts hidden inside the footer; the caller gets it back to show it when the list
    // has ended.
    listEnd->setHidden(true);
    footer->addSubview(listEnd);
    table.setRefreshFooter(footer);
    return listEnd;
}

void restartRefresh(ui::TableView& table)
{
    // The header is used without a null check. A running refresh is ended first so that
    // beginRefreshing starts from an idle header.
    const auto& header = table.refreshHeader();
    if (header->isRefreshing())
        header->endRefreshing();
    header->beginRefreshing();
}

void forgetVisitorsFile(std::string_view name)
{
    if (!MySelfSingleton::sharedInstance().isGuest())
        return;
    // With an error code, remove reports failure instead of throwing; the result is ignored, and a
    // file that does not exist is not an error.
    std::error_code error;
    std::filesystem::remove(ns::DataRoot::documents() / name, error);
}

} // namespace kvr::nearbylist
