// Opening a chat on a long history costs one page: the first page is laid out and only the cells
// on screen, and at most one screen more, are made.
#include "ChatSessionTest.h"

#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

#include "ui/NavigationController.h"

#include <gtest/gtest.h>

#include <set>

namespace kvr::test {
namespace {

constexpr double kOpeningStart = 1500000000;
constexpr int kOpeningStoredMessages = 1000;

/// The chat screen, noting every row whose cell it configures.
class CountingChat final : public ZazSessionViewController {
public:
    using ZazSessionViewController::ZazSessionViewController;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override
    {
        configured.push_back(path.row);
        return ZazSessionViewController::cellForRow(table, path);
    }
    std::vector<long> configured;
};

using ZazSessionOpeningTest = ChatSessionTest;

TEST_F(ZazSessionOpeningTest, OpeningOnAThousandMessagesConfiguresOnlyTheCellsOnScreenAndOneScreenMore)
{
    std::vector<svc::im::MessagePtr> stored;
    for (int index = 0; index < kOpeningStoredMessages; ++index)
        stored.push_back(textAt(kOpeningStart + index * 60, "第 " + std::to_string(index) + " 条[微笑] https://kestrova.invalid/m"));
    deliver(stored);

    auto chat = std::make_shared<CountingChat>(kPeerSession);
    auto navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    auto window = show(navigation);
    navigation->pushViewController(chat, false);
    runUntilIdle();

    const auto& rows = chat->sessionDatasource()->modelArray();
    EXPECT_LE(rows.size(), 21U) << "one page of 20 messages and its time row, not the history";
    const auto& table = *chat->tableView();
    const double screen = table.frame().height();
    const double top = table.contentOffset().y - screen;
    const double bottom = table.contentOffset().y + 2 * screen;
    ASSERT_FALSE(chat->configured.empty());
    std::set<long> distinct(chat->configured.begin(), chat->configured.end());
    for (const long row : distinct) {
        const auto rect = table.rectForRow({0, row});
        EXPECT_TRUE(rect.maxY() > top && rect.y() < bottom) << "row " << row << " lies beyond one screen";
    }

    navigation.reset();
    chat.reset();
    window.reset();
}

} // namespace
} // namespace kvr::test
