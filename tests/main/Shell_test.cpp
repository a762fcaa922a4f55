// The shell driven line by line on the virtual clock, as the kestrova program feeds it.
#include "app/AppTest.h"

#include "shell/CommandFeed.h"
#include "shell/Shell.h"

#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"

#include "foundation/Files.h"
#include "foundation/UserDefaults.h"
#include "services/SharedServices.h"
#include "services/common/OpenUrlPath.h"
#include "services/im/ChatClient.h"
#include "services/pay/WalletAppClient.h"
#include "services/push/PushClient.h"
#include "ui/AlertView.h"
#include "ui/Driver.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Motion.h"
#include "ui/NavigationController.h"
#include "ui/PickerView.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/WebImage.h"

#include "support/PendingImageFetcher.h"

#include <fmt/format.h>

#include <sstream>

namespace kvr::test {
namespace {

using shell::CommandFeed;

// A screen with a button that brings a label after 3 s, a field, two rows and an ear for shakes.
class WalkScreen : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Raised in start() at the moment of the tap, so tests can count taps without waiting for the
    // label that follows 3 s later.
    int taps = 0;
    int shakes = 0;
    std::optional<ui::IndexPath> selected;
    // Null until viewDidLoad has run; the tests read it once the screen is shown.
    std::shared_ptr<ui::TextField> field;

    void viewDidLoad() override
    {
        // The navigation bar shows this title too, which gives the tests a text that is on screen
        // but takes no tap.
        setTitle("散步");
        auto button = std::make_shared<ui::Button>();
        button->setFrame({15, 70, 100, 30});
        button->setTitle("出发");
        // A second name for the same button: "tap 出发" goes by its title and "tap go" by this
        // label, and both end in start().
        button->setAccessibilityLabel("go");
        // The button belongs to the screen's view, so an action that held the screen strongly
        // would close a ring of owners and neither would ever be freed.
        std::weak_ptr<ViewController> weak = weak_from_this();
        button->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
            if (auto self = std::static_pointer_cast<WalkScreen>(weak.lock()))
                self->start();
        });
        view()->addSubview(button);
        field = std::make_shared<ui::TextField>(ui::Rect{15, 110, 345, 30});
        field->setPlaceholder("昵称");
        view()->addSubview(field);
        auto table = std::make_shared<ui::TableView>(ui::Rect{0, 150, 375, 200});
        table->setDataSource(std::static_pointer_cast<WalkScreen>(shared_from_this()));
        table->setDelegate(std::static_pointer_cast<WalkScreen>(shared_from_this()));
        table->registerCellClass<ui::TableViewCell>("row");
        view()->addSubview(table);
    }
    // Rows 0.0 and 0.1 exist and no others, so "select 1" picks 0.1 while "select 0.9" must fail.
    long numberOfRows(ui::TableView&, long) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("row", path);
        cell->textLabel()->setText("路线 " + std::to_string(path.row));
        return cell;
    }
    void didSelectRow(ui::TableView&, ui::IndexPath path) override { selected = path; }
    void motionBegan(ui::MotionType) override { ++shakes; }

private:
    // Counts the tap at once and leaves the visible effect to the virtual clock. Nothing stops a
    // second tap while the first is pending: each adds a label of its own at the same place.
    void start()
    {
        ++taps;
        std::weak_ptr<ViewController> weak = weak_from_this();
        // The block may still wait in the queue when its screen is gone; the weak pointer then
        // comes back empty and no label is made.
        gcd::after(3, [weak] {
            if (auto self = weak.lock()) {
                auto arrived = std::make_shared<ui::Label>();
                arrived->setFrame({15, 400, 100, 20});
                arrived->setText("到了");
                self->view()->addSubview(arrived);
            }
        });
    }
};

