// The mention picker of a group chat: loading the members, the three outcomes of the request, a
// choice that reaches the chat's input once, and the chat that opens the picker only for groups.
#include "ViewControllers/GroupMemberViewController/GroupMemberViewController.h"

#include "app/Vender/CloudMessage/ChatSessionTest.h"

#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "ViewControllers/GroupMemberViewController/GroupMemberCell.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "support/FakeTransport.h"

#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/Renderer.h"

#include <gmock/gmock.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

namespace kvr::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs the mention picker in two settings: presented directly over a plain screen, and opened by a
// real group chat. In both, the choice travels as a notification that the fixture records, and in
// the second the chat also writes it into its input. Replies must be scripted before the picker is
// presented, because presenting runs the app until idle and the request goes out at once. Delayed
// answers, messages and the automatic close then wait for the test to advance the clock.
constexpr const char* kGroupToken = "g-8801";

// The avatar path derives from the token, so a test can tell whose picture a cell shows.
nlohmann::json member(const std::string& nickname, const std::string& token)
{
    return {{"nickname", nickname}, {"user_token", token}, {"avatar", "/upload/avatar/" + token + ".jpg"}, {"role", "0"}};
}

// Wraps any result in an accepted answer. Taking raw JSON lets a test send null or an incomplete
// group and still have the request count as a success.
FakeTransport::Reply groupWith(nlohmann::json result)
{
    return FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", std::move(result)}});
}

// The list is passed on unchecked, so a test can put text where the members belong. The group's
// id, 8801, differs from kGroupToken on purpose of telling the two apart in a request.
FakeTransport::Reply groupOfMembers(nlohmann::json members)
{
    return groupWith({{"id", "8801"}, {"name", "周末开黑"}, {"members", std::move(members)}});
}

// Owns the picker and the plain screen that presents it, and listens for choices throughout each
// test, so the chat tests built on it can count them too.
class GroupMemberViewControllerTest : public ChatSessionTest {
protected:
    void SetUp() override
    {
        ChatSessionTest::SetUp();
        transport = FakeTransport::install();
        // Any request a test has not scripted gets a refusal, so only the group request needs an
        // answer of its own.
        transport->replyToUnscripted(FakeTransport::json({{"code", "8001"}, {"msg", ""}}));
        chosenObserver = ns::NotificationCenter::defaultCenter().addObserver(
            ZazSessionViewController::kChooseAtMemberNotification, [this](const ns::Notification& notification) {
                // The pointer form of any_cast gives null on another type instead of throwing. A
                // wrong or null payload is then recorded as "?", while a member without a nickname
                // is recorded as an empty string.
                const auto* chosenMember = std::any_cast<std::shared_ptr<UserInGroup>>(&notification.object);
                chosen.push_back(chosenMember && *chosenMember ? (*chosenMember)->nickname.value_or("") : "?");
            });
    }

    void TearDown() override
    {
        // The observer goes first because its callback captures this fixture; then the screens go,
        // before the base is torn down.
        chosenObserver = {};
        picker.reset();
        host.reset();
        window.reset();
        ChatSessionTest::TearDown();
    }

    /// The picker of the group, presented over a plain screen, once its request has gone.
    GroupMemberViewController& present()
    {
        host = std::make_shared<ui::ViewController>();
        window = show(host);
        picker = std::make_shared<GroupMemberViewController>(kGroupToken);
        host->presentViewController(picker, false);
        runUntilIdle();
        return *picker;
    }

    // Needs present() to have run, since both the host and the picker are read.
    bool pickerShown() const { return host->presentedViewController() == picker.get(); }
    // The table object can exist before it is displayed, so it counts as shown only once it sits
    // in the picker's own view.
    bool tableShown() const { return picker->tableView()->superview() == picker->view().get(); }

