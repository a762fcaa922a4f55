// A group's member list on the fake transport and the virtual clock: the owner-first order, who may
// swipe which row, the row texts and icon strip, opening a profile, and removing a member with its
// three answers, the record included.
#include "ViewControllers/GroupManagementViewController/GroupManagementViewController.h"

#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "AliasManagerMethod.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "ViewControllers/GroupManagementViewController/GroupManagementTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds members and groups in memory, opens the list in a navigation stack, and acts on it
// through the UI driver as a user would. Member ids and nicknames derive from the user token, so a
// test can name a row by a single letter and still tell the ids apart in a request. Order is
// checked on the controller's data source, looks on the cells, and removal on the request, the
// table and the group record together. Replies are scripted before the action that triggers them,
// and delayed ones arrive when the test advances the clock.
std::shared_ptr<UserInGroup> groupMember(const std::string& token, const std::string& role = "0")
{
    auto member = std::make_shared<UserInGroup>();
    member->user_token = token;
    member->nickname = "nick-" + token;
    member->role = role;
    member->group_member_id = "gm-" + token;
    return member;
}

// The default relation "1" is the one that allows removals, so the removal test needs no extra
// set-up. The members are shared pointers, so the group and the test refer to the same objects.
std::shared_ptr<GroupDetail> groupWith(const std::vector<std::shared_ptr<UserInGroup>>& members, const std::string& relation = "1")
{
    auto group = std::make_shared<GroupDetail>();
    group->id = "61";
    group->user_group_relation = relation;
    group->members = members;
    return group;
}

// Reads the data source and not the table, so it also works on a controller that was never put on
// screen. A member without a token shows up as an empty string instead of being dropped.
std::vector<std::string> rowTokens(const GroupManagementViewController& screen)
{
    std::vector<std::string> tokens;
    for (const auto& row : screen.dataSource())
        tokens.push_back(row.userInGroup->user_token.value_or(""));
    return tokens;
}

// Holds the window, navigation stack and list of the latest open() call, together with the fake
// transport and the driver that the tests act through.
class GroupManagementViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
        // Profile requests fail by default, so the test that opens a profile needs no profile
        // data.
        transport->reply("GetUserProfile", FakeTransport::failure());
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, so the screens leave while its
        // set-up still stands.
        window.reset();
        AppTest::TearDown();
    }

    // Pushes the list over a plain root screen and lets the layout settle, so rows can be read at
    // once. Another call replaces the screen, stack and window, so a reference returned earlier
    // must not be used afterwards.
    GroupManagementViewController& open(std::shared_ptr<GroupDetail> group)
    {
        screen = std::make_shared<GroupManagementViewController>(std::move(group));
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(screen, false);
        driver.settle();
        return *screen;
    }

    // Needs open() to have run. The cast is to a reference, so a row of another cell type throws
    // instead of giving a null pointer.
    GroupManagementTableViewCell& row(long index)
    {
        return dynamic_cast<GroupManagementTableViewCell&>(*screen->tableView()->cellForRow({0, index}));
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<GroupManagementViewController> screen;
    ui::Driver driver;
};

TEST_F(GroupManagementViewControllerTest, OwnersMoveToTheFrontAndOnlyTheOwnerSwipesOtherRows)
{
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<UserInGroup>> members;
        std::vector<std::string> order;
    };
    // Each owner met is moved to the front while the others keep their order. With o1, a, o2 the
    // list first leads with o1, then o2 goes ahead of it, giving o2, o1, a.
    const Case cases[] = {
        {"none", {}, {}},
        {"one owner", {groupMember("a"), groupMember("o", "1"), groupMember("b")}, {"o", "a", "b"}},
        {"two owners: the last met leads", {groupMember("o1", "1"), groupMember("a"), groupMember("o2", "1")}, {"o2", "o1", "a"}},
        {"no owner", {groupMember("a"), groupMember("b")}, {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller is never shown here, so the order must already stand after construction.
        EXPECT_EQ(rowTokens(GroupManagementViewController(groupWith(c.members))), c.order);
    }

    // The flags follow the sorted rows o, a, b and not the order passed in. Index 0 is therefore
    // the owner's own row, which cannot be swiped even under relation "1".
    const std::pair<std::string, std::vector<bool>> swipes[] = {{"1", {false, true, true}}, {"2", {false, false, false}}, {"0", {false, false, false}}};
    for (const auto& [relation, editable] : swipes) {
        SCOPED_TRACE(relation);
        auto& list = open(groupWith({groupMember("a"), groupMember("o", "1"), groupMember("b")}, relation));
        EXPECT_EQ(list.title(), "群组成员");
        std::vector<bool> shown;
        // A row counts as editable only if the swipe reveals a button with exactly the removal
        // title.
        for (long index = 0; index < 3; ++index)
            shown.push_back(driver.swipeToDelete(*list.tableView(), {0, index}) == localizedString("Remove from group"));
        EXPECT_EQ(shown, editable);
    }
}

TEST_F(GroupManagementViewControllerTest, RowsShowRemarkDistanceAgeAndGenderColour)
{
    // Remarks are stored under the signed-in user's token. The empty remark for "e" must fall back
    // to the nickname, as must "n" and "m", which have none.
    AliasManagerMethod::addAliasToAliasPlistFile(kSignedInUserToken, {{"r", "老王"}, {"e", ""}});
    struct Case {
        std::string token, distance, times, gender;
        std::string name, extra;
        const char* colour;
    };
    const auto invisible = localizedString("Invisible");
    // The extra line joins distance and time with a bar, and the invisible text stands in for
    // whichever is empty. When both are empty it appears once, not twice. Only gender "0" gets the
    // pink FF88A0; "1", "2" and an empty value share 009BDD.
    const Case cases[] = {
        {"r", "1234", "", "0", "老王", "1.2km|" + invisible, "FF88A0"},
        {"e", "", "3分钟前", "1", "nick-e", invisible + "|3分钟前", "009BDD"},
        {"n", "", "", "", "nick-n", invisible, "009BDD"},
        {"m", "800", "1小时前", "2", "nick-m", "0.8km|1小时前", "009BDD"},
    };
    std::vector<std::shared_ptr<UserInGroup>> members;
    for (const auto& c : cases) {
        auto member = groupMember(c.token);
        member->distance = c.distance;
        member->times = c.times;
        member->gender = c.gender;
        // 25 March falls in Aries, so with the age below, each row's label reads 白羊座 26.
        member->birthday = "1990-03-25";
        member->age = "26";
        members.push_back(member);
    }
    // None of these members is an owner, so the rows keep the order of the cases and can be
    // matched by index.
    open(groupWith(members));
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(c.token);
        auto& cell = row(static_cast<long>(index));
        EXPECT_EQ(cell.userNickNameLabel()->text(), c.name);
        EXPECT_EQ(cell.userExtraInfoLabel()->text(), c.extra);
        EXPECT_EQ(cell.ageLabel()->text(), "白羊座 26");
        EXPECT_EQ(cell.ageLabel()->textColor(), *hexcolor::colorWithHexString(c.colour));
    }
    EXPECT_EQ(screen->heightForRow(*screen->tableView(), {0, 0}), 86);
}

