// Opening a chat on a long history costs one page: only the newest page is laid out, and the cells
// configured are those on screen and at most one screen more.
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
    pushOnScreen(chat);

    const auto& rows = chat->sessionDatasource()->modelArray();
    EXPECT_LE(rows.size(), 21U) << "one page of 20 messages and its time row, not the history";
    const auto& table = *chat->tableView();
    ASSERT_FALSE(chat->configured.empty());
    const std::set<long> distinct(chat->configured.begin(), chat->configured.end());
    double configuredHeight = 0;
    double tallest = 0;
    for (const long row : distinct) {
        const double height = table.rectForRow({0, row}).height();
        configuredHeight += height;
        tallest = std::max(tallest, height);
    }
    // The rows on screen and one screen more; a row cut at either edge of each counts whole.
    EXPECT_LE(configuredHeight, 2 * (table.frame().height() + 2 * tallest))
        << distinct.size() << " rows configured of " << rows.size();

    navigation.reset();
    chat.reset();
}

} // namespace
} // namespace kvr::test
