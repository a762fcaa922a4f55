// The app account's journal and the member account's payment records: their pages, the journal's
// kinds, and what a row shows.
#include "ViewControllers/KVRRecordViewController/KVRRecordViewController.h"
#include "ViewControllers/RecordViewController/RecordViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "Views/RechargeRecordTableViewCell/RechargeRecordTableViewCell.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"
#include "ui/Driver.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Builds one journal row that is complete by itself: an incoming top-up of 100.00, dated two days
// before the day the tests run on. Keys in `changes` replace the defaults and the rest stay, so
// journalEntry("4", {money "0.5"}) is still an incoming "充值". The default argument is an empty
// object and not a null, because update() accepts only an object.
nlohmann::json journalEntry(const std::string& id, nlohmann::json changes = nlohmann::json::object())
{
    nlohmann::json entry{{"id", id}, {"create_time", "2024-05-18 20:01:00"}, {"inorout", "I"}, {"money", "100.00"},
                         {"trade_type", "充值"}, {"zsmoney", "0.00"}};
    entry.update(changes);
    return entry;
}

// The payment record's counterpart of journalEntry, merged the same way. The two shapes aren't
// interchangeable: the time is under "createtime" here and "create_time" there, and a payment
// record has a bonus in "give_money" but no direction.
nlohmann::json paymentRecord(const std::string& id, nlohmann::json changes = nlohmann::json::object())
{
    nlohmann::json record{{"id", id}, {"money", "100.00"}, {"give_money", "0.00"}, {"createtime", "2024-05-18 20:01:00"},
                          {"recharge_status", "1"}, {"paytype", "1"}};
    record.update(changes);
    return record;
}

// Numbers the ids after the prefix, so a test can tell which answer a row came from:
// recordsPage("order", 2, true) gives "order0" and "order1". A count of 20 is a full page, as that
// is the "pagesize" the lists ask for.
nlohmann::json recordsPage(const std::string& prefix, int count, bool journal)
{
    auto page = nlohmann::json::array();
    for (int index = 0; index < count; ++index)
        page.push_back(journal ? journalEntry(prefix + std::to_string(index)) : paymentRecord(prefix + std::to_string(index)));
    return page;
}

// Holds what the tests share: a fixed clock, a signed-in user and a fake transport. Answers must
// be queued on `transport` before the action that asks for them, and that includes opening a
// screen, which asks for its first page.
class WalletRecordsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The rows' time lines depend on the current day, so the clock is fixed: with 2024-05-20
        // as today, a row of 2024-05-19 reads "昨天" and one of 2023 is in a former year.
        setNow(localTime("2024-05-20 10:00:00"));
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
    }

    // Shows the screen as the root of a new navigation stack and returns once its first page has
    // been answered. The stack and window are kept in members so that they last beyond this call,
    // for as long as the test works with the screen.
    template <typename Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen)
    {
        stack = std::make_shared<ui::NavigationController>(screen);
        window = show(stack);
        settle();
        return screen;
    }

    // Lets time pass first and then drains the work that has become due, so the list can be
    // checked at rest.
    void settle()
    {
        advance(1);
        runUntilIdle();
    }

    /// The "pageno" of every request of `method` so far.
    std::vector<std::string> pagesAsked(const char* method) const
    {
        std::vector<std::string> asked;
        // A request without "pageno" is listed as "-" and so stays visible in the comparison.
        // value() with a text default throws on a number, so a page number sent as a number fails
        // the test as well.
        for (const auto& sent : transport->receivedFor(method))
            asked.push_back(sent.body.value("pageno", "-"));
        return asked;
    }

    /// (type line, time line, amount, amount in the theme colour) of row `row`.
    static std::tuple<std::string, std::string, std::string, bool> rowText(RecordPagesViewController& list, long row)
    {
        // With no cell of this type at the row, the result is three empty texts and false. That
        // equals no row the tests expect, so a missing cell shows up as a mismatch and not as a
        // crash.
        const auto cell = std::dynamic_pointer_cast<RechargeRecordTableViewCell>(list.tableView()->cellForRow({0, row}));
        if (!cell)
            return {};
        return {cell->typeLabel()->text(), cell->timeLabel()->text(), cell->moneyLabel()->text(),
                cell->moneyLabel()->textColor() == themeColor()};
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> stack;
    std::shared_ptr<ui::Window> window;
};

