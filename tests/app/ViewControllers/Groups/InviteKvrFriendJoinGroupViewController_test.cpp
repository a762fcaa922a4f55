// The friend picker of a group invitation: what the archives start it with, the sections and index,
// the ticks of members and chosen friends in both lists, the search, and the invitation.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include "AliasManagerMethod.h"
#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"
#include "ViewControllers/InviteKvrFriendJoinGroupViewController/InviteKvrFriendJoinGroupViewController.h"

#include "foundation/KeyedArchiver.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kvr::test {
namespace {

// Tests the friend picker of a group invitation from loading to submitting. Rows come from the
// archives or, where no friends list can be read, from a GetFavoritesList request, and a tap in
// the search results changes the same choice that the main table shows. open() pushes a picker for
// group "301" and keeps it in `picker`, which the other helpers read, so it has to come first,
// with replies queued and aliases written before it. The archives outlast a picker, so popping one
// and opening another shows what was kept.
class InviteKvrFriendJoinGroupTest : public ContactsTest {
protected:
    // The count stays "9" however many users are listed, so the rows must follow the list and not
    // this number.
    static FakeTransport::Reply follows(const std::vector<nlohmann::json>& users) { return succeeded({{"count", "9"}, {"favorites_list", nlohmann::json(users)}}); }
    /// Group "301" with the member "m-1".
    static std::shared_ptr<GroupDetail> group()
    {
        auto detail = std::make_shared<GroupDetail>();
        detail->id = "301";
        auto member = std::make_shared<UserInGroup>();
        member->user_token = "m-1";
        detail->members.push_back(member);
        return detail;
    }
    std::shared_ptr<InviteKvrFriendJoinGroupViewController> open()
    {
        picker = push(std::make_shared<InviteKvrFriendJoinGroupViewController>(group()));
        return picker;
    }
    // A row without a name gives an empty string, so it still takes its place in the compared
    // order.
    static std::vector<std::string> names(const std::vector<ContactRow>& rows)
    {
        std::vector<std::string> found;
        for (const auto& row : rows)
            found.push_back(row->nickNameText.value_or(""));
        return found;
    }
    // Writes each section as its title, a colon and every name followed by a comma. A nameless row
    // leaves a bare comma, so "#:,9lives," means an empty name and then 9lives.
    std::vector<std::string> shownTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& section : picker->dataSource())
        {
            std::string line = section.title + ":";
            for (const auto& name : names(section.data))
                line += name + ",";
            titles.push_back(line);
        }
        return titles;
    }
    // A path without a cell counts as not ticked.
    bool ticked(ui::TableView& table, ui::IndexPath path) const
    {
        const auto cell = table.cellForRow(path);
        return cell && cell->isSelected();
    }
    // No button is pressed here: the results follow the text as it is typed. The field is cleared
    // first so that each search stands alone.
    void search(const std::string& text)
    {
        driver.clearText(*picker->searchBar()->searchField());
        driver.type(*picker->searchBar()->searchField(), text);
        driver.settle();
    }
    ui::TableView& results() const { return *picker->searchController()->searchResultsTableView(); }

    std::shared_ptr<InviteKvrFriendJoinGroupViewController> picker;
};