// A screen for a finger's other moves: three album buttons that show only a background picture, a
// label that an opaque lid covers, a field, a list of orders that loads twenty more at its end and whose rows
// can be deleted, and a wheel of durations.
class FingerScreen : public ui::ViewController,
                     public ui::TableViewDataSource,
                     public ui::TableViewDelegate,
                     public ui::PickerViewDataSource,
                     public ui::PickerViewDelegate {
public:
    // Three zeros. Parentheses are needed: with braces, {3} would be a single counter that starts
    // at 3.
    std::vector<int> albumTaps = std::vector<int>(3);
    // Must stay 0: a tap meant for the covered label has to be refused, not handed to the button
    // on top of it.
    int lidTaps = 0;
    // Stands at 1 once the view has loaded, since viewDidLoad fetches the first orders itself;
    // further loads come from the table's footer.
    int loads = 0;
    std::vector<std::string> orders;
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::PickerView> durations;
    std::optional<long> chosenDuration;

    void viewDidLoad() override
    {
        setTitle("手指");
        // Slot n stands at x = 15 + 60n, so at 15, 75 and 135, but slot 2 is added first. "#2" is
        // the middle button in either order; it is the bare "[album]" that tells them apart, as it
        // must reach slot 0 and not the one added first.
        for (int slot = 2; slot >= 0; --slot) {  // added right to left: taps count them as they stand
            auto album = std::make_shared<ui::Button>();
            album->setFrame({15 + 60.0 * slot, 70, 50, 50});
            album->setBackgroundImage(ui::Image::named("album"));
            // A raw pointer makes no ring of owners here. It holds because the button goes with
            // the screen's view and the test keeps the screen in a local variable to its end.
            album->addAction(ui::ControlEvent::TouchUpInside, [this, slot](ui::Control&) { ++albumTaps[static_cast<size_t>(slot)]; });
            view()->addSubview(album);
        }
        auto hidden = std::make_shared<ui::Label>();
        hidden->setFrame({15, 130, 100, 30});
        hidden->setText("藏起来");
        view()->addSubview(hidden);
        auto lid = std::make_shared<ui::Button>();
        // The same frame as the label's, and added after it, so the button lies on top and leaves
        // no uncovered point of the label to tap.
        lid->setFrame({15, 130, 100, 30});
        lid->setTitle("盖子");
        lid->setBackgroundColor(ui::Color::whiteColor());  // it hides the label
        lid->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { ++lidTaps; });
        view()->addSubview(lid);
        field = std::make_shared<ui::TextField>(ui::Rect{200, 70, 160, 30});
        view()->addSubview(field);
        // Called before the table gets its data source, so the table finds twenty orders the first
        // time it asks.
        loadMore();
        table = std::make_shared<ui::TableView>(ui::Rect{0, 200, 375, 300});
        table->setDataSource(std::static_pointer_cast<FingerScreen>(shared_from_this()));
        table->setDelegate(std::static_pointer_cast<FingerScreen>(shared_from_this()));
        table->registerCellClass<ui::TableViewCell>("order");
        // The steps depend on each other: the orders grow first, then the table reads the new
        // count, and last the footer ends its refresh. `table` is already set when this runs, as
        // the footer is attached to that very table.
        table->setRefreshFooter(ui::RefreshControl::footer([this] {
            loadMore();
            table->reloadData();
            table->refreshFooter()->endRefreshing();
        }));
        view()->addSubview(table);
        durations = std::make_shared<ui::PickerView>(ui::Rect{0, 510, 375, 150});
        durations->dataSource = std::static_pointer_cast<FingerScreen>(shared_from_this());
        durations->delegate = std::static_pointer_cast<FingerScreen>(shared_from_this());
        view()->addSubview(durations);
    }
    // Read from `orders` at every call, so whatever changes the list has to call reloadData()
    // afterwards, as the footer and the deletion both do.
    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(orders.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& list, ui::IndexPath path) override
    {
        auto cell = list.dequeueReusableCell("order", path);
        cell->textLabel()->setText(orders[static_cast<size_t>(path.row)]);
        return cell;
    }
    bool canEditRow(ui::TableView&, ui::IndexPath) override { return true; }
    // The row serves directly as the index, because the rows of the one list are the orders in
    // their sequence. Erasing row 3 of a fresh list takes out "订单 4" and moves "订单 5" to index 3.
    // The style is ignored: whatever edit is committed deletes.
    void commitEditingStyle(ui::TableView& list, ui::TableViewCellEditingStyle, ui::IndexPath path) override
    {
        orders.erase(orders.begin() + path.row);
        list.reloadData();
    }
    std::optional<std::string> titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath) override { return "删除"; }
    long numberOfComponents(ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(ui::PickerView&, long) override { return 5; }
    // Titles count from 1 and rows from 0: the wheel runs from "1小时" at row 0 to "5小时" at row 4,
    // so choosing "2小时" reports row 1.
    std::string titleForRow(ui::PickerView&, long row, long) override { return std::to_string(row + 1) + "小时"; }
    using ui::TableViewDelegate::didSelectRow;
    // The wheel's overload. Declared alone it would hide the table's function of the same name,
    // which the using declaration before it keeps visible.
    void didSelectRow(ui::PickerView&, long row, long) override { chosenDuration = row; }

private:
    // The number comes from the size at each push, so the names run on from one load to the next:
    // 1 to 20 first, then 21 to 40.
    void loadMore()
    {
        ++loads;
        for (int i = 0; i < 20; ++i)
            orders.push_back("订单 " + std::to_string(orders.size() + 1));
    }
};

// Plays two parts at once, the application's delegate for links and the push client's delegate for
// pushes, so a test has to register the same object in both places.
class RecordingDelegate : public ui::ApplicationDelegate, public svc::push::PushDelegate {
public:
    std::vector<std::string> urls;
    std::vector<nlohmann::json> notifications;
    std::vector<nlohmann::json> messages;

    // The true is what makes the url command print "opened"; with no delegate that accepts it, the
    // same command prints "not handled".
    bool openURL(const std::string& url, const std::string&) override
    {
        urls.push_back(url);
        return true;
    }
    /// What the delegate answers for every push.
    svc::push::DropReason dropReason;

    // Records the payload before it answers, so a push that is dropped with a reason is still
    // found in the list. While dropReason is unset the push counts as taken and the shell prints
    // nothing.
    svc::push::DropReason didReceiveRemoteNotification(const nlohmann::json& payload) override
    {
        notifications.push_back(payload);
        return dropReason;
    }
    svc::push::DropReason didReceiveCustomMessage(const nlohmann::json& userInfo) override
    {
        messages.push_back(userInfo);
        return dropReason;
    }
};