TEST_F(WalletRecordsTest, BothListsPageTheSameWay)
{
    // `journal` picks everything that differs between the two lists: the shape of the rows, the
    // screen to open and the key that carries the kind in the request.
    struct List {
        const char* method;
        bool journal;
    };
    for (const auto& list : {List{"GetKvrLocalAccountJournal", true}, List{"GetRechargeList", false}}) {
        SCOPED_TRACE(list.method);
        transport = FakeTransport::install();
        const auto reply = [&](const nlohmann::json& rows) { return FakeTransport::envelope(rows); };
        // The seven answers are handed out in this order, one a request: "a" to the opening, the
        // next five to the five pulls, and "not a list" to the first refresh from the top. Adding
        // or moving one shifts the meaning of each check after it.
        transport->replyOnce(list.method, reply(recordsPage("a", 20, list.journal)));
        transport->replyOnce(list.method, reply(recordsPage("b", 20, list.journal)));
        transport->replyOnce(list.method, reply(recordsPage("c", 20, list.journal)));
        transport->replyOnce(list.method, reply(nlohmann::json::array()));
        transport->replyOnce(list.method, FakeTransport::failure());
        transport->replyOnce(list.method, FakeTransport::envelope("", "8020", "稍后再试"));
        transport->replyOnce(list.method, reply("not a list"));
        std::shared_ptr<RecordPagesViewController> screen;
        if (list.journal)
            screen = open(std::make_shared<KVRRecordViewController>());
        else
            screen = open(std::make_shared<RecordViewController>());

        // The opening request. Both lists send "1" as the kind, but under different keys.
        const auto first = transport->receivedFor(list.method).front().body;
        EXPECT_EQ(first["pagesize"], "20");
        EXPECT_EQ(first["token"], kSignedInUserToken);
        EXPECT_EQ(first[list.journal ? "clientType" : "account_type"], "1");
        EXPECT_EQ(screen->tableView()->numberOfRows(0), 20);

        // Two full pages, then an empty one, a failed one and a refused one: each is asked again.
        for (int pull = 0; pull < 5; ++pull) {
            screen->tableViewFooterRefresh();
            runUntilIdle();
            EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing());
            // Only the last pull, answered with a refusal, shows words, and they are the service's
            // own. The failed request before it ends silently.
            EXPECT_EQ(hudTexts(*screen->view()), pull == 4 ? std::vector<std::string>{"稍后再试"} : std::vector<std::string>{});
            advance(1);
        }
        // Opening asks for page 0 and the pulls for 1, 2, 3, 3, 3. The index moves on only when an
        // answer brings rows, so it stays at 2 after "c", and each later pull asks for 2 + 1 = 3
        // again. The rows are 3 x 20 = 60.
        EXPECT_EQ(pagesAsked(list.method), (std::vector<std::string>{"0", "1", "2", "3", "3", "3"}));
        EXPECT_EQ(screen->pageIndex(), 2);
        EXPECT_EQ(screen->tableView()->numberOfRows(0), 60);

        // A refresh answered without a list empties the list; a failed one keeps the rows.
        screen->tableViewHeaderRefresh();
        settle();
        EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
        // The emptied list shows its placeholder picture as the table's background and draws no
        // separators over it.
        const auto placeholder = std::dynamic_pointer_cast<ui::ImageView>(screen->tableView()->backgroundView());
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(placeholder->image()->name(), "mingxi");
        EXPECT_EQ(screen->tableView()->separatorStyle, ui::TableViewSeparatorStyle::None);
        // Two rows are loaded first, so that the failed refresh after them has something to keep.
        // A list already empty would pass whether or not the rows were kept.
        transport->replyOnce(list.method, reply(recordsPage("d", 2, list.journal)));
        screen->tableViewHeaderRefresh();
        settle();
        transport->replyOnce(list.method, FakeTransport::failure());
        screen->tableViewHeaderRefresh();
        settle();
        EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
        EXPECT_EQ(screen->tableView()->numberOfRows(0), 2);
        EXPECT_EQ(screen->pageIndex(), 0);
    }
}

