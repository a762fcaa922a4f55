// The invite screen: its card and rows, the picker it opens, and the WeChat shares, which wait for
// the group's thumbnail and go nowhere without one.
#include "app/ViewControllers/Contacts/ContactsFixture.h"
#include "support/PendingImageFetcher.h"

#include "ViewControllers/InviteFriendsJoinGroupViewController/InviteFriendsJoinGroupViewController.h"
#include "ViewControllers/InviteKvrFriendJoinGroupViewController/InviteKvrFriendJoinGroupViewController.h"

#include "services/social/MessengerAppClient.h"
#include "ui/BarButtonItem.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Tests the invite screen for one fixed group, with a fetcher that holds picture requests until a
// test delivers or fails them by address. The address below is the group's image in the 120 size
// that a share asks for, while the card asks for 160, which tells the two requests apart. A share
// runs from the tapped row through the thumbnail load to the messenger client, where the tests
// read the pending message. That client and the image cache are shared objects, so what one share
// leaves there is seen by the next.
constexpr const char* kInviteGroupThumb = "http://host/g.jpg?imageView2/0/w/120/h/120";

class InviteFriendsJoinGroupTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        // The fetcher must be in place before the screen is pushed, or the card's first picture
        // request would not reach it.
        ui::WebImage::shared().setFetcher(pictures);
        // Answers the friend picker that the first row of section 1 opens; its rows don't matter
        // here.
        transport->reply("GetFavoritesList", FakeTransport::failure());
        // The nickname and the group name below hold quotes and the format marks %s and %@, so a
        // name treated as a template would come out changed in the share title.
        MySelfSingleton::sharedInstance().setNickname("小\"%s\"明");
        svc::social::MessengerAppClient::shared().registerApp("wx0a1b2c3d4e5f6071");
        messenger().setInstalled(true);
        auto detail = std::make_shared<GroupDetail>();
        // The slash and the space have to be escaped in the share link, where this id becomes
        // a%2Fb%201.
        detail->id = "a/b 1";
        detail->name = "周末%@\"台球\"";
        detail->image = "http://host/g.jpg";
        detail->poi_name = "人民广场";
        screen = push(std::make_shared<InviteFriendsJoinGroupViewController>(detail));
    }
    // A new handle is made over the shared client on each call, so it reaches the current client
    // even after resetShared().
    static svc::social::MessengerApp messenger() { return svc::social::MessengerApp(svc::social::MessengerAppClient::shared()); }

    std::shared_ptr<PendingFetcher> pictures = std::make_shared<PendingFetcher>();
    std::shared_ptr<InviteFriendsJoinGroupViewController> screen;
};

TEST_F(InviteFriendsJoinGroupTest, TheCardAndRowsStandInThreeSections)
{
    EXPECT_EQ(screen->title(), "邀请好友加群");
    ASSERT_TRUE(screen->navigationItem().backBarButtonItem());
    EXPECT_EQ(screen->navigationItem().backBarButtonItem()->title(), "");
    auto& table = *screen->tableView();
    EXPECT_EQ(table.numberOfSections(), 3);
    EXPECT_LT(table.rectForHeaderInSection(0).height(), 1);
    EXPECT_EQ(table.rectForHeaderInSection(1).height(), 30);
    EXPECT_EQ(table.rectForHeaderInSection(2).height(), 30);
    EXPECT_EQ(table.rectForRow({0, 0}).height(), 81);
    EXPECT_EQ(table.rectForRow({1, 1}).height(), 50);
    for (const auto* text : {"邀请好友", "分享群组", "邀请Kestrova好友", "邀请微信好友", "分享到微信朋友圈", "周末%@\"台球\"", "人民广场"})
        EXPECT_TRUE(driver.findText(text)) << text;
    const auto card = std::dynamic_pointer_cast<InviteFriendsJoinGroupTableViewCell>(table.cellForRow({0, 0}));
    ASSERT_TRUE(card);
    EXPECT_EQ(pictures->urls().front(), "http://host/g.jpg?imageView2/0/w/160/h/160");
    EXPECT_EQ(card->groupAvatarImageView()->frame(), (ui::Rect{8, 8, 64, 64}));
    // The table and the screen must hand out the same cell object, not just equal ones.
    EXPECT_EQ(table.cellForRow({1, 0}), screen->cellForRow(table, {1, 0})) << "one cell per row, kept";

    driver.selectRow(table, {0, 0});
    EXPECT_EQ(navigation->topViewController(), screen) << "the card does nothing";
    driver.selectRow(table, {1, 0});
    driver.settle();
    const auto picker = std::dynamic_pointer_cast<InviteKvrFriendJoinGroupViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->groupDetail(), screen->groupDetail());
}

TEST_F(InviteFriendsJoinGroupTest, ASharePutsTheNamesInAsPlainTextOnceTheThumbnailHasLoaded)
{
    // Each row goes with the scene its share must carry: row 1 of section 1 shares to scene 0, and
    // the row of section 2 to scene 1.
    const std::pair<ui::IndexPath, int> rows[] = {{{1, 1}, 0}, {{2, 0}, 1}};
    for (const auto& [row, scene] : rows) {
        driver.selectRow(*screen->tableView(), row);
        driver.settle();
        EXPECT_FALSE(messenger().pendingShare()) << "waits for the thumbnail";
        pictures->deliver(kInviteGroupThumb);
        driver.settle();
        const auto& shared = messenger().pendingShare();
        ASSERT_TRUE(shared);
        EXPECT_EQ(shared->scene, scene);
        // The sentence puts its own quotes around each name, so a name that has quotes shows both
        // pairs, and %s and %@ stay as typed.
        EXPECT_EQ(shared->message.title, "您的好友 \"小\"%s\"明\" 分享了 \"周末%@\"台球\"\" 群组,赶紧加入吧~");
        EXPECT_EQ(shared->message.description, "");
        EXPECT_EQ(shared->message.webpageUrl, "https://content.test/mobile/group/a%2Fb%201");
        // Makes the second row start afresh. Without the reset the first share would still be
        // pending and the "waits" check would fail; the new client then has to be registered and
        // marked installed again.
        svc::social::MessengerAppClient::resetShared();
        svc::social::MessengerAppClient::shared().registerApp("wx0a1b2c3d4e5f6071");
        messenger().setInstalled(true);
        // Both caches are emptied, otherwise the second share would find the thumbnail already
        // loaded and would not wait.
        ui::WebImage::shared().clearMemory();
        ui::WebImage::shared().clearDisk();
    }
}

TEST_F(InviteFriendsJoinGroupTest, WithoutAThumbnailTheWeChatRowsDoNothing)
{
    screen->shareGroup(InviteFriendsJoinGroupViewController::kShareToWeChatSession);
    pictures->fail(kInviteGroupThumb);
    driver.settle();
    // Counted after the failure, so an equal count later means that the second share sent no new
    // picture request.
    const auto asked = pictures->urls().size();
    screen->shareGroup(InviteFriendsJoinGroupViewController::kShareToWeChatTimeline);
    driver.settle();
    EXPECT_EQ(pictures->urls().size(), asked) << "a failed address is not asked again";
    EXPECT_FALSE(messenger().pendingShare());
    // The share is dropped silently: no message is pending and no alert tells the user.
    EXPECT_TRUE(alerts().empty());
}

} // namespace
} // namespace kvr::test
