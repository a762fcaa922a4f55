// The god's grab-order settings and chat settings.
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "Models/KvrModelMapper.h"
#include "ViewControllers/CompeteOrderSettingsViewController/CompeteOrderSettingsViewController.h"
#include "ViewControllers/MessageSettingsViewController/MessageSettingsViewController.h"

namespace kvr::test {
namespace {

// Fixture with a working god and seven categories in the session. The settings screens read and
// write these session models directly, so the tests check both the switches and the stored values.
class GodSettingsTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        auto& session = MySelfSingleton::sharedInstance();
        session.setGod_model(KvrModelMapper::modelFromJson<GodInfo>({{"god_id", "2001"}, {"is_working", "1"}}));
        // A category is listed when open_qiangdan and status are both "1". That leaves 1, 3, 5 and
        // 7: 2 has status "0", 4 does not grab, and 6 has no status at all.
        session.setCat_list(KvrModelMapper::modelsFromJson<GodCategory>(nlohmann::json::parse(R"([
            {"cat_id": "1", "cat_name": "王者荣耀", "open_qiangdan": "1", "status": "1"},
            {"cat_id": "2", "cat_name": "英雄联盟", "open_qiangdan": "1", "status": "0"},
            {"cat_id": "3", "cat_name": "和平精英", "open_qiangdan": "1", "status": "1"},
            {"cat_id": "4", "cat_name": "K歌", "open_qiangdan": "0", "status": "1"},
            {"cat_id": "5", "cat_name": "桌游", "open_qiangdan": "1", "status": "1"},
            {"cat_id": "6", "cat_name": "台球", "open_qiangdan": "1"},
            {"cat_id": "7", "cat_name": "电影", "open_qiangdan": "1", "status": "1"}])")));
    }