TEST_F(WalletRecordsTest, TheJournalsKindsReloadFromTheFirstPageAndDropTheFormerKindsAnswers)
{
    transport->replyOnce("GetKvrLocalAccountJournal", FakeTransport::envelope(recordsPage("all", 20, true)));
    const auto journal = open(std::make_shared<KVRRecordViewController>());
    EXPECT_EQ(journal->title(), localizedString("List of accounts"));
    // Reads the icon from the navigation item at each call, so it gives the present one even after
    // a choice has changed it.
    const auto image = [&] { return *journal->navigationItem().rightBarButtonItem()->image()->name(); };
    EXPECT_EQ(image(), "explor_noshaixuan");

    // Opens the sheet and presses the button whose tag lies `button` above the cancel tag. 0 is
    // therefore cancel, and the titles count from 1: "All" is 1 and "订单" is 4, the same numbers
    // the request then carries as "clientType".
    const auto choose = [&](long button) {
        journal->rightBarButtonItemClickAction();
        advance(1);
        const auto sheet = ui::Driver().findFirst<KvrActionSheet>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->otherButtonTitles(), (std::vector<std::string>{localizedString("All"), "充值", "红包/打赏", "订单", "提现"}));
        sheet->selectedButtons(*std::dynamic_pointer_cast<ui::Button>(ui::Driver().findTag(KvrActionSheet::kCancelTag + button)));
        advance(1);
        runUntilIdle();
    };
    // A further page of all kinds answers late, after "订单" was chosen: its rows are dropped.
    transport->replyOnce("GetKvrLocalAccountJournal", FakeTransport::envelope(recordsPage("late", 20, true)).after(3));
    transport->replyOnce("GetKvrLocalAccountJournal", FakeTransport::envelope(recordsPage("order", 2, true)));
    // This pull takes the late answer and choose(4) the "order" one, so the order of these two
    // calls matters. The clock then moves well past the delay of 3, and the late answer has
    // arrived before the checks.
    journal->tableViewFooterRefresh();
    choose(4);
    advance(4);
    const auto sent = transport->receivedFor("GetKvrLocalAccountJournal");
    EXPECT_EQ(sent.back().body["clientType"], "4");
    EXPECT_EQ(sent.back().body["pageno"], "0");
    EXPECT_EQ(journal->type(), "4");
    EXPECT_EQ(image(), "explor_shaixuan");
    // Had the late page been appended, there would be 22 rows; had it replaced the list, the first
    // id would be "late0".
    EXPECT_EQ(journal->dataSource().size(), 2u);
    EXPECT_EQ(journal->dataSource().front()->id, "order0");
    // The pull's answer was dropped, yet its footer must still stop turning.
    EXPECT_FALSE(journal->tableView()->refreshFooter()->isRefreshing());

    // Cancelling sends nothing and leaves the filtered icon of "订单" in place.
    const size_t before = transport->receivedFor("GetKvrLocalAccountJournal").size();
    choose(0);
    EXPECT_EQ(transport->receivedFor("GetKvrLocalAccountJournal").size(), before);
    EXPECT_EQ(image(), "explor_shaixuan");
    transport->replyOnce("GetKvrLocalAccountJournal", FakeTransport::envelope(nlohmann::json::array()));
    // Going back to "All" asks again with kind "1" and restores the unfiltered icon, even though
    // the answer holds no rows.
    choose(1);
    EXPECT_EQ(transport->receivedFor("GetKvrLocalAccountJournal").back().body["clientType"], "1");
    EXPECT_EQ(image(), "explor_noshaixuan");
}