    /// The names the table shows, top to bottom.
    std::vector<std::string> shownNames() const
    {
        std::vector<std::string> names;
        const auto& table = *picker->tableView();
        for (long row = 0; row < table.numberOfRows(0); ++row) {
            const auto cell = std::dynamic_pointer_cast<GroupMemberCell>(table.cellForRow({0, row}));
            // A cell of another type leaves a "?" in its place, so the row count and the order of
            // the others stay visible in a failure.
            names.push_back(cell ? cell->nameLabel()->text() : "?");
        }
        return names;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<GroupMemberViewController> picker;
    ns::ObserverToken chosenObserver;
    // One entry for each notification in order of arrival, so a choice posted twice would show.
    std::vector<std::string> chosen;
};

TEST_F(GroupMemberViewControllerTest, TheBarShowsTheTitleAndACancelButtonThatCloses)
{
    transport->reply("GetGroupDetail", groupOfMembers(nlohmann::json::array()));
    auto& screen = present();
    EXPECT_EQ(screen.preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
    EXPECT_EQ(screen.topView()->frame(), (ui::Rect{0, 0, 375, 64}));
    EXPECT_EQ(screen.titleLab()->text(), "选择提醒的人");
    // The bar is 64 high: the title leaves 20 free at the top and fills the remaining 44.
    EXPECT_EQ(screen.titleLab()->frame(), (ui::Rect{0, 20, 375, 44}));
    const auto cancel = screen.backBtn();
    EXPECT_EQ(cancel->title(ui::ControlState::Normal), "取消");
    EXPECT_EQ(cancel->title(ui::ControlState::Highlighted), "取消");
    EXPECT_EQ(cancel->frame().origin, (ui::Point{0, 20}));
    EXPECT_EQ(cancel->frame().height(), 40);
    EXPECT_GT(cancel->frame().width(), 20) << "as wide as its title and 20 more";

    EXPECT_TRUE(ui::Driver().tapText("取消"));
    runUntilIdle();
    EXPECT_FALSE(pickerShown());
    // Cancelling must not ask for the group again.
    EXPECT_EQ(transport->receivedFor("GetGroupDetail").size(), 1U);
}

TEST_F(GroupMemberViewControllerTest, TheMembersLoadUnderASpinnerAndListInTheServersOrder)
{
    // The delay keeps the answer back for a second, so the spinner and the absent table can be
    // checked first.
    transport->reply("GetGroupDetail", groupOfMembers({member("Ann", "u-1"), member("小雨", "u-2"), member("Bob", "u-3")}).after(1));
    auto& screen = present();
    const auto sent = transport->receivedFor("GetGroupDetail");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].body["token"], kUserToken);
    // The picker sends the token it was created with under group_id, not the id found in the
    // reply.
    EXPECT_EQ(sent[0].body["group_id"], kGroupToken);
    EXPECT_THAT(hudTexts(*screen.view()), ElementsAre(localizedString("Processing")));
    EXPECT_FALSE(tableShown());

    advance(1);
    runUntilIdle();
    EXPECT_THAT(hudTexts(*screen.view()), IsEmpty());
    ASSERT_TRUE(tableShown());
    // The table takes what the bar leaves, 667 − 64 = 603.
    EXPECT_EQ(screen.tableView()->frame(), (ui::Rect{0, 64, 375, 667 - 64}));
    EXPECT_THAT(shownNames(), ElementsAre("Ann", "小雨", "Bob"));
    EXPECT_EQ(screen.tableView()->rectForRow({0, 1}).height(), 44);
    const auto cell = std::dynamic_pointer_cast<GroupMemberCell>(screen.tableView()->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "member");
    EXPECT_EQ(cell->avatarImageView()->frame(), (ui::Rect{15, 5, 34, 34}));
    // The name starts 10 after the avatar: 15 + 34 + 10 = 59.
    EXPECT_EQ(cell->nameLabel()->frame(), (ui::Rect{59, 5, 375 - 70, 34}));
    EXPECT_EQ(cell->avatarImageView()->imageURL(), "/upload/avatar/u-1.jpg");
    // This checks that the picture can be written, not what it looks like.
    EXPECT_TRUE(ui::render(*screen.view(), dataRoot() / "group-member-picker.png"));
}