TEST_F(GroupManagementViewControllerTest, TheIconStripScrollsOnlyWhenItsIconsOutgrowTheRoom)
{
    ui::Screen::main().set({320, 568}, 2);
    const auto made = std::make_shared<GroupManagementTableViewCell>();
    auto& cell = *made;
    cell.setFrame({0, 0, 320, 86});
    // An icon takes 16 of width, so nine need 144 and still fit, while ten need 160 and do not.
    // The last case empties the same cell after ten icons, so both the old icons and the scrolling
    // must be undone.
    const std::pair<size_t, bool> cases[] = {{0, false}, {9, false}, {10, true}, {0, false}};
    for (const auto& [icons, scrolls] : cases) {
        SCOPED_TRACE(icons);
        auto member = groupMember("a");
        member->god_icons = std::vector<std::string>(icons, "https://img.test/icon");
        cell.configWithGroupManagementViewModel(GroupManagementViewModel(member));
        cell.layoutIfNeeded();
        const auto& strip = *cell.gameIconsScrollView();
        EXPECT_EQ(strip.subviews().size(), icons) << "a reused row keeps none of the icons before";
        EXPECT_EQ(strip.isScrollEnabled(), scrolls);
        EXPECT_FALSE(strip.isUserInteractionEnabled());
        // A second icon exists only from two upward. It starts at 16, being 14 wide with 2
        // between, and the content width uses the same step, so ten icons give 160.
        if (icons > 1) {
            EXPECT_EQ(strip.subviews()[1]->frame(), (ui::Rect{16, 1, 14, 14}));
            EXPECT_EQ(strip.contentSize().width, 16.0 * static_cast<double>(icons));
        }
    }
}

TEST_F(GroupManagementViewControllerTest, ATapOpensTheMembersProfile)
{
    auto& list = open(groupWith({groupMember("a"), groupMember("o", "1")}));
    // Row 1 is "a" although it was passed in first, because the owner moved up. The tap must look
    // up the sorted rows and not the group's own list.
    driver.selectRow(*list.tableView(), {0, 1});
    const auto* profile = dynamic_cast<UserProfileDetailViewController*>(navigation->topViewController().get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->userToken(), "a");
}

TEST_F(GroupManagementViewControllerTest, ARemovalLeavesTheListAndTheRecordOnlyWhenTheServerAgrees)
{
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        std::vector<std::string> rowsAfter;
        std::vector<std::string> hudAfter;
    };
    // A refusal shows the server's text and keeps the row. A request without an answer also keeps
    // the row, but leaves no message behind.
    const Case cases[] = {
        {"accepted", FakeTransport::envelope(nullptr), {"o", "b"}, {}},
        {"refused", FakeTransport::envelope(nullptr, "8001", "不能移除"), {"o", "a", "b"}, {"不能移除"}},
        {"no answer", FakeTransport::failure(), {"o", "a", "b"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The one-second delay leaves time to see the progress text and the request before the
        // answer arrives.
        transport->replyOnce("GetOutGroupMember", c.reply.after(1));
        // A fresh group for each case, since an accepted removal changes the record itself.
        const auto group = groupWith({groupMember("o", "1"), groupMember("a"), groupMember("b")});
        auto& list = open(group);
        driver.commitDelete(*list.tableView(), {0, 1});
        EXPECT_EQ(hudTexts(*list.view()), std::vector<std::string>{localizedString("Processing")});
        // The server is told the membership id, gm-a, and not the member's user token.
        EXPECT_EQ(transport->receivedFor("GetOutGroupMember").back().body["group_member_id"], "gm-a");
        advance(1);
        driver.settle();
        EXPECT_EQ(rowTokens(list), c.rowsAfter);
        // The table must drop its row together with the data source, or the two would disagree on
        // the count.
        EXPECT_EQ(list.tableView()->numberOfRows(0), static_cast<long>(c.rowsAfter.size()));
        EXPECT_EQ(hudTexts(*list.view()), c.hudAfter);
        advance(0.5);
        // The page's record is what the list is built from the next time it opens.
        EXPECT_THAT(rowTokens(GroupManagementViewController(group)), ElementsAreArray(c.rowsAfter));
    }
}

} // namespace
} // namespace kvr::test