TEST_F(WalletRecordsTest, JournalRowsShowTheKindTheDayAndTheSignedAmount)
{
    // Each row varies the defaults to reach one rule: the direction, yesterday, an earlier day of
    // this year, a former year and a time that can't be read.
    transport->replyOnce("GetKvrLocalAccountJournal",
                         FakeTransport::envelope(nlohmann::json::array({
                             journalEntry("1", {{"create_time", "2024-05-20 09:05:00"}, {"trade_type", "订单"}, {"inorout", "O"}, {"money", "30.00"}}),
                             journalEntry("2", {{"create_time", "2024-05-19 09:05:00"}, {"inorout", ""}}),
                             journalEntry("3", {{"create_time", "2024-01-02 23:59:00"}, {"trade_type", "红包/打赏"}}),
                             journalEntry("4", {{"create_time", "2023-12-31 09:05:00"}, {"money", "0.5"}}),
                             journalEntry("5", {{"create_time", "昨天"}}),
                         })));
    const auto journal = open(std::make_shared<KVRRecordViewController>());
    using Row = std::tuple<std::string, std::string, std::string, bool>;
    // Only a direction of "I" gives a plus and the theme colour; the first two rows have another
    // value and get a minus.
    EXPECT_EQ(rowText(*journal, 0), (Row{"订单", "今天 09:05", "-30.00", false}));
    EXPECT_EQ(rowText(*journal, 1), (Row{"充值", "昨天 09:05", "-100.00", false}));
    EXPECT_EQ(rowText(*journal, 2), (Row{"红包/打赏", "01月02日 23:59", "+100.00", true}));
    // A former year is written out, while the row above, of the same year, has month and day only.
    // The amount keeps the text it came with: "0.5" isn't padded to "0.50".
    EXPECT_EQ(rowText(*journal, 3), (Row{"充值", "2023年12月31日 09:05", "+0.5", true}));
    // "昨天" as a sent time is no date, so the time line stays empty while the rest of the row is
    // still filled in.
    EXPECT_EQ(rowText(*journal, 4), (Row{"充值", "", "+100.00", true}));
    EXPECT_EQ(journal->tableView()->rectForRow({0, 0}).height(), 62);
}

TEST_F(WalletRecordsTest, PaymentRecordRowsShowTheBonusAndWhatWasCredited)
{
    transport->replyOnce("GetRechargeList",
                         FakeTransport::envelope(nlohmann::json::array({
                             paymentRecord("1", {{"createtime", "2024-05-20 09:05:00"}, {"money", "100.00"}, {"give_money", "20.00"}}),
                             paymentRecord("2", {{"createtime", "2024-05-19 09:05:00"}, {"money", "50.00"}, {"give_money", "0.00"}}),
                             paymentRecord("3", {{"createtime", "2024-01-02 23:59:00"}, {"money", "50.00"}, {"give_money", "0"}}),
                             paymentRecord("4", {{"createtime", "2023-12-31 09:05:00"}, {"money", "0.1"}, {"give_money", "0.205"}}),
                             paymentRecord("5", {{"createtime", ""}, {"money", "充值"}, {"give_money", nullptr}}),
                         })));
    const auto records = open(std::make_shared<RecordViewController>(""));
    EXPECT_EQ(records->accountType(), "1");
    EXPECT_EQ(records->title(), localizedString("Payment records"));
    using Row = std::tuple<std::string, std::string, std::string, bool>;
    // The amount is payment plus bonus, 100.00 + 20.00 = 120.00, while the type line names the two
    // apart with one decimal.
    EXPECT_EQ(rowText(*records, 0), (Row{"充100.0送20.0", "今天 09:05", "+120.00", false}));
    EXPECT_EQ(rowText(*records, 1), (Row{"充值", "昨天 09:05", "+50.00", false}));
    // A bonus of "0" still gets the bonus wording, unlike "0.00" in the row above, so the two
    // spellings of zero aren't alike here. The date also keeps its year, where the journal would
    // show month and day.
    EXPECT_EQ(rowText(*records, 2), (Row{"充50.0送0.0", "2024-01-02 23:59", "+50.00", false}));
    // The sum is rounded only at the end: 0.1 + 0.205 = 0.305 shows as 0.31, although the type
    // line shortens the bonus to 0.2.
    EXPECT_EQ(rowText(*records, 3), (Row{"充0.1送0.2", "2023-12-31 09:05", "+0.31", false}));
    // A payment that is no number and a null bonus both count as zero.
    EXPECT_EQ(rowText(*records, 4), (Row{"充0.0送0.0", "", "+0.00", false}));
}

} // namespace
} // namespace kvr::test
