#pragma once
// What the group settings tests share: a signed-in user with the chat service logged in, the fake
// transport, a group record whose chat team the account may belong to, and the screen pushed over
// a root screen and a group page stand-in.
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "Models/GroupDetail.h"

#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "ui/Control.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr::test {

inline constexpr char kSettingsTeamId[] = "team-61";

inline std::shared_ptr<GroupDetail> settingsGroup()
{
    auto group = std::make_shared<GroupDetail>();
    group->id = "61";
    group->hx_groupid = kSettingsTeamId;
    group->name = "周末台球";
    group->image = "https://img.test/g.jpg";
    group->tag = "台球";
    group->poi_name = "人民广场";
    group->group_desc = "每周六下午";
    group->user_group_relation = "1";
    return group;
}

/// One row of the notify switch's table: the team (none: the fetch fails) and its flag, the toggle,
/// the update's answer, and what the screen then shows.
struct GroupNotifyCase {
    const char* name;
    std::optional<bool> teamNotifies;
    bool updateFails;
    bool teamNotifiesAfter;
    std::string captionAfter;
    bool switchAfter;
    std::vector<std::string> hudAfter;
};

inline std::vector<GroupNotifyCase> groupNotifyCases()
{
    return {
        {"notifying team, turned off", true, false, false, "只接收不提示群消息", false, {"设置成功"}},
        {"quiet team, turned on", false, false, true, "接收并提示群消息", true, {"设置成功"}},
        {"refused: the switch returns", true, true, true, "接收并提示群消息", true, {"设置失败"}},
        {"no team: nothing sent, the switch returns", std::nullopt, false, true, "只接收不提示群消息", false, {}},
    };
}

class GroupSettingsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
        imClient().loginManager().login("me", "402816", [](const auto&) {});
        runUntilIdle();
    }
    void TearDown() override
    {
        window.reset();
        navigation.reset();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    static svc::im::ChatClient& imClient() { return svc::im::ChatClient::sharedClient(); }
    static svc::im::ChatServer imServer() { return svc::im::ChatServer(imClient()); }
    /// The account is in the group's team, which notifies or not.
    static void joinSettingsTeam(bool notifies) { imServer().joinTeam({kSettingsTeamId, "周末台球", svc::im::TeamType::Normal, notifies, {}}); }
    static bool teamNotifies() { return imClient().teamManager().notifyForNewMsg(kSettingsTeamId); }

    /// `screen` on top of `below`, over a root screen, all on screen and settled.
    void showOver(std::shared_ptr<ui::ViewController> screen, std::shared_ptr<ui::ViewController> below = std::make_shared<ui::ViewController>())
    {
        root = std::make_shared<ui::ViewController>();
        navigation = std::make_shared<ui::NavigationController>(root);
        navigation->setViewControllers({root, std::move(below), std::move(screen)}, false);
        window = show(navigation);
        driver.settle();
    }
    ui::ViewController* top() const { return navigation->topViewController().get(); }

    /// What the notify table reads of a settings screen that `open` has just shown.
    struct NotifyRow {
        ui::View& hudView;
        ui::Control& control;
        std::function<bool()> isOn;
        std::function<std::string()> caption;
    };
    /// Each case of the notify table on a fresh screen from `open`.
    void checkNotifySwitch(const std::function<NotifyRow()>& open)
    {
        for (const auto& c : groupNotifyCases()) {
            SCOPED_TRACE(c.name);
            imServer().removeTeam(kSettingsTeamId);
            if (c.teamNotifies)
                joinSettingsTeam(*c.teamNotifies);
            const auto row = open();
            if (c.updateFails)
                imServer().failNextNotifyUpdate(500);
            driver.tap(row.control);
            EXPECT_EQ(teamNotifies(), c.teamNotifiesAfter);
            EXPECT_EQ(row.caption(), c.captionAfter);
            EXPECT_EQ(row.isOn(), c.switchAfter);
            EXPECT_EQ(hudTexts(row.hudView), c.hudAfter);
            advance(0.5);
            EXPECT_TRUE(hudTexts(row.hudView).empty());
        }
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

} // namespace kvr::test