TEST_F(GroupMemberViewControllerTest, ARepliedGroupShowsARowForEachMemberObjectOnly)
{
    // An accepted answer without a usable list counts as an empty group and not as a failure. In
    // the last case the text, the number and the null are skipped, but an object without a
    // nickname keeps its row with an empty name, so five entries give two rows.
    const struct {
        const char* what;
        FakeTransport::Reply reply;
        std::vector<std::string> names;
    } cases[] = {
        {"an empty group", groupOfMembers(nlohmann::json::array()), {}},
        {"no members key", groupWith({{"id", "8801"}}), {}},
        {"members that are no list", groupOfMembers("Ann"), {}},
        {"no result", groupWith(nullptr), {}},
        {"stray members and one without a nickname",
         groupOfMembers({"stray", 7, nullptr, {{"user_token", "u-9"}}, member("Ann", "u-1")}), {"", "Ann"}},
    };
    for (const auto& [what, reply, names] : cases) {
        SCOPED_TRACE(what);
        // The reply serves one request, so each round uses up its own.
        transport->replyOnce("GetGroupDetail", reply);
        present();
        ASSERT_TRUE(tableShown());
        EXPECT_EQ(shownNames(), names);
        // The picker is closed before the next round, where present() replaces it and its host.
        picker->closeMe();
        runUntilIdle();
    }
}

TEST_F(GroupMemberViewControllerTest, ChoosingAMemberPostsItOnceAndCloses)
{
    transport->reply("GetGroupDetail", groupOfMembers({member("Ann", "u-1"), member("小雨", "u-2")}));
    auto& screen = present();
    ui::Driver().selectRow(*screen.tableView(), {0, 1});
    runUntilIdle();
    EXPECT_THAT(chosen, ElementsAre("小雨"));
    // The fixture still owns the picker after it closes, so its table can be read here. The row
    // must not stay selected.
    EXPECT_FALSE(screen.tableView()->indexPathForSelectedRow().has_value());
    EXPECT_FALSE(pickerShown());
}

TEST_F(GroupMemberViewControllerTest, ARefusalShowsTheServersMessageAndKeepsTheBarAlone)
{
    transport->reply("GetGroupDetail", FakeTransport::json({{"code", "8082"}, {"msg", "群组已解散"}}));
    auto& screen = present();
    EXPECT_THAT(hudTexts(*screen.view()), ElementsAre("群组已解散"));
    EXPECT_FALSE(tableShown());
    // Half a second clears the message but not the picker, which has no members to offer and waits
    // for the user.
    advance(0.5);
    runUntilIdle();
    EXPECT_THAT(hudTexts(*screen.view()), IsEmpty());
    EXPECT_TRUE(pickerShown()) << "open until cancelled";
}

TEST_F(GroupMemberViewControllerTest, ARequestWithoutAnswerLogsItsStatusSaysSoAndClosesTwoSecondsLater)
{
    std::ostringstream logged;
    // The logger is shared and the sink writes to a local stream, so the sink must come off again
    // before the stream goes out of scope. It is removed straight after the request, as the last
    // one added.
    ns::Log::logger().sinks().push_back(std::make_shared<spdlog::sinks::ostream_sink_mt>(logged));
    // The body carries the success code, yet the HTTP status 502 must win and make this a failure.
    transport->reply("GetGroupDetail", FakeTransport::json({{"code", "8000"}}, 502));
    auto& screen = present();
    ns::Log::logger().sinks().pop_back();
    EXPECT_THAT(logged.str(), testing::HasSubstr("HTTP status 502"));
    EXPECT_THAT(logged.str(), testing::HasSubstr("[error]"));
    EXPECT_THAT(hudTexts(*screen.view()), ElementsAre("获取群成员失败,自动返回上层"));
    EXPECT_FALSE(tableShown());
    // Just short of two seconds the picker is still open; the further 0.1 brings the clock to two
    // and closes it.
    advance(1.9);
    runUntilIdle();
    EXPECT_TRUE(pickerShown());
    advance(0.1);
    runUntilIdle();
    EXPECT_FALSE(pickerShown());
}