TEST_F(InviteKvrFriendJoinGroupTest, WithoutAFriendsFileTheFollowsLoadInSectionsAndAreArchived)
{
    // The alias must be on file before the load builds the rows: u-r arrives as 阿布 but is shown,
    // sorted and archived as Zed.
    AliasManagerMethod::addAliasToAliasPlistFile(kViewer, {{"u-r", "Zed"}});
    transport->reply("GetFavoritesList",
                     follows({listedUser("u-1", "张三"), listedUser("u-2", "alice"), listedUser("u-3", "Émile"), listedUser("u-4", "9lives"),
                              listedUser("u-5", ""), listedUser("u-6", "😀"), listedUser("u-r", "阿布"),
                              listedUser("u-s", "Momo", {{"is_star_friend", "1"}}), listedUser("u-t", "bea", {{"is_star_friend", "1"}})}));
    open();
    const auto sent = transport->receivedFor("GetFavoritesList");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["token"], kViewer);
    EXPECT_EQ(sent[0].body["pageno"], "0");
    EXPECT_EQ(sent[0].body["pagesize"], "1000");

    // Sections go by the first letter of the shown name: É counts as E, and 张三 stands under Z by
    // its Latin reading. The empty name, the digit and the emoji share "#", and the two starred
    // friends are in none of these sections.
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"A:alice,", "E:Émile,", "Z:Zed,张三,", "#:,9lives,😀,"}));
    // The server sent Momo before bea, so the starred list is sorted too, and without regard to
    // case; plain byte order would put the capital M first.
    EXPECT_EQ(names(picker->collectStarFriendSource()), (std::vector<std::string>{"bea", "Momo"}));
    EXPECT_EQ(picker->tableView()->sectionIndexTitles(), (std::vector<std::string>{"★", "A", "E", "Z", "#"}));
    EXPECT_TRUE(driver.findText("★ 标星好友"));
    // The source for the search takes in the starred friends as well and starts with them.
    EXPECT_EQ(names(picker->filterDataSource()).front(), "bea");
    EXPECT_FALSE(picker->tableView()->refreshHeader()->isRefreshing());

    const auto archived = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<ContactRow>>(InviteKvrFriendJoinGroupViewController::friendsArchivePath());
    ASSERT_TRUE(archived);
    // The friends file keeps the seven unstarred rows as the server listed them, not by section.
    // The starred ones go to a file of their own, at the path the contacts screen names.
    EXPECT_EQ(names(*archived), (std::vector<std::string>{"张三", "alice", "Émile", "9lives", "", "😀", "Zed"})) << "server order";
    const auto starred = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<ContactRow>>(ContactNewViewController::starredArchivePath());
    ASSERT_TRUE(starred);
    EXPECT_EQ(names(*starred), (std::vector<std::string>{"bea", "Momo"}));
}