// Keeps one shell for a whole test and puts one or more feeds on it in turn. A test enters lines,
// moves the virtual clock where a wait needs it, then reads the two streams, `status` and the
// screen's counters. The streams and the counters carry over from feed to feed, so a test clears
// the streams itself and expects running totals from the counters.
class ShellTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The shell gets the test's data root for both of its folders, so names such as
        // "shots/walk.png" or "place.json" in a command are found and written there.
        shell.emplace(dataRoot(), dataRoot());
        screen = std::make_shared<WalkScreen>();
        // The navigation controller gives the "back" command something to act on and lets tests
        // push further screens over this one.
        window = show(std::make_shared<ui::NavigationController>(screen));
        // The feed of a terminal session: a failure does not end it, and without a source name its
        // errors begin with "error: " in place of a file and a line.
        feed = feedWith(CommandFeed::OnFailure::Continue, {});
    }

    void TearDown() override
    {
        // The feed was made on the shell, so it goes first, while the shell still stands.
        feed.reset();
        // The link path and the services are shared by the whole process. A handler, a delegate or
        // a login left from one test would otherwise reach the next.
        svc::OpenUrlPath::uninstall();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    // Makes a feed that writes to the fixture's streams and leaves its result in `status`. A named
    // source puts its name and the line's number before an error, as in "walk.txt:2: ". The
    // function does not clear `status`, so a test that starts another feed and cares about its
    // result resets it first.
    std::shared_ptr<CommandFeed> feedWith(CommandFeed::OnFailure onFailure, std::string source)
    {
        return CommandFeed::make(*shell, out, errors, onFailure, std::move(source), [this](int result) { status = result; });
    }

    /// Feeds the lines and lets the main queue take them; the clock runs on while the screen moves
    /// (a slide, a swiped row), as a person's waits for it to come to rest take their time.
    void enter(std::initializer_list<std::string> lines)
    {
        // The whole batch is queued before the main queue runs, so the feed itself has to keep
        // later lines back while an earlier one waits.
        for (const auto& line : lines)
            feed->addLine(line);
        runUntilIdle();
        // It is asked again after each advance because a line held back by one movement may start
        // the next, as "back" does after a slide. A wait command is no movement: the clock stays
        // still for it, and the test has to advance it.
        for (double rest = ui::motion::restsAt() - gcd::mainQueue().now(); rest > 0; rest = ui::motion::restsAt() - gcd::mainQueue().now())
            advance(rest);
    }

    // Counts line ends, which equals the number of failures because each one is told as a single
    // ended line.
    long errorLines() const
    {
        const auto text = errors.str();
        return std::count(text.begin(), text.end(), '\n');
    }

    // Gives back the full path of the file. A failed write is reported but does not stop the test
    // at this point.
    std::filesystem::path writeFixture(const std::string& name, const std::string& text)
    {
        const auto path = dataRoot() / name;
        EXPECT_TRUE(ns::Files::writeAtomically(path, text));
        return path;
    }

    std::shared_ptr<WalkScreen> screen;
    std::shared_ptr<ui::Window> window;
    // Empty until SetUp has prepared the surroundings. It is declared before the feed, and members
    // are destroyed in reverse order, so the feed cannot outlast it even where TearDown did not
    // run.
    std::optional<shell::Shell> shell;
    std::ostringstream out;
    std::ostringstream errors;
    // Unset while a feed still runs, then the result it ended with: 0, 1 or
    // CommandFeed::kInterrupted. Comparing it with a number therefore also checks that the feed
    // has ended.
    std::optional<int> status;
    std::shared_ptr<CommandFeed> feed;
};

TEST_F(ShellTest, ActsOnTheScreenAsAPerson)
{
    // The first two lines, a remark and a blank one, must pass without an error. A bare row number
    // means section 0, so "select 1" becomes 0.1.
    enter({"# a walk", "", "tap 出发", "tap go", "type 小柯", "select 1", "shake", "outline"});
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(screen->taps, 2);
    EXPECT_EQ(screen->field->text(), "小柯");
    EXPECT_EQ(screen->selected, (ui::IndexPath{0, 1}));
    EXPECT_EQ(screen->shakes, 1);
    EXPECT_NE(out.str().find("screen: WalkScreen \"散步\"\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("- Label \"路线 1\""), std::string::npos) << out.str();

    auto alert = std::make_shared<ui::AlertView>("提示", "", std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    // -1 is no button's index, so a block that never ran cannot pass for a press. The cancel
    // button is 0 and "确定" is 1.
    long pressed = -1;
    alert->showWithBlock([&pressed](long index) { pressed = index; });
    // A finger reaches only the alert: neither the field behind it nor the back button.
    screen->field->becomeFirstResponder();
    enter({"type 又一", "back"});
    EXPECT_EQ(errors.str(), "error: type: an alert is showing\nerror: back: an alert is showing\n");
    EXPECT_EQ(screen->field->text(), "小柯");
    // The driver is asked directly as well: the refusal must hold beneath the commands, not just
    // in their error texts.
    EXPECT_FALSE(ui::Driver().type(*screen->field, "又一"));
    EXPECT_FALSE(ui::Driver().goBack());
    errors.str("");
    enter({"alert 确定"});
    EXPECT_EQ(pressed, 1);

    // The folder has to be made first, since a snapshot into a missing folder is refused and does
    // not create it.
    std::filesystem::create_directory(dataRoot() / "shots");
    enter({"snapshot shots/walk.png"});
    // Read at two pixels to a point: the screen of 375 by 667 points makes a picture of 750 by
    // 1334.
    const auto picture = ui::Image::fromFile(dataRoot() / "shots" / "walk.png", 2);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelSize(), (ui::Size{750, 1334}));
    EXPECT_EQ(errors.str(), "");
}