/// The app's chat of a group, in a navigation stack, with the group's members on the server.
class GroupChatMentionTest : public GroupMemberViewControllerTest {
protected:
    void TearDown() override
    {
        // The navigation stack is released before the chat it shows, and the base then drops the
        // transport's observer and screens.
        navigation.reset();
        chat.reset();
        GroupMemberViewControllerTest::TearDown();
    }

    // The name and token are set before the chat goes on screen. The token is what the picker
    // later sends as the group, while the session type decides whether a picker opens at all.
    MessageViewController& openChat(const svc::im::Session& session, const std::string& token)
    {
        chat = std::make_shared<MessageViewController>(session);
        chat->chatName = "周末开黑";
        chat->chatToken = token;
        pushOnScreen(chat);
        return *chat;
    }

    // Gives null both when nothing is presented and when the presented screen is not a picker, so
    // a test can use it for either check.
    std::shared_ptr<GroupMemberViewController> shownPicker() const
    {
        return std::dynamic_pointer_cast<GroupMemberViewController>(
            navigation->presentedViewController() ? navigation->presentedViewController()->shared_from_this() : nullptr);
    }

    /// Opens the picker from the chat and chooses the member in `row`.
    void mention(long row)
    {
        chat->chooseGroupMember();
        runUntilIdle();
        const auto shown = shownPicker();
        // A fatal assertion in a helper leaves only the helper, so after a failure here the
        // calling test still runs on to its own checks.
        ASSERT_NE(shown, nullptr);
        ui::Driver().selectRow(*shown->tableView(), {0, row});
        runUntilIdle();
    }

    std::string input() const { return chat->sessionInputView()->toolBar()->inputTextView()->text(); }

    std::shared_ptr<MessageViewController> chat;
};

TEST_F(GroupChatMentionTest, AChosenMemberStandsOnceAtTheFrontOfTheInput)
{
    // The names are picked to collide: "Ann" is the start of "Ann Lee", and "@x" already begins
    // with the mention sign.
    transport->reply("GetGroupDetail", groupOfMembers({member("Ann", "u-1"), member("Ann Lee", "u-2"), member("@x", "u-3")}));
    auto& screen = openChat({"8801", svc::im::SessionType::Team}, kGroupToken);
    screen.sessionInputView()->toolBar()->inputTextView()->setText("  hello ");

    mention(0);
    EXPECT_EQ(transport->receivedFor("GetGroupDetail").back().body["group_id"], kGroupToken);
    // The old text loses its blanks at both ends, and the mention goes in front followed by two
    // blanks: "  hello " becomes "@Ann  hello".
    EXPECT_EQ(input(), "@Ann  hello");
    mention(0);
    EXPECT_EQ(input(), "@Ann  hello") << "a second choice of the same member changes nothing";
    // The picker posts both choices; it is the chat that leaves a repeated mention out of the
    // input.
    EXPECT_THAT(chosen, ElementsAre("Ann", "Ann"));
    EXPECT_EQ(shownPicker(), nullptr);

    // The "@Ann" already in the input must not pass for "@Ann Lee", so the longer name is still
    // added, ahead of the earlier mention.
    mention(1);
    EXPECT_EQ(input(), "@Ann Lee  @Ann  hello") << "a name with a blank is one mention";
    mention(2);
    // The sign is added even to a name that starts with one, hence the double @.
    EXPECT_EQ(input(), "@@x  @Ann Lee  @Ann  hello");
}

TEST_F(GroupChatMentionTest, APersonChatOpensNoPicker)
{
    // In a chat with one person the call must stop before it presents anything or asks the server
    // for a group.
    openChat(kPeerSession, kPeer);
    chat->chooseGroupMember();
    runUntilIdle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_THAT(transport->receivedFor("GetGroupDetail"), IsEmpty());
}

} // namespace
} // namespace kvr::test