TEST_F(InviteKvrFriendJoinGroupTest, TheArchivesOpenThePickerOnTheNextTurnAndALoadOnlyWhereNoFriendsListIsKept)
{
    transport->reply("GetFavoritesList", follows({listedUser("u-1", "Bob"), listedUser("u-s", "Momo", {{"is_star_friend", "1"}})}));
    // This first visit has no files yet, so it loads and archives both lists for the rounds below.
    open();
    popTop();
    // From here on a request would be refused, so the rows seen in the loop can come only from the
    // files.
    transport->reply("GetFavoritesList", refused("稍后再试"));

    // Kept lists, the empty one included: nothing is asked.
    for (const bool emptyFriends : {false, true}) {
        if (emptyFriends)
            ns::KeyedArchiver::archiveRootObject(std::vector<ContactRow>{}, InviteKvrFriendJoinGroupViewController::friendsArchivePath());
        const auto before = transport->receivedFor("GetFavoritesList").size();
        // Pushed by hand and not through open(), to look at the screen before the driver settles
        // and the archives are read.
        auto screen = std::make_shared<InviteKvrFriendJoinGroupViewController>(group());
        navigation->pushViewController(screen, false);
        screen->view();
        EXPECT_TRUE(screen->contactsSource().empty()) << "the empty screen shows first";
        driver.settle();
        EXPECT_EQ(names(screen->contactsSource()), emptyFriends ? std::vector<std::string>{} : std::vector<std::string>{"Bob"});
        EXPECT_EQ(names(screen->collectStarFriendSource()), std::vector<std::string>{"Momo"});
        EXPECT_EQ(transport->receivedFor("GetFavoritesList").size(), before);
        popTop();
    }

    // A file of another kind counts as none: the follows are asked for, and a refusal keeps the lists.
    std::ofstream(InviteKvrFriendJoinGroupViewController::friendsArchivePath()) << R"({"root": "not rows"})";
    open();
    // The two requests are the load at the top of the test and this one; the rounds between them
    // added none.
    EXPECT_EQ(transport->receivedFor("GetFavoritesList").size(), 2u);
    EXPECT_EQ(hudTexts(*picker->view()), std::vector<std::string>{"稍后再试"});
    // The starred file can still be read, so Momo stays although the friends list was refused.
    EXPECT_EQ(names(picker->collectStarFriendSource()), std::vector<std::string>{"Momo"});
    EXPECT_FALSE(picker->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(InviteKvrFriendJoinGroupTest, RepliesWithoutAListOrWithBadUsersGiveWhatTheyCan)
{
    // The replies have no list at all, a string where the list should be, and a list in which 7
    // and "x" are skipped and only Bob is kept.
    const std::pair<nlohmann::json, std::vector<std::string>> cases[] = {
        {{{"count", "0"}}, {}},
        {{{"favorites_list", "none"}}, {}},
        {{{"favorites_list", {7, "x", listedUser("u-1", "Bob")}}}, {"Bob"}},
    };
    for (const auto& [result, expected] : cases) {
        transport->replyOnce("GetFavoritesList", succeeded(result));
        open();
        EXPECT_EQ(names(picker->contactsSource()), expected) << result.dump();
        EXPECT_TRUE(picker->collectStarFriendSource().empty());
        popTop();
        // A friends list kept by this round, even an empty one, would stop the next open() from
        // asking and leave its reply unused.
        std::filesystem::remove(InviteKvrFriendJoinGroupViewController::friendsArchivePath());
    }
}

TEST_F(InviteKvrFriendJoinGroupTest, MembersStayTickedAndChosenFriendsKeepTheirOrder)
{
    nlohmann::json tokenless = listedUser("", "Nobody");
    // The key is removed altogether, which is a different case from a user with an empty token.
    tokenless.erase("user_token");
    transport->reply("GetFavoritesList", follows({listedUser("m-1", "Amy"), listedUser("u-1", "Bob"), listedUser("u-2", "Cat"), tokenless}));
    open();
    auto& table = *picker->tableView();
    EXPECT_TRUE(table.isEditing());
    ASSERT_EQ(shownTitles(), (std::vector<std::string>{"A:Amy,", "B:Bob,", "C:Cat,", "N:Nobody,"}));
    EXPECT_TRUE(ticked(table, {0, 0})) << "a member shows ticked";
    EXPECT_TRUE(table.cellForRow({0, 0})->showsSelectionTick());

    // The tick is checked after each tap, because a row that toggled would lose it on the first
    // and regain it on the second.
    for (int tap = 0; tap < 2; ++tap) {
        driver.selectRow(table, {0, 0});
        EXPECT_TRUE(ticked(table, {0, 0}));
    }
    driver.selectRow(table, {3, 0});
    EXPECT_FALSE(ticked(table, {3, 0})) << "a user without a token is never chosen";
    // The taps are Cat, Bob, Cat, Cat, so the choice goes from u-2 to u-2, u-1, then to u-1 alone,
    // then to u-1, u-2. A friend chosen again goes to the end and does not get the old place back.
    for (const ui::IndexPath path : {ui::IndexPath{2, 0}, ui::IndexPath{1, 0}, ui::IndexPath{2, 0}, ui::IndexPath{2, 0}})
        driver.selectRow(table, path);
    EXPECT_EQ(picker->selectedUserTokens(), (std::vector<std::string>{"u-1", "u-2"}));
    EXPECT_TRUE(ticked(table, {1, 0}));
    EXPECT_TRUE(ticked(table, {2, 0}));

    // A tick in the results shows in the main list.
    search("bo");
    // Searching "bo" puts Bob first in the results. He is already chosen, so this tap takes u-1
    // out and leaves u-2.
    driver.selectRow(results(), {0, 0});
    EXPECT_EQ(picker->selectedUserTokens(), std::vector<std::string>{"u-2"});
    EXPECT_FALSE(ticked(table, {1, 0}));
    // Amy is a member, so she is ticked in the results too. Tapping her there neither clears the
    // tick nor adds her token to the chosen ones.
    search("am");
    EXPECT_TRUE(ticked(results(), {0, 0}));
    driver.selectRow(results(), {0, 0});
    EXPECT_TRUE(ticked(results(), {0, 0}));
    EXPECT_EQ(picker->selectedUserTokens(), std::vector<std::string>{"u-2"});
}

TEST_F(InviteKvrFriendJoinGroupTest, TheSearchFindsShownNamesAsPlainText)
{
    AliasManagerMethod::addAliasToAliasPlistFile(kViewer, {{"u-r", "老同学小王"}});
    transport->reply("GetFavoritesList", follows({listedUser("u-1", "Émile"), listedUser("u-2", "100%"), listedUser("u-3", "a*b"),
                                                  listedUser("u-4", "aXb"), listedUser("u-r", "Wang", {{"is_star_friend", "1"}})}));
    open();
    // Matches may start inside a name and ignore case and accents. The marks %, * are plain
    // characters, so "a*" finds a*b but not aXb. "wang" finds nobody because the alias replaces
    // that name, and an empty text finds nothing.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"同学", {"老同学小王"}}, {"emile", {"Émile"}}, {"%", {"100%"}}, {"*", {"a*b"}}, {"a*", {"a*b"}}, {"wang", {}}, {"", {}}};
    for (const auto& [text, expected] : cases) {
        search(text);
        EXPECT_EQ(names(picker->filterData()), expected) << text;
    }
    EXPECT_TRUE(results().sectionIndexTitles().empty());
}

TEST_F(InviteKvrFriendJoinGroupTest, SubmittingSendsTheChosenInOrderAndPopsOnlyOnSuccess)
{
    transport->reply("GetFavoritesList", follows({listedUser("m-1", "Amy"), listedUser("u-1", "Bob"), listedUser("u-2", "Cat")}));
    open();
    picker->addButtonAction();
    EXPECT_EQ(hudTexts(*picker->view()), std::vector<std::string>{"请先选择好友"});
    EXPECT_TRUE(transport->receivedFor("InviteFriendJoinGroup").empty());
    // Lets the prompt go, so that the checks below see only the messages of their own round.
    advance(1);

    // Chosen against the order of the list, Cat before Bob, so that the order sent later can only
    // be the order of the taps.
    driver.selectRow(*picker->tableView(), {2, 0});
    driver.selectRow(*picker->tableView(), {1, 0});
    // A null message means that nothing may be shown once the request has failed.
    const std::pair<FakeTransport::Reply, const char*> failures[] = {{refused("已在群中"), "已在群中"}, {FakeTransport::failure(), nullptr}};
    for (const auto& [reply, message] : failures) {
        transport->replyOnce("InviteFriendJoinGroup", reply);
        picker->addButtonAction();
        // Read before the driver settles, while the request is still out, so the busy message is
        // the one on show.
        EXPECT_EQ(hudTexts(*picker->view()), std::vector<std::string>{"处理中..."});
        driver.settle();
        EXPECT_EQ(hudTexts(*picker->view()), message ? std::vector<std::string>{message} : std::vector<std::string>{});
        advance(1);
        EXPECT_EQ(navigation->topViewController(), picker);
        // The choice survives a failed attempt, so the user can submit again without ticking
        // anyone anew.
        EXPECT_EQ(picker->selectedUserTokens(), (std::vector<std::string>{"u-2", "u-1"}));
    }

    transport->replyOnce("InviteFriendJoinGroup", succeeded(""));
    picker->addButtonAction();
    driver.settle();
    // The two failed attempts were sent as well, so the successful one is the last. Its tokens
    // travel as a JSON array, in the order they were chosen.
    const auto sent = transport->receivedFor("InviteFriendJoinGroup").back();
    EXPECT_EQ(sent.body["token"], kViewer);
    EXPECT_EQ(sent.body["group_id"], "301");
    EXPECT_EQ(sent.body["friend_tokens"], nlohmann::json::parse(R"(["u-2", "u-1"])"));
    EXPECT_EQ(hudTexts(*picker->view()), std::vector<std::string>{"邀请成功"});
    // The success message is shown on the picker itself, and the pop follows only after a delay
    // that advance(1) covers.
    EXPECT_EQ(navigation->topViewController(), picker);
    advance(1);
    EXPECT_NE(navigation->topViewController(), picker);
}

TEST_F(InviteKvrFriendJoinGroupTest, AReplyAfterThePickerWentAwayChangesNothing)
{
    // The reply is set to arrive after the picker has been popped.
    transport->reply("GetFavoritesList", follows({listedUser("u-1", "Bob")}).after(2));
    std::weak_ptr<InviteKvrFriendJoinGroupViewController> gone = open();
    // The test's own pointer has to go as well, otherwise it would keep the picker alive and the
    // check on `gone` would fail.
    picker.reset();
    popTop();
    advance(3);
    // Neither the request nor its late reply may hold the picker, and the reply must not write a
    // friends file for a screen that has gone.
    EXPECT_FALSE(gone.lock());
    EXPECT_FALSE(std::filesystem::exists(InviteKvrFriendJoinGroupViewController::friendsArchivePath()));
}

} // namespace
} // namespace kvr::test