    // Looks the cell up afresh on each call, so after a reload it returns the switch now in the
    // table. It gives null for a missing cell or another accessory.
    static std::shared_ptr<ui::Switch> switchAt(ui::TableView& table, ui::IndexPath path)
    {
        const auto cell = table.cellForRow(path);
        return cell ? std::dynamic_pointer_cast<ui::Switch>(cell->accessoryView()) : nullptr;
    }
    static std::vector<std::string> rowTitles(ui::TableView& table, long section)
    {
        std::vector<std::string> titles;
        for (long row = 0; row < table.numberOfRows(section); ++row)
            titles.push_back(table.cellForRow({section, row})->textLabel()->text());
        return titles;
    }
    // The index is the position in the session's list, not the cat_id or the row: category(6) is
    // the one with cat_id "7".
    static const GodCategory& category(size_t index) { return *MySelfSingleton::sharedInstance().cat_list()->at(index); }
};

TEST_F(GodSettingsTest, GrabSettingsListTheWorkingGodsGrabbingCategories)
{
    auto settings = open(std::make_shared<CompeteOrderSettingsViewController>());
    auto& table = *settings->tableView();
    EXPECT_EQ(settings->title(), "抢单设置");
    EXPECT_EQ(rowTitles(table, 0), (std::vector<std::string>{"王者荣耀", "和平精英", "桌游", "电影"}));
    EXPECT_EQ(rowTitles(table, 1), (std::vector<std::string>{"静音模式", "屏蔽未认证用户的订单"}));
    EXPECT_EQ(settings->heightForHeader(table, 0), 22);
    // The fixture's god names neither is_silence nor is_sheild; both read as "0" once the screen
    // is open.
    EXPECT_EQ(MySelfSingleton::sharedInstance().god_model()->is_silence, "0");
    EXPECT_EQ(settings->shieldStatus(), "0");
    // The tip's text is set from the start, and shielding merely shows or hides it.
    EXPECT_TRUE(settings->footerTipsLabel()->isHidden());
    EXPECT_EQ(settings->footerTipsLabel()->text(), "    不抢未身份认证用户及无成功订单记录用户发布的订单");
    EXPECT_FALSE(switchAt(table, {1, 0})->isOn());

    // Row 3 is tagged 8891 and acts on the fourth listed category.
    const auto fourth = switchAt(table, {0, 3});
    EXPECT_EQ(fourth->tag(), 8891);
    transport->replyOnce("SetGodCatQiangDanStatus", answer("8000"));
    driver.tap(*fourth);
    runUntilIdle();
    // The listed categories are 1, 3, 5 and 7, so row 3 sends cat_id "7". The status sent is the
    // wanted new state, not the old one.
    EXPECT_EQ(lastBody("SetGodCatQiangDanStatus"),
              (nlohmann::json{{"token", kUserToken}, {"god_id", "2001"}, {"cat_id", "7"}, {"status", "0"}, {"v_num", "35"}}));
    EXPECT_EQ(category(6).open_qiangdan, "0");
    // The category switched off would no longer pass the filter, yet its row stays in the open
    // screen, so the user can switch it back on.
    EXPECT_EQ(rowTitles(table, 0).size(), 4u);
    EXPECT_FALSE(switchAt(table, {0, 3})->isOn());

    MySelfSingleton::sharedInstance().god_model()->is_working = "0";
    // A second screen is opened because the change of is_working was made in the model behind the
    // first one's back.
    auto idle = open(std::make_shared<CompeteOrderSettingsViewController>());
    // For a god who is not working the whole section folds away: no rows, no header height and no
    // header view.
    EXPECT_EQ(idle->tableView()->numberOfRows(0), 0);
    EXPECT_EQ(idle->heightForHeader(*idle->tableView(), 0), 0);
    EXPECT_EQ(idle->viewForHeader(*idle->tableView(), 0), nullptr);
}

TEST_F(GodSettingsTest, ARefusedOrUnansweredSwitchShowsTheStoredStateAgain)
{
    auto settings = open(std::make_shared<CompeteOrderSettingsViewController>());
    auto& table = *settings->tableView();
    // A refusal shows the server's message and a failed request shows nothing, but both must put
    // the switch back.
    const std::tuple<FakeTransport::Reply, std::vector<std::string>> outcomes[] = {
        {answer("8030", "操作太频繁"), {"操作太频繁"}},
        {FakeTransport::failure(), {}},
    };
    for (const auto& [reply, shown] : outcomes) {
        // One reply per route is enough, since the inner loop taps each of the three switches
        // once.
        transport->replyOnce("SetGodCatQiangDanStatus", reply);
        transport->replyOnce("SetGodSilence", reply);
        transport->replyOnce("SetShieldUser", reply);
        for (const ui::IndexPath path : {ui::IndexPath{0, 0}, ui::IndexPath{1, 0}, ui::IndexPath{1, 1}}) {
            const bool before = switchAt(table, path)->isOn();
            driver.tap(*switchAt(table, path));
            runUntilIdle();
            EXPECT_EQ(switchAt(table, path)->isOn(), before);
            // The lock taken while the request ran has to be released after a failure too, or the
            // switch would stay dead.
            EXPECT_TRUE(switchAt(table, path)->isUserInteractionEnabled());
            EXPECT_EQ(hudTexts(*settings->view()), shown);
            // Clears the HUD, so that the next switch's check sees its own message alone.
            advance(2);
        }
        EXPECT_EQ(category(0).open_qiangdan, "1");
        EXPECT_EQ(settings->slienceStatus(), "0");
        EXPECT_EQ(settings->shieldStatus(), "0");
        EXPECT_TRUE(settings->footerTipsLabel()->isHidden());
    }
}

TEST_F(GodSettingsTest, SilentModeAndShieldingAreArchivedOnSuccess)
{
    auto settings = open(std::make_shared<CompeteOrderSettingsViewController>());
    auto& table = *settings->tableView();
    // Standing replies, because each of the two routes is asked twice, once for on and once for
    // off.
    transport->reply("SetGodSilence", answer("8000"));
    transport->reply("SetShieldUser", answer("8000"));
    // Silence goes on, shielding goes on and off while silence stays on, then silence goes off.
    // Each switch is thus tested both ways.
    const std::tuple<ui::IndexPath, const char*, std::string> steps[] = {
        {{1, 0}, "is_silence", "静音中"}, {{1, 1}, "is_sheild", "屏蔽中"}, {{1, 1}, "is_sheild", "取消屏蔽"}, {{1, 0}, "is_silence", "取消静音"}};
    for (const auto& [path, key, shown] : steps) {
        const bool before = switchAt(table, path)->isOn();
        driver.tap(*switchAt(table, path));
        runUntilIdle();
        EXPECT_EQ(hudTexts(*settings->view()), std::vector<std::string>{shown});
        EXPECT_EQ(switchAt(table, path)->isOn(), !before);
        // The tip follows shielding alone; silence must not touch it.
        EXPECT_EQ(settings->footerTipsLabel()->isHidden(), settings->shieldStatus() == "0");
        advance(1.5);
        // Drops the session held in memory, so the values read next come from the archive. The
        // reference to the god must be taken after this call.
        MySelfSingleton::resetSharedInstance();
        const auto& god = MySelfSingleton::sharedInstance().god_model();
        // The stored value is the opposite of the switch's earlier state: off before gives "1"
        // now, on before gives "0".
        EXPECT_EQ(key == std::string("is_silence") ? god->is_silence : god->is_sheild, before ? "0" : "1") << shown;
    }
    EXPECT_EQ(lastBody("SetShieldUser"), (nlohmann::json{{"token", kUserToken}, {"is_sheild", "0"}, {"v_num", "35"}}));
    EXPECT_EQ(lastBody("SetGodSilence")["is_silence"], "0");
}

TEST_F(GodSettingsTest, ASwitchTakesNoTouchesWhileItsRequestIsOpen)
{
    auto settings = open(std::make_shared<CompeteOrderSettingsViewController>());
    auto& table = *settings->tableView();
    // The answer comes one second late, which keeps the request open during the taps that follow.
    transport->reply("SetGodCatQiangDanStatus", answer("8000").after(1));
    driver.tap(*switchAt(table, {0, 0}));
    runUntilIdle();
    driver.tap(*switchAt(table, {0, 0}));
    // The reload asks for the cells again. The lock must survive this, so it cannot depend on the
    // switch object that was tapped.
    table.reloadData();
    driver.tap(*switchAt(table, {0, 0}));
    runUntilIdle();
    // The switch already shows the wanted state while the answer is outstanding.
    EXPECT_FALSE(switchAt(table, {0, 0})->isOn());
    EXPECT_FALSE(switchAt(table, {0, 0})->isUserInteractionEnabled());
    // Just the row with the open request is locked; its neighbour still takes touches.
    EXPECT_TRUE(switchAt(table, {0, 1})->isUserInteractionEnabled());
    advance(1);
    // Three taps, one request: the second and third fell into the lock.
    EXPECT_EQ(transport->receivedFor("SetGodCatQiangDanStatus").size(), 1u);
    EXPECT_EQ(category(0).open_qiangdan, "0");
    EXPECT_FALSE(switchAt(table, {0, 0})->isOn());
    EXPECT_TRUE(switchAt(table, {0, 0})->isUserInteractionEnabled());
}

TEST_F(GodSettingsTest, ChatSettingsShowTheInverseOfIsChat)
{
    // The stored is_chat, the switch and the value sent. The switch is on when chatting is off,
    // and a god without the value counts as "0".
    const std::tuple<std::optional<std::string>, bool, std::string> cases[] = {{"1", false, "1"}, {"0", true, "0"}, {std::nullopt, true, "0"}};
    for (const auto& [isChat, on, sent] : cases) {
        // Set before the screen is made, so that it opens with this value.
        MySelfSingleton::sharedInstance().god_model()->is_chat = isChat;
        auto settings = open(std::make_shared<MessageSettingsViewController>());
        EXPECT_EQ(settings->title(), "消息设置");
        EXPECT_EQ(settings->systemSwitch()->isOn(), on);
        // Save unchanged sends the current value and leaves after its HUD.
        transport->replyOnce("SetGodChatInfo", answer("8000"));
        settings->saveSettingAction();
        runUntilIdle();
        EXPECT_EQ(lastBody("SetGodChatInfo"), (nlohmann::json{{"token", kUserToken}, {"is_chat", sent}, {"v_num", "35"}}));
        EXPECT_EQ(hudTexts(*settings->view()), std::vector<std::string>{"设置成功"});
        // For the god without a value, saving stores an explicit "0" in the session.
        EXPECT_EQ(MySelfSingleton::sharedInstance().god_model()->is_chat, sent);
        advance(1.5);
        EXPECT_EQ(topScreen(), aboutMe);
    }
}

TEST_F(GodSettingsTest, ARefusedSaveShowsTheGodProfileAgain)
{
    MySelfSingleton::sharedInstance().god_model()->is_chat = "1";
    // Zero, one and two taps end in the same place after a refusal: the switch is off again,
    // matching the stored "1".
    for (int changes : {0, 1, 2}) {
        auto settings = open(std::make_shared<MessageSettingsViewController>());
        for (int change = 0; change < changes; ++change)
            driver.tap(*settings->systemSwitch());
        transport->replyOnce("SetGodChatInfo", answer("8040", "设置失败"));
        settings->saveSettingAction();
        runUntilIdle();
        EXPECT_EQ(hudTexts(*settings->view()), std::vector<std::string>{"设置失败"});
        EXPECT_FALSE(settings->systemSwitch()->isOn()) << changes;
        EXPECT_TRUE(settings->isChat()) << changes;
        // The mark for unsaved changes counts taps, not differences: two taps restore the switch
        // but still leave it set. The refusal does not clear it.
        EXPECT_EQ(settings->shouldSaveWhenBack(), changes > 0);
        EXPECT_EQ(MySelfSingleton::sharedInstance().god_model()->is_chat, "1");
        advance(1);
        EXPECT_EQ(topScreen(), settings);
        // Leaves without going through backBarButtonItemAction, which would ask about saving after
        // a change.
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

TEST_F(GodSettingsTest, LeavingAfterAChangeAsksWhetherToSave)
{
    MySelfSingleton::sharedInstance().god_model()->is_chat = "1";
    auto settings = open(std::make_shared<MessageSettingsViewController>());
    // Nothing was touched, so the screen closes at once without a question.
    settings->backBarButtonItemAction();
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);

    settings = open(std::make_shared<MessageSettingsViewController>());
    // The second tap brings the switch back to its first state, but the question is still asked.
    driver.tap(*settings->systemSwitch());
    driver.tap(*settings->systemSwitch());
    settings->backBarButtonItemAction();
    driver.settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|是否保存设置"});
    driver.pressAlertButton("取消");
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
    // Cancelling the question leaves the screen without sending anything.
    EXPECT_TRUE(transport->receivedFor("SetGodChatInfo").empty());

    settings = open(std::make_shared<MessageSettingsViewController>());
    driver.tap(*settings->systemSwitch());
    settings->backBarButtonItemAction();
    driver.settle();
    transport->replyOnce("SetGodChatInfo", answer("8000"));
    driver.pressAlertButton("保存");
    runUntilIdle();
    // One tap turns the switch on, which means chatting off, so "0" is sent and then stored.
    EXPECT_EQ(lastBody("SetGodChatInfo")["is_chat"], "0");
    EXPECT_EQ(MySelfSingleton::sharedInstance().god_model()->is_chat, "0");
    advance(1.5);
    EXPECT_EQ(topScreen(), aboutMe);
}

} // namespace
} // namespace kvr::test
