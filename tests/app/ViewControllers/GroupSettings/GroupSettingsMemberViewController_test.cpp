// A member's settings of a group on the fake transport, the chat service stand-in and the virtual
// clock: the layout, the notify switch with the team's answers, the nickname flag under the group's
// id, and leaving the group with its answers.
#include "ViewControllers/GroupSettingsMemberViewController/GroupSettingsMemberViewController.h"

#include "app/ViewControllers/GroupSettings/GroupSettingsTest.h"

#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/KvrMessage/Util/ChatNickNameManager.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class GroupSettingsMemberViewControllerTest : public GroupSettingsTest {
protected:
    GroupSettingsMemberViewController& open()
    {
        screen = std::make_shared<GroupSettingsMemberViewController>(group);
        showOver(screen);
        return *screen;
    }
    std::string caption(long row) const { return screen->tableView()->cellForRow({0, row})->textLabel()->text(); }

    std::shared_ptr<GroupDetail> group = settingsGroup();
    std::shared_ptr<GroupSettingsMemberViewController> screen;
};

TEST_F(GroupSettingsMemberViewControllerTest, ShowsTwoSwitchRowsAboveTheQuitButton)
{
    joinSettingsTeam(true);
    auto& page = open();
    EXPECT_EQ(page.title(), localizedString("Group Settings"));
    // On a screen 667 high the button runs from 619 to 659, leaving 8 points below it, and the
    // table has to end at 619, exactly where the button starts.
    EXPECT_EQ(page.quitGroupButton()->frame(), (ui::Rect{8, 667 - 48, 375 - 16, 40}));
    EXPECT_EQ(page.quitGroupButton()->title(ui::ControlState::Normal), localizedString("Quit Group"));
    EXPECT_EQ(page.tableView()->frame().maxY(), 667 - 48);
    EXPECT_EQ(page.tableView()->numberOfRows(0), 2);
    EXPECT_EQ(page.heightForRow(*page.tableView(), {0, 0}), 50);
    EXPECT_EQ(page.heightForHeader(*page.tableView(), 0), 20);
    EXPECT_EQ(caption(0), "接收并提示群消息");
    EXPECT_TRUE(page.groupMessageIsNotificationSwitch()->isOn());
    EXPECT_EQ(caption(1), localizedString("Group Is Show Member Nickname"));
    EXPECT_FALSE(page.groupIsShowMemberNickNameSwitch()->isOn()) << "a flag never stored is off";
    EXPECT_TRUE(hudTexts(*page.view()).empty()) << "the fetch's spinner ends";
}

TEST_F(GroupSettingsMemberViewControllerTest, TheNotifySwitchChangesTheTeamOnlyWhenItAgrees)
{
    for (const auto& c : groupNotifyCases()) {
        SCOPED_TRACE(c.name);
        imServer().removeTeam(kSettingsTeamId);
        if (c.teamNotifies)
            joinSettingsTeam(*c.teamNotifies);
        auto& page = open();
        // Armed after the screen has loaded and right before the tap, so that the update sent by
        // the tap is the one that fails.
        if (c.updateFails)
            imServer().failNextNotifyUpdate(500);
        driver.tap(*page.groupMessageIsNotificationSwitch());
        EXPECT_EQ(teamNotifies(), c.teamNotifiesAfter);
        EXPECT_EQ(caption(0), c.captionAfter);
        EXPECT_EQ(page.groupMessageIsNotificationSwitch()->isOn(), c.switchAfter);
        EXPECT_EQ(hudTexts(*page.view()), c.hudAfter);
        advance(0.5);
        EXPECT_TRUE(hudTexts(*page.view()).empty());
    }
}

TEST_F(GroupSettingsMemberViewControllerTest, TheNicknameFlagIsKeptUnderTheGroupsId)
{
    auto& page = open();
    driver.tap(*page.groupIsShowMemberNickNameSwitch());
    // The record carries two ids, "61" for the group and "team-61" for its chat team. The flag
    // must be found under the first and not under the second, and storing it sends no request.
    EXPECT_TRUE(ChatNickNameManager::getIsShowNickName("61"));
    EXPECT_FALSE(ChatNickNameManager::getIsShowNickName(kSettingsTeamId));
    EXPECT_TRUE(transport->received().empty());
    open();
    EXPECT_TRUE(screen->groupIsShowMemberNickNameSwitch()->isOn());
}

TEST_F(GroupSettingsMemberViewControllerTest, LeavingAsksFirstAndGoesToTheRootOnlyOnSuccess)
{
    struct Case {
        const char* name;
        long button;
        // Empty means that no request may go out, so none is scripted.
        std::optional<FakeTransport::Reply> reply;
        bool atRoot;
        std::vector<std::string> hud;
    };
    const Case cases[] = {
        {"cancel", 0, std::nullopt, false, {}},
        {"accepted", 1, FakeTransport::envelope(nullptr), true, {}},
        {"refused", 1, FakeTransport::envelope(nullptr, "8001", "群主不能退出"), false, {"群主不能退出"}},
        {"no answer", 1, FakeTransport::failure(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            transport->replyOnce("LeaveGroup", *c.reply);
        auto& page = open();
        // The transport's record grows over the whole loop, hence the count before the tap:
        // cancelling must add 0 to it, and each other case 1.
        const auto sentBefore = transport->receivedFor("LeaveGroup").size();
        driver.tap(*page.quitGroupButton());
        EXPECT_EQ(alerts(), std::vector<std::string>{"|" + localizedString("Confirm to quite group?")});
        driver.pressAlertButton(c.button);
        driver.settle();
        const auto sent = transport->receivedFor("LeaveGroup");
        ASSERT_EQ(sent.size(), sentBefore + (c.reply ? 1 : 0));
        if (c.reply)
            EXPECT_EQ(sent.back().body["group_id"], "61");
        EXPECT_EQ(top() == root.get(), c.atRoot);
        // `screen` still owns the page after it has left the stack, so its view can be read in the
        // accepted case too. An unanswered request shows no text, unlike a refusal, which shows
        // the server's message.
        EXPECT_EQ(hudTexts(*page.view()), c.hud);
        advance(0.5);
    }
}

} // namespace
} // namespace kvr::test