TEST_F(ShellTest, BadInputGivesOneClearLineAndTheDocumentedStatus)
{
    // The brackets balance, so the text is proper JSON and what is wrong with it is its depth:
    // 200,000 levels against a limit of 256. It must end in an error line, not in a parser that
    // runs out of stack.
    const std::string deepPush = "push " + std::string(200'000, '[') + std::string(200'000, ']');
    const std::string deepDefault = "default set deep " + std::string(200'000, '[') + std::string(200'000, ']');
    // Long, but well under the limit of 8388608 bytes for a line, so the command does run; its
    // error then quotes 200 characters and gives the full length.
    const std::string longTarget(1'000'000, 'a');
    // The rows share one shell and one screen, so what an accepted row does stays done for the
    // rows after it. The row with raw bytes gives its length, 7, because it ends in a zero byte
    // that would otherwise be taken for the end of the text: four bytes of "tap " and three more.
    const struct {
        std::string line;
        std::string error;  // empty: an answer on standard output, and the script goes on
        std::string output;
    } cases[] = {
        {"fly away", "unknown command \"fly\" (help lists them)", ""},
        {"\x1b[2Jfly\x07 away", "unknown command \"\\x1b[2Jfly\\x07\" (help lists them)", ""},
        {"tap 没有这个", "tap: nothing on screen shows \"没有这个\"", ""},
        {"tap " + longTarget, "tap: nothing on screen shows \"" + std::string(200, 'a') + "… (1000000 characters)\"", ""},
        {std::string("tap \xff\xfe\0", 7), "the line is not UTF-8 text: tap \\xff\\xfe\\x00", ""},
        {std::string(shell::Shell::kMaxLineBytes + 1, 'x'), "the line is longer than 8388608 bytes", ""},
        {"tap 出发\r", "", ""},
        {"push", "usage: push [message|opened] <json>", ""},
        {"push {\"aps\": ", "push: the payload is not JSON", ""},
        {deepPush, "push: the payload is nested deeper than 256 levels", ""},
        {"push message {\"no extras\": 1}", "push: the push service refused the payload", ""},
        {"push [1, 2]", "push: the payload is not a JSON object", ""},
        {R"(push {"aps": {"alert": "新消息"}})", "", "ignored: nothing on the device takes push notifications"},
        {"hold", "usage: hold <text or label> [<dx>,<dy> ...] [cancel]", ""},
        {"hold 出发 10", "usage: hold <text or label> [<dx>,<dy> ...] [cancel]", ""},
        {"hold 出发 1e9,0", "usage: hold <text or label> [<dx>,<dy> ...] [cancel]", ""},
        {"hold 出发 nan,0", "usage: hold <text or label> [<dx>,<dy> ...] [cancel]", ""},
        {"hold 没有这个 10,-5 cancel", "hold: nothing on screen shows \"没有这个\"", ""},
        {"select -1", "usage: select <row> or <section>.<row>", ""},
        {"select 0.9", "select: the table has no row 0.9", ""},
        {"wait", "usage: wait <seconds, at most 3600> [for <text> | for pictures]", ""},
        {"wait soon", "usage: wait <seconds, at most 3600> [for <text> | for pictures]", ""},
        {"wait 3601", "usage: wait <seconds, at most 3600> [for <text> | for pictures]", ""},
        {"wait -1", "usage: wait <seconds, at most 3600> [for <text> | for pictures]", ""},
        {"wait nan", "usage: wait <seconds, at most 3600> [for <text> | for pictures]", ""},
        {"wait 1 until 到了", "usage: wait <seconds, at most 3600> [for <text> | for pictures]", ""},
        {"snapshot", "usage: snapshot <file.png>", ""},
        {"snapshot nowhere/walk.png", "snapshot: there is no folder \"" + (dataRoot() / "nowhere").string() + "\"", ""},
        {"alert 确定", "alert: no alert or action sheet is showing", ""},
        {"pay wallet success", "pay: no payment is waiting in the wallet app", ""},
        {"page heard", "page: no web page with a script bridge is on screen", ""},
        {"pay wallet maybe", "usage: pay wallet success|failure|cancel [callback|url|both]", ""},
        {"store", "usage: store opened <store id> <card number>", ""},
        {"store opened 5", "usage: store opened <store id> <card number>", ""},
        {"store opened 5 6200 8888", "usage: store opened <store id> <card number>", ""},
        {"store closed 5 62008888", "usage: store opened <store id> <card number>", ""},
        {"share messenger", "usage: share messenger <errCode>", ""},
        {"share messenger soon", "usage: share messenger <errCode>", ""},
        {"share qq 0", "usage: share messenger <errCode>", ""},
        {"share messenger 0", "share: no share is waiting in the messenger app", ""},
        {"im text 0123", "usage: im text|custom <account> <content>", ""},
        {"im text 0123 你好", "", "ignored: the client is not logged in to IM"},
        {"im kick often", "usage: im kick <reason> | im refuse-login <code> | im fail-autologin <code>", ""},
        {"im kick 1", "", "ignored: the client is not logged in to IM"},
        {"im refuse-login 301", "", ""},
        {"net fast", "usage: net none|wifi|cellular [GPRS|EDGE|WCDMA|HSDPA|HSUPA|CDMA1x|...|LTE]", ""},
        {"net wifi LTE", "usage: net none|wifi|cellular [GPRS|EDGE|WCDMA|HSDPA|HSUPA|CDMA1x|...|LTE]", ""},
        {"net cellular LTE", "", ""},
        {"url", "usage: url <url>", ""},
        {"url nowhere://x", "", "not handled"},
        {"default set onlykey", "usage: default set <key> <value>", ""},
        {deepDefault, "default set: the value is nested deeper than 256 levels", ""},
        {"open Nowhere", "open: cannot open the screen \"Nowhere\"", ""},
    };
    for (const auto& bad : cases) {
        // Names the row when a check fails; cut short because some rows are hundreds of thousands
        // of bytes long.
        const auto shownLine = bad.line.substr(0, 60);
        out.str("");
        errors.str("");
        status.reset();
        // A new feed for each row, for two reasons: one that stops on failure takes no further
        // lines, and counting has to start again for the error to say "walk.txt:1: ".
        feed = feedWith(CommandFeed::OnFailure::Stop, "walk.txt");
        enter({bad.line});
        // A line that succeeds does not end the feed, so without this the good rows would leave
        // `status` unset where 0 is expected. For a failing row the result is already 1 and must
        // stay so.
        feed->endInput();
        runUntilIdle();
        // Compares the entire text, so a second error line or stray output fails the row as surely
        // as a wrong message.
        EXPECT_EQ(errors.str(), bad.error.empty() ? "" : "walk.txt:1: " + bad.error + "\n") << shownLine;
        EXPECT_EQ(out.str(), bad.output.empty() ? "" : bad.output + "\n") << shownLine;
        EXPECT_EQ(status, bad.error.empty() ? 0 : 1) << shownLine;
    }
    EXPECT_EQ(screen->taps, 1);  // "tap 出发" with a CR-LF line end
    // The value that was nested too deep must be refused before anything is stored.
    EXPECT_FALSE(ns::UserDefaults::standardUserDefaults().hasObjectForKey("deep"));

    // At the terminal a failure is one line and the shell goes on.
    feed = feedWith(CommandFeed::OnFailure::Continue, {});
    errors.str("");
    status.reset();
    enter({"fly", "tap 出发"});
    EXPECT_EQ(errors.str(), "error: unknown command \"fly\" (help lists them)\n");
    EXPECT_EQ(screen->taps, 2);
    // Still unset: after a failure the terminal's feed is neither ended nor marked as failed.
    EXPECT_FALSE(status);
}

TEST_F(ShellTest, AFingerScrollsSwipesTurnsWheelsAndTapsPicturesAndPoints)
{
    auto fingers = std::make_shared<FingerScreen>();
    // Pushed without animation, so there is no slide for the first command to wait for.
    screen->navigationController()->pushViewController(fingers, false);
    runUntilIdle();
    const auto& table = *fingers->table;

    // The middle of the third button: x is 15 + 120 + 25 = 160 and y is 70 + 25 = 95. The point is
    // converted out of the view's own coordinates because a tap by numbers counts from the corner
    // of the screen.
    const auto third = fingers->view()->convertPoint({160, 95}, nullptr);
    enter({"tap [album]#2", "tap [album]", fmt::format("tap {:g},{:g}", third.x, third.y), "wheel 2小时", "type 错的", "clear", "type 对的"});
    EXPECT_EQ(errors.str(), "");
    // One tap for each slot: the second by its number, the first by the bare picture name, the
    // third by its point. Counting in the order of adding would give 0, 1 and 2 instead.
    EXPECT_EQ(fingers->albumTaps, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(fingers->chosenDuration, 1);
    EXPECT_EQ(fingers->field->text(), "对的");

    enter({"scroll down"});
    EXPECT_GT(table.contentOffset().y, 0);
    // A single scroll down moves the list but stops short of its end, so the footer has not asked
    // for more.
    EXPECT_EQ(fingers->loads, 1);
    enter({"scroll end"});
    EXPECT_EQ(fingers->loads, 2);  // the end of the list loads twenty more
    EXPECT_EQ(table.numberOfRows(0), 40);
    // The first drag goes far beyond the start and must be stopped at offset 0. Only then does the
    // second one, of 44 points, end at exactly 44.
    enter({"scroll 0,-10000", "scroll 0,44"});
    EXPECT_EQ(table.contentOffset().y, 44);

    enter({"swipe 0.3", "outline"});
    EXPECT_NE(out.str().find("- row 0.3 [删除]"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("- Button [album]\n"), std::string::npos) << "a button that shows only its background" << out.str();
    enter({"tap 删除"});
    // Twenty orders from the start and twenty from the footer, less the one deleted. Row 3 was "订单
    // 4", so "订单 5" now stands at that index.
    EXPECT_EQ(fingers->orders.size(), 39u);
    EXPECT_EQ(fingers->orders[3], "订单 5");
    EXPECT_EQ(errors.str(), "");

    // Each move refuses when nothing on screen matches, and changes nothing.
    const struct {
        std::string line;
        std::string error;
    } refused[] = {
        {"tap 藏起来", "tap: \"藏起来\" did not take the tap: the Button \"盖子\" covers the Label \"藏起来\""},
        {"tap [album]#4", "tap: only 3 of the views on screen show the picture \"album\""},
        {"tap [album]#0", "tap: the views showing a picture are counted from 1"},
        {"tap [cover]", "tap: no view on screen shows the picture \"cover\""},
        {"tap 400,10", "tap: 400,10 is off the screen of 375 by 667 points"},
        {"tap", "usage: tap <text or label> | tap [<picture>][#<n>] | tap <x>,<y>"},
        {"scroll sideways", "usage: scroll down|up|end|<dx>,<dy>"},
        {"scroll 100,0", "scroll: no list on screen moves sideways"},
        {"swipe first", "usage: swipe <row> or <section>.<row>"},
        {"swipe 0.40", "swipe: the table has no row 0.40"},
        {"wheel", "usage: wheel [<wheel>] <text>"},
        {"wheel 9小时", "wheel: wheel 0 has no row \"9小时\""},
        {"wheel 1 2小时", "wheel: the pickers on screen have no wheel 1 (they have 1)"},
    };
    // Some rows rest on what the moves above left behind: 39 orders remain, so there is no row
    // 0.40. Wheels count from 0, so "wheel 1 2小时" asks for a second wheel where the screen has
    // one, whereas pictures count from 1, so "#0" is refused as a number and "#4" as one too many.
    for (const auto& bad : refused) {
        errors.str("");
        enter({bad.line});
        EXPECT_EQ(errors.str(), "error: " + bad.error + "\n") << bad.line;
    }
    // The refused tap on the covered label must not have landed on the button above it, and the
    // earlier counts must be unchanged.
    EXPECT_EQ(fingers->lidTaps, 0);
    EXPECT_EQ(fingers->albumTaps, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(fingers->chosenDuration, 1);

    errors.str("");
    // One error for two lines: a drag by points that overshoots the start is simply held there,
    // but "scroll up" from the start has nowhere to go and says so.
    enter({"scroll 0,-10000", "scroll up"});
    EXPECT_EQ(errors.str(), "error: scroll: the list is at its start\n");

    // A screen with nothing of the kind refuses as plainly.
    screen->navigationController()->popViewController(false);
    runUntilIdle();
    const struct {
        std::string line;
        std::string error;
    } nothing[] = {
        {"scroll down", "scroll: no list on screen moves up or down"},
        {"swipe 1", "swipe: the row 0.1 cannot be deleted"},
        {"wheel 2小时", "wheel: no picker on screen"},
        {"tap [album]", "tap: no view on screen shows the picture \"album\""},
    };
    // The first screen is back on top. It does have a table, so "swipe 1" finds row 0.1; the
    // refusal comes from the row, which this screen never declares editable.
    for (const auto& bad : nothing) {
        errors.str("");
        enter({bad.line});
        EXPECT_EQ(errors.str(), "error: " + bad.error + "\n") << bad.line;
    }
}

TEST_F(ShellTest, CtrlCOrTheEndOfTheInputEndsAWaitForAText)
{
    // The text never shows, and entering lines does not run the clock for a wait, so the feed is
    // still waiting, with the tap queued behind it, when the interruption comes.
    enter({"wait 60 for 回家", "tap 出发"});
    feed->interrupt();
    runUntilIdle();
    EXPECT_EQ(errors.str(), "error: wait: interrupted\n");
    EXPECT_EQ(screen->taps, 1);  // the terminal goes on with the next line
    EXPECT_FALSE(status);

    errors.str("");
    enter({"wait 60 for 回家"});
    // Nothing is queued behind this wait, so the end of the input cuts it short. The failed wait
    // is told, yet the result is 0 because this feed goes on after failures.
    feed->endInput();
    runUntilIdle();
    EXPECT_EQ(errors.str(), "error: wait: the input ended before the text showed\n");
    EXPECT_EQ(status, 0);

    // Lines read before the input ended still follow the wait, which runs its course.
    feed = feedWith(CommandFeed::OnFailure::Continue, {});
    errors.str("");
    status.reset();
    // Here a tap is queued behind the wait, and that makes the difference: the end of the input
    // may not cut the wait short, so neither an error nor a second tap shows until the 5 s have
    // run out.
    enter({"wait 5 for 回家", "tap 出发"});
    feed->endInput();
    runUntilIdle();
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(screen->taps, 1);
    advance(5);
    EXPECT_EQ(errors.str(), "error: wait: \"回家\" did not show within 5 s\n");
    EXPECT_EQ(screen->taps, 2);
    EXPECT_EQ(status, 0);

    // A script stops at an interrupted wait; outside a wait Ctrl-C ends the session.
    feed = feedWith(CommandFeed::OnFailure::Stop, "walk.txt");
    errors.str("");
    status.reset();
    enter({"wait 3600", "tap 出发"});
    feed->endInput();  // a script's input has ended long before its wait
    runUntilIdle();
    // The feed has lines left to do, so the end of the input alone gives no result yet.
    EXPECT_FALSE(status);
    feed->interrupt();
    runUntilIdle();
    EXPECT_EQ(errors.str(), "walk.txt:1: wait: interrupted\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(screen->taps, 2);
    // Runs the clock past the moment at which the abandoned wait would have ended: it must not
    // come back to life and let the tap through.
    advance(3600);
    EXPECT_EQ(screen->taps, 2);

    feed = feedWith(CommandFeed::OnFailure::Continue, {});
    status.reset();
    // No wait is running, so there is nothing to break off and the interruption ends the feed
    // itself, with a result of its own.
    feed->interrupt();
    runUntilIdle();
    EXPECT_EQ(status, CommandFeed::kInterrupted);
}

TEST_F(ShellTest, AScriptStopsAtItsFirstFailingCommand)
{
    feed = feedWith(CommandFeed::OnFailure::Stop, "walk.txt");
    // The first tap counts, the second fails, and the third must never run. The feed gives its
    // result at the failure, without being told that the input has ended.
    enter({"tap 出发", "tap 回家", "tap 出发"});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.str(), "walk.txt:2: tap: nothing on screen shows \"回家\"\n");
    EXPECT_EQ(screen->taps, 1);

    // A tap that fails after letting the screens settle stops the lines after it too.
    feed = feedWith(CommandFeed::OnFailure::Stop, "walk.txt");
    errors.str("");
    status.reset();
    // The title is on screen, so the tap is really tried and found to have had no effect only
    // after the screens settle. The lines behind it must be held back meanwhile: if "quit" slipped
    // through, the result would be 0, and a tap let through would make the count 2.
    enter({"tap 散步", "tap 出发", "quit"});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.str(), "walk.txt:1: tap: \"散步\" did not take the tap: nothing took the tap on the NavigationBar \"散步\"\n");
    EXPECT_EQ(screen->taps, 1);

    feed = feedWith(CommandFeed::OnFailure::Stop, "walk.txt");
    status.reset();
    enter({"tap 出发"});
    // Success is not a result yet: a script that has done its lines may still get more until its
    // input is ended.
    EXPECT_FALSE(status);
    feed->endInput();
    runUntilIdle();
    EXPECT_EQ(status, 0);
}

TEST_F(ShellTest, AFailureIsToldEvenWhenTheErrorsLostAnEarlierLine)
{
    // A write that failed once (a full disk) leaves its stream failed; the next failure still shows.
    feed = feedWith(CommandFeed::OnFailure::Stop, "walk.txt");
    // A stream in this state drops whatever is written to it. The message can only appear if the
    // feed clears the state before it writes.
    errors.setstate(std::ios::badbit);
    enter({"tap 回家"});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.str(), "walk.txt:1: tap: nothing on screen shows \"回家\"\n");

    // Errors that take no line at all: the failure goes to the output.
    std::ostream lost(nullptr);
    status.reset();
    feed = CommandFeed::make(*shell, out, lost, CommandFeed::OnFailure::Stop, "walk.txt", [this](int result) { status = result; });
    enter({"tap 回家"});
    EXPECT_EQ(status, 1);
    // Nothing was written to the output before, as the first failure went to the errors, so the
    // line must stand there alone and complete.
    EXPECT_EQ(out.str(), "walk.txt:1: tap: nothing on screen shows \"回家\"\n");
    // This feed was made with the local stream, which ends with the test's body, before TearDown
    // would drop the feed.
    feed.reset();
}

TEST_F(ShellTest, WaitHoldsTheNextLinesUntilItsTimeHasPassed)
{
    // The second tap stands behind "quit" and must never run, so the count ends at 1 with a result
    // of 0.
    enter({"wait 5", "tap 出发", "quit", "tap 出发"});
    // Just before the end of the 5 s and then, at 5.1 s, just after it.
    advance(4.9);
    EXPECT_EQ(screen->taps, 0);
    advance(0.2);
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(status, 0);
}

TEST_F(ShellTest, ACommandWaitsForTheScreenToStopMovingWhileASnapshotShowsItMoving)
{
    auto next = std::make_shared<ui::ViewController>();
    next->setTitle("下一站");
    auto* navigation = screen->navigationController();
    navigation->pushViewController(next, true);  // it slides for 0.35 s
    advance(0.1);
    // The lines go to the feed directly because enter() would run the clock until the screen
    // rests, and the moment in the middle of the slide would be missed.
    for (const auto& line : {"snapshot mid.png", "back", "tap 出发"})
        feed->addLine(line);
    runUntilIdle();
    EXPECT_TRUE(std::filesystem::exists(dataRoot() / "mid.png")) << "the snapshot is taken as the screen moves";
    EXPECT_EQ(navigation->topViewController(), next) << "back waits for the slide to end";
    // Now 0.36 s after the push, just past the 0.35 s of its slide. "back" runs and starts a slide
    // of its own, which holds up the tap for another 0.35 s.
    advance(0.26);
    EXPECT_EQ(navigation->topViewController(), screen) << "then goes back";
    EXPECT_EQ(screen->taps, 0) << "and the tap waits for the slide back";
    advance(0.35);
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(ShellTest, WaitForATextEndsWhenItShowsOrFailsAtItsDeadline)
{
    // The first tap starts the 3 s until the label comes, the wait gives it up to 10 s, and the
    // second tap shows by its count when the wait has ended.
    enter({"tap 出发", "wait 10 for 到了", "tap go"});
    // At 2.9 s the label is not there yet, so the count still stands at the first tap. At 3.2 s
    // the wait must have ended, long before its limit.
    advance(2.9);
    EXPECT_EQ(screen->taps, 1);
    advance(0.3);  // the label came at 3 s
    EXPECT_EQ(screen->taps, 2);

    feed = feedWith(CommandFeed::OnFailure::Stop, "walk.txt");
    enter({"wait 1.5 for 回家", "tap go"});
    // The checks stand on either side of the limit of 1.5 s, at 1.4 s and at 1.6 s. The tap behind
    // the failed wait never runs, so the count stays at 2.
    advance(1.4);
    EXPECT_FALSE(status);
    advance(0.2);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.str(), "walk.txt:1: wait: \"回家\" did not show within 1.5 s\n");
    EXPECT_EQ(screen->taps, 2);
}

TEST_F(ShellTest, WaitForPicturesEndsWhenNoneIsOnItsWayOrFailsAtItsDeadline)
{
    // This fetcher keeps a picture on its way until the test delivers it, so the test decides when
    // loading ends and no network is involved.
    const auto fetcher = std::make_shared<PendingFetcher>();
    ui::WebImage::shared().setFetcher(fetcher);
    enter({"wait 1 for pictures", "tap 出发"});
    // Checked without advancing the clock: with no picture loading, the wait has to end at once
    // and not sit out its second.
    EXPECT_EQ(screen->taps, 1);  // nothing was on its way

    // No view asks for this picture. The load by itself is enough to keep the wait going.
    ui::WebImage::shared().load("https://img.example/cover.jpg", nullptr);
    enter({"wait 10 for pictures", "tap 出发"});
    advance(2);
    EXPECT_EQ(screen->taps, 1);
    fetcher->deliver("https://img.example/cover.jpg");
    advance(0.3);
    EXPECT_EQ(screen->taps, 2);

    // Never delivered, so this wait must run into its limit of 1.5 s and, in a script, keep the
    // tap from running.
    ui::WebImage::shared().load("https://img.example/avatar.jpg", nullptr);
    feed = feedWith(CommandFeed::OnFailure::Stop, "walk.txt");
    enter({"wait 1.5 for pictures", "tap 出发"});
    advance(1.6);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.str(), "walk.txt:1: wait: the pictures did not arrive within 1.5 s\n");
    EXPECT_EQ(screen->taps, 2);
}

TEST_F(ShellTest, OpenAndHostShowWhatTheRegistriesMakeFromAFixture)
{
    // at() throws when the fixture has no "name". That is how opening this screen without a
    // fixture comes to the plain error "cannot open the screen" further down, in place of an
    // exception that ends the shell.
    shell->screens().add("PlaceViewController", [](const nlohmann::json& fixture) {
        auto place = std::make_shared<ui::ViewController>();
        place->setTitle(fixture.at("name").get<std::string>());
        return place;
    });
    // Unlike the screen above, this view has a default for a missing name, so it can be hosted
    // with no fixture and then shows "无名".
    shell->views().add("PlaceCell", [](const nlohmann::json& fixture) {
        auto label = std::make_shared<ui::Label>();
        label->setText(fixture.value("name", "无名"));
        label->setFrame({0, 0, 0, 44});
        return label;
    });
    enter({"help"});
    EXPECT_NE(out.str().find("\nscreens to open: PlaceViewController\nviews to host: PlaceCell\n"), std::string::npos) << out.str();
    writeFixture("place.json", R"({"name": "静安寺"})");
    writeFixture("broken.json", R"({"name": )");

    enter({"open PlaceViewController place.json"});
    EXPECT_EQ(ui::currentViewController()->title(), "静安寺");
    EXPECT_EQ(errors.str(), "");

    // "back" first leaves the opened place. The hosted view gets a screen of its own, titled with
    // the name it was registered under.
    enter({"back", "host PlaceCell", "outline"});
    EXPECT_EQ(ui::currentViewController()->title(), "PlaceCell");
    EXPECT_NE(out.str().find("- Label \"无名\""), std::string::npos) << out.str();

    const struct {
        std::string line;
        std::string error;
    } refused[] = {
        {"open PlaceViewController", "error: open: cannot open the screen \"PlaceViewController\""},  // no "name"
        {"open PlaceViewController broken.json", "error: open: the fixture \"" + (dataRoot() / "broken.json").string() + "\" is not JSON"},
        {"host PlaceCell missing.json", "error: host: cannot read the fixture \"" + (dataRoot() / "missing.json").string() + "\""},
        {"host Nothing", "error: host: cannot make the view \"Nothing\""},
    };
    for (const auto& bad : refused) {
        errors.str("");
        enter({bad.line});
        EXPECT_EQ(errors.str(), bad.error + "\n") << bad.line;
    }
    // None of the refused commands may have changed the screen: the hosted view is still on top.
    EXPECT_EQ(ui::currentViewController()->title(), "PlaceCell");
}

TEST_F(ShellTest, DefaultSetKeepsJsonValuesTypedAndAnythingElseAsText)
{
    // The value is the whole rest of the line, so the space in the last one is kept. 12 is JSON
    // for a number and "12" in quotes is JSON for a text, and both keep their kind; the last value
    // is no JSON at all and is stored as it was typed.
    enter({"default set flag true", "default set count 12", "default set quoted \"12\"", "default set words 你好 世界"});
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults.objectForKey("flag"), nlohmann::json(true));
    EXPECT_EQ(defaults.objectForKey("count"), nlohmann::json(12));
    EXPECT_EQ(defaults.objectForKey("quoted"), nlohmann::json("12"));
    EXPECT_EQ(defaults.objectForKey("words"), nlohmann::json("你好 世界"));
}

TEST_F(ShellTest, PagePlaysTheScriptOfTheWebPageOnScreen)
{
    // The token set here has to come back in what the page hears after the payment.
    MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
    auto event = std::make_shared<HomePageKvrEvent>();
    event->h5_link_url = "https://events.kestrova.example/event/31";
    auto page = std::make_shared<KvrEventDetailViewController>(event);
    screen->navigationController()->pushViewController(page, false);
    runUntilIdle();
    // Listening comes first, because the page hears just the callbacks it listens for. The same
    // call is answered when the page itself makes it and gets "no answer" from a frame with
    // another address. The final "nothing" shows that no callback has come before the payment. The
    // answer lists its keys in sorted order, whatever order the call had.
    enter({"page listen payInKvrCallback", R"(page call payForJSInKvr {"play_order_id": "1", "pay_type": "7"})",
           R"(page call payForJSInKvr {"play_order_id": "1", "pay_type": "3"} frame https://ads.example/x)", "page heard"});
    EXPECT_EQ(out.str(), "answer: {\"pay_type\":\"7\",\"play_order_id\":\"1\"}\nno answer\nnothing\n");
    EXPECT_EQ(errorLines(), 0);
    // The app's side of the payment: it sends the callback, which waits in the page until "page
    // heard" asks for it.
    page->paySuccess("3");
    out.str("");
    // One good line and four bad ones: a call without a handler, data that breaks off, a handler
    // the app does not have, and an unknown word. The errors must come in that order.
    enter({"page heard", "page call", "page call payForJSInKvr {", "page call deleteAll {}", "page fly"});
    EXPECT_EQ(out.str(), "payInKvrCallback {\"pay_type\":\"3\",\"token\":\"" + std::string(kSignedInUserToken) + "\"}\n");
    EXPECT_EQ(errors.str(), "error: usage: page call <handler> <json> [frame <url>]\n"
                            "error: page: the data is not JSON\n"
                            "error: page: the app has no handler \"deleteAll\"\n"
                            "error: usage: page listen <handler> | page call <handler> <json> [frame <url>] | page heard\n");
}

TEST_F(ShellTest, DeliversTheOtherSidesEvents)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    ui::Application::shared().setDelegate(delegate);
    svc::push::PushClient::shared().setDelegate(delegate);
    enter({R"(push {"aps": {"alert": "新订单"}, "type": "3"})", R"(push message {"extras": {"type": 101}})",
           "url kestrova://?page_type=app_start"});
    // An assertion that ends the test here, since the next check reads the first element and an
    // empty list has none.
    ASSERT_EQ(delegate->notifications.size(), 1u);
    EXPECT_EQ(delegate->notifications[0]["type"], "3");
    ASSERT_EQ(delegate->messages.size(), 1u);
    EXPECT_EQ(delegate->messages[0]["extras"]["type"], 101);
    EXPECT_EQ(delegate->urls, std::vector<std::string>{"kestrova://?page_type=app_start"});
    // The link alone is reported: pushes that the delegate takes leave no text.
    EXPECT_EQ(out.str(), "opened\n");
    out.str("");
    // With a reason set, the push is still delivered to the delegate, and its reason is printed on
    // the output, not among the errors. Both the plain and the opened form must tell it.
    delegate->dropReason = "a reservation warning opens nothing";
    enter({R"(push {"type": "reserve_warning"})", R"(push opened {"type": "reserve_warning"})"});
    EXPECT_EQ(out.str(), "ignored: a reservation warning opens nothing\nignored: a reservation warning opens nothing\n");

    // The wallet's answer comes back to the app as a link. This handler hands such links to the
    // wallet client, which finds the waiting order and calls its block; TearDown removes the
    // handler.
    svc::OpenUrlPath::install([](const std::string& url) {
        svc::pay::WalletAppClient::defaultService().processOrderWithPaymentResult(url, nullptr);
    });
    std::optional<nlohmann::json> paid;
    // The order has to be waiting before the command runs, as "pay wallet" without one is refused.
    svc::pay::WalletAppClient::defaultService().payOrder("order=1", "kestrova", [&paid](const nlohmann::json& result) { paid = result; });
    enter({"pay wallet success"});
    ASSERT_TRUE(paid);
    EXPECT_EQ((*paid)["resultStatus"], "9000");

    struct Listener : svc::im::ChatManagerDelegate {
        std::vector<std::string> texts;
        void onRecvMessages(const std::vector<svc::im::MessagePtr>& messages) override
        {
            for (const auto& message : messages)
                texts.push_back(message->from + ": " + message->text);
        }
    };
    // Kept in a local variable so that the listener is there for as long as messages may come.
    auto listener = std::make_shared<Listener>();
    auto& chat = svc::im::ChatClient::sharedClient();
    chat.chatManager().addDelegate(listener);
    // Without a login the same command prints that it is ignored and delivers nothing. The text
    // after the account is one message, its inner space included.
    chat.loginManager().login("me", "token", nullptr);
    enter({"im text 0123abcd 今晚开黑 吗"});
    EXPECT_EQ(listener->texts, std::vector<std::string>{"0123abcd: 今晚开黑 吗"});
    EXPECT_EQ(errors.str(), "");
}

} // namespace
} // namespace kvr::test
