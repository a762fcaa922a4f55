// The god's category preferences: the rows a load builds, the accept rule against the session's
// verification state, the grab list, prices, the saved list and the change check, the city, and
// leaving.
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "Models/KvrModelMapper.h"
#include "ViewControllers/AuthenticationViewController/AuthenticationViewController.h"
#include "ViewControllers/IDAuthenticationResultViewController/IDAuthenticationResultViewController.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryIsWorkingCell.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryPreferencesViewController.h"
#include "ViewControllers/SelectCityViewController/SelectCityViewController.h"

#include "ui/ActionSheet.h"

namespace kvr::test {
namespace {

using Preferences = MyselfGodCategoryPreferencesViewController;

/// Online 1 accepting and grabbing at 30; offline 2 loaded with "0" and no price; offline 3
/// accepting, not grabbing, at 60.
nlohmann::json preferencesResult(nlohmann::json secondPrice = nullptr)
{
    // The price choices mix text, a number and a non-number on purpose, to exercise conversion and
    // sorting.
    auto second = nlohmann::json{{"cat_id", "2"}, {"cat_name", "K歌"}, {"is_online", "0"}, {"open_jiedan", "0"},
                                 {"open_qiangdan", "0"}, {"unit", "小时"}, {"price_interval", {"100", 80, "x"}}};
    // With null the price key is left out entirely, which the change check treats as a change.
    // Tests that need an unchanged start pass "80".
    if (!secondPrice.is_null())
        second["price"] = secondPrice;
    // Category 1 carries its price as text and category 3 as a number, and both must end up as
    // text. The empty interval of category 3 leaves its price sheet without choices.
    return {{"city_name", "上海"},
            {"is_qiangdan", "1"},
            {"cat_list",
             {{{"cat_id", "1"}, {"cat_name", "王者荣耀"}, {"is_online", "1"}, {"open_jiedan", "1"}, {"open_qiangdan", "1"},
               {"price", "30"}, {"unit", "局"}, {"price_interval", {"50", "20", "30"}}},
              second,
              {{"cat_id", "3"}, {"cat_name", "台球"}, {"is_online", "0"}, {"open_jiedan", "1"}, {"open_qiangdan", "0"},
               {"price", 60}, {"unit", "小时"}, {"price_interval", nlohmann::json::array()}}}}};
}

// Fixture for the preferences screen. In the accept section category i (0-based) owns row 2i with
// its switch and row 2i+1 with its price. The grab section starts with the master switch, followed
// by one row per entry of the grab list, in list order.
class PreferencesTest : public AccountScreenTest {
protected:
    std::shared_ptr<Preferences> openPreferences(const nlohmann::json& result = preferencesResult())
    {
        // Queued before the screen opens, because opening starts the load.
        transport->replyOnce("GetGodPlayCatStatus", answer("8000", "", result));
        auto screen = open(std::make_shared<Preferences>());
        runUntilIdle();
        return screen;
    }
    /// The switch of the accepting row of category `index` (0-based), or of its grab row.
    std::shared_ptr<KvrSwitch> categorySwitch(Preferences& screen, ui::IndexPath path)
    {
        // Pending table updates must finish first, or the lookup could return a cell from before
        // the last change. A row without a switch cell gives null.
        runUntilIdle();
        const auto cell = std::dynamic_pointer_cast<MyselfGodCategoryIsWorkingCell>(screen.tableView()->cellForRow(path));
        return cell ? cell->isWorkingSwitch() : nullptr;
    }
    void tapSwitch(Preferences& screen, ui::IndexPath path)
    {
        const auto control = categorySwitch(screen, path);
        // A failed ASSERT ends just this helper, not the calling test, so later checks in the test
        // still run.
        ASSERT_TRUE(control);
        driver.tap(*control);
        runUntilIdle();
    }
    void choosePrice(Preferences& screen, long priceRow, const std::string& title)
    {
        // The row needs a height to be selected, so its category must be accepting. The sheet has
        // to settle before its button can be pressed.
        driver.selectRow(*screen.tableView(), {Preferences::kAcceptSection, priceRow});
        driver.settle();
        driver.pressAlertButton(title);
        driver.settle();
    }
    static std::vector<std::string> grabList(const Preferences& screen)
    {
        std::vector<std::string> ids;
        // Keeps the order of the list, since the tests check where a category lands as well as
        // whether it is there.
        for (const auto& model : screen.orderRushArr())
            ids.push_back(model->godCategory()->cat_id.value_or(""));
        return ids;
    }
    // Category 1 is entry 2, because two entries belong to each category. The reference points
    // into a model the screen holds, so take it again after another load.
    static const GodCategory& category(const Preferences& screen, size_t index) { return *screen.orderReceivingArr().at(2 * index)->godCategory(); }
};

TEST_F(PreferencesTest, ALoadBuildsTwoRowsPerCategoryAndTheGrabListFromTheAcceptedOnes)
{
    auto screen = openPreferences();
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->title(), "偏好设置");
    EXPECT_TRUE(screen->navigationItem().rightBarButtonItem()->isEnabled());
    EXPECT_EQ(screen->cityCell()->detailTextLabel()->text(), "上海");
    // Three categories with two rows each; folded price rows still count.
    EXPECT_EQ(table.numberOfRows(Preferences::kAcceptSection), 6);
    // The list follows accepting, not grabbing: 3 is in it although its grab state is "0", and 2
    // is missing because it does not accept.
    EXPECT_EQ(grabList(*screen), (std::vector<std::string>{"1", "3"}));
    // The master row plus one row for each of the two accepted categories.
    EXPECT_EQ(table.numberOfRows(Preferences::kGrabSection), 3);
    EXPECT_TRUE(screen->totalQiangDanOpen());
    EXPECT_TRUE(screen->qiangDanTotalSwitch()->isOn());
    // Price rows fold unless their category accepts; prices sort by their whole-number value.
    const std::tuple<long, double> priceRows[] = {{1, 45}, {3, 0}, {5, 45}};
    for (const auto& [row, height] : priceRows)
        EXPECT_EQ(screen->heightForRow(table, {Preferences::kAcceptSection, row}), height) << row;
    // "x" counts as 0 and comes first. Sorting by text would put "100" before "80", so this order
    // shows that numbers are compared, and the number 80 has become text.
    EXPECT_EQ(screen->orderReceivingArr()[2]->priceArray, (std::vector<std::string>{"x", "80", "100"}));
    EXPECT_EQ(screen->heightForHeader(table, Preferences::kAcceptSection), 30);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(screen->viewForHeader(table, Preferences::kGrabSection))->text(), "  抢单品类");

    // Configuring a row that is on runs no callback; the verification tag marks offline rows only.
    MySelfSingleton::sharedInstance().setIs_auth(std::string("0"));
    // Fetched after the session state is set, because the tag depends on it when the cell is
    // configured. Rows 0 and 2 are the switch rows of categories 1 and 2.
    const auto online = std::dynamic_pointer_cast<MyselfGodCategoryIsWorkingCell>(table.cellForRow({Preferences::kAcceptSection, 0}));
    const auto offline = std::dynamic_pointer_cast<MyselfGodCategoryIsWorkingCell>(table.cellForRow({Preferences::kAcceptSection, 2}));
    ASSERT_TRUE(online && offline);
    EXPECT_TRUE(online->isWorkingSwitch()->isOn());
    EXPECT_TRUE(online->flagImageView()->isHidden());
    EXPECT_FALSE(offline->flagImageView()->isHidden());
    EXPECT_EQ(online->isWorkingSwitch()->onText(), "接单");
    // Row 0 is the master switch, so row 2 is the second grab entry, category 3.
    const auto grab = std::dynamic_pointer_cast<MyselfGodCategoryIsWorkingCell>(table.cellForRow({Preferences::kGrabSection, 2}));
    ASSERT_TRUE(grab);
    EXPECT_FALSE(grab->isWorkingSwitch()->isOn());
    EXPECT_EQ(grab->isWorkingSwitch()->offText(), "停抢");
    EXPECT_TRUE(grab->flagImageView()->isHidden());

    // The master switch folds the grab rows and keeps their states.
    driver.tap(*screen->qiangDanTotalSwitch());
    runUntilIdle();
    EXPECT_FALSE(screen->totalQiangDanOpen());
    // The row is folded to no height rather than removed, so its state survives until the master
    // switch is turned on again.
    EXPECT_EQ(screen->heightForRow(table, {Preferences::kGrabSection, 1}), 0);
    // The master row itself must keep its height, or grabbing could not be switched back on.
    EXPECT_EQ(screen->heightForRow(table, {Preferences::kGrabSection, 0}), 45);
    EXPECT_EQ(category(*screen, 0).open_qiangdan, "1");
}

TEST_F(PreferencesTest, AcceptingAnOfflineCategoryFollowsTheVerificationState)
{
    enum Outcome { Accepted, Prompted, StateShown };
    // "1" accepts at once. "0", an empty text and an unreadable one all lead to the prompt, while
    // "2" and "3" open the result screen without an alert.
    const std::tuple<std::string, Outcome> cases[] = {
        {"1", Accepted}, {"0", Prompted}, {"", Prompted}, {"x", Prompted}, {"2", StateShown}, {"3", StateShown},
    };
    for (const auto& [auth, outcome] : cases) {
        // The state lives in a shared singleton, so it is set anew for each case before the tap
        // reads it.
        MySelfSingleton::sharedInstance().setIs_auth(auth);
        auto screen = openPreferences();
        tapSwitch(*screen, {Preferences::kAcceptSection, 2});
        const auto& offline = category(*screen, 1);
        const bool accepted = outcome == Accepted;
        // A refused tap still writes to the model: accepting ends as "2", not as the loaded "0",
        // and grabbing becomes "1" whatever the outcome.
        EXPECT_EQ(offline.open_jiedan, accepted ? "1" : "2") << auth;
        EXPECT_EQ(offline.open_qiangdan, "1") << auth;
        // An accepted category joins at the end, giving 1, 3, 2 rather than the order of the
        // table.
        EXPECT_EQ(grabList(*screen), accepted ? (std::vector<std::string>{"1", "3", "2"}) : (std::vector<std::string>{"1", "3"})) << auth;
        // After a refusal the switch must fall back to off, or it would disagree with the model.
        EXPECT_EQ(categorySwitch(*screen, {Preferences::kAcceptSection, 2})->isOn(), accepted) << auth;
        // The text before the bar is the alert's title, which is empty here.
        EXPECT_EQ(alerts(), outcome == Prompted ? std::vector<std::string>{"|请身份认证后，才能开启接单"} : std::vector<std::string>{}) << auth;
        if (outcome == Prompted) {
            driver.pressAlertButton("去认证");
            driver.settle();
            EXPECT_TRUE(std::dynamic_pointer_cast<AuthenticationViewController>(topScreen())) << auth;
        }
        if (outcome == StateShown)
            EXPECT_TRUE(std::dynamic_pointer_cast<IDAuthenticationResultViewController>(topScreen())) << auth;
        // Clears whatever the case pushed, so the next one opens from the tab's root.
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

TEST_F(PreferencesTest, OnlineCategoriesAndSwitchingOffNeedNoVerification)
{
    // With "0" an offline category would be prompted, so the absence of alerts below shows that
    // category 1 is exempt for being online and category 3 because it is being switched off.
    MySelfSingleton::sharedInstance().setIs_auth(std::string("0"));
    auto screen = openPreferences();
    // Off and on again: grabbing is set on and the category moves to the end of the grab list.
    tapSwitch(*screen, {Preferences::kAcceptSection, 0});
    EXPECT_EQ(category(*screen, 0).open_jiedan, "2");
    EXPECT_EQ(grabList(*screen), std::vector<std::string>{"3"});
    tapSwitch(*screen, {Preferences::kAcceptSection, 4});
    EXPECT_EQ(category(*screen, 2).open_jiedan, "2");
    // Switching off also sets grabbing on: category 3 was loaded with "0" and now holds "1".
    EXPECT_EQ(category(*screen, 2).open_qiangdan, "1");
    // With no accepted category left, the grab section loses its master row and header too, and
    // the foot label is hidden.
    EXPECT_TRUE(grabList(*screen).empty());
    EXPECT_TRUE(screen->footStaticLabel()->isHidden());
    const auto& footer = screen->tableView()->tableFooterView();
    // Stops the test here if there is no footer, since the lines below read its frame.
    ASSERT_TRUE(footer);
    EXPECT_DOUBLE_EQ(footer->frame().height(), 28);
    EXPECT_DOUBLE_EQ(screen->footStaticLabel()->frame().x(), 22);
    EXPECT_DOUBLE_EQ(screen->footStaticLabel()->frame().midY(), footer->bounds().height() / 2) << "centred";
    EXPECT_EQ(screen->tableView()->numberOfRows(Preferences::kGrabSection), 0);
    EXPECT_EQ(screen->viewForHeader(*screen->tableView(), Preferences::kGrabSection), nullptr);
    tapSwitch(*screen, {Preferences::kAcceptSection, 0});
    EXPECT_EQ(category(*screen, 0).open_jiedan, "1");
    // Category 3 stays off, so the list holds 1 alone and the foot label returns with it.
    EXPECT_EQ(grabList(*screen), std::vector<std::string>{"1"});
    EXPECT_FALSE(screen->footStaticLabel()->isHidden());
    EXPECT_TRUE(alerts().empty());
    // The grab rule writes "1" and "0" and asks nothing.
    tapSwitch(*screen, {Preferences::kGrabSection, 1});
    // Off is "0" for grabbing but "2" for accepting; the two rules do not share their value.
    EXPECT_EQ(category(*screen, 0).open_qiangdan, "0");
}

TEST_F(PreferencesTest, SaveSendsEveryCategoryOnceAndClosesAfterSuccess)
{
    MySelfSingleton::sharedInstance().setIs_auth(std::string("1"));
    auto screen = openPreferences();
    // The closed category's price row has no height, so no finger finds it: it is chosen in code.
    screen->tableView()->tapRow({Preferences::kAcceptSection, 3});
    driver.settle();
    // This gives category 2 a price although it does not accept, so that the body below can show
    // that the price is sent anyway.
    driver.pressAlertButton("100元");
    driver.settle();
    // Turns the overall state off while each category keeps its own grab state; the body must
    // carry both.
    driver.tap(*screen->qiangDanTotalSwitch());
    runUntilIdle();

    transport->replyOnce("SetGodPlayCatStatusV305", answer("8030", "价格不在范围内"));
    screen->rightBarBntClick();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"价格不在范围内"});
    // The master switch becomes is_working "0" while category 1 still sends is_qiangdan "1".
    // Category 3's numeric 60 goes out as text. Comparing parsed JSON ignores the order of keys,
    // but the order of the list counts.
    EXPECT_EQ(lastBody("SetGodPlayCatStatusV305"),
              nlohmann::json::parse(R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "city_name": "上海", "is_working": "0", "v_num": "35",
                  "list": [{"cat_id": "1", "is_jiedan": "1", "is_qiangdan": "1", "price": "30"},
                           {"cat_id": "2", "is_jiedan": "0", "is_qiangdan": "0", "price": "100"},
                           {"cat_id": "3", "is_jiedan": "1", "is_qiangdan": "0", "price": "60"}]})"));
    // Longer than the delay after which a success closes the screen, so a refusal that closed it
    // would be noticed.
    advance(2);
    EXPECT_EQ(topScreen(), screen);

    transport->replyOnce("SetGodPlayCatStatusV305", answer("8000"));
    screen->rightBarBntClick();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"保存成功"});
    // The two waits bracket the closing time: still open at 1.4 seconds, gone by 1.6.
    advance(1.4);
    EXPECT_EQ(topScreen(), screen);
    advance(0.2);
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
}

TEST_F(PreferencesTest, TheChangeCheckComparesWithTheLoadAsText)
{
    enum Edit { PriceOf1To50, PriceOf1To30, AcceptOf2OnAndOff, MasterOff, GrabOf3On };
    struct EditCase {
        std::vector<Edit> edits;
        bool changed;
    };
    // A price set to 50 and back to 30 equals the load again and is no change. Accepting category
    // 2 and undoing it is one, since it was loaded with "0" and ends as "2".
    const EditCase cases[] = {
        {{}, false},
        {{PriceOf1To50}, true},
        {{PriceOf1To50, PriceOf1To30}, false},
        {{AcceptOf2OnAndOff}, true},
        {{MasterOff}, true},
        {{GrabOf3On}, true},
    };
    // Category 2 is offline, so without this its switch would be refused and raise an alert in the
    // middle of the case.
    MySelfSingleton::sharedInstance().setIs_auth(std::string("1"));
    for (const auto& [edits, changed] : cases) {
        // Category 2 needs a price here; without one the rows that expect no change would fail.
        auto screen = openPreferences(preferencesResult("80"));
        for (const auto edit : edits) {
            if (edit == PriceOf1To50 || edit == PriceOf1To30)
                choosePrice(*screen, 1, edit == PriceOf1To50 ? "50元" : "30元");
            else if (edit == AcceptOf2OnAndOff) {
                // The first tap accepts, the second switches off again.
                tapSwitch(*screen, {Preferences::kAcceptSection, 2});
                tapSwitch(*screen, {Preferences::kAcceptSection, 2});
            } else if (edit == MasterOff) {
                driver.tap(*screen->qiangDanTotalSwitch());
                runUntilIdle();
            } else
                tapSwitch(*screen, {Preferences::kGrabSection, 2});
        }
        // isUpdate is read after this call because the comparison is made on demand.
        screen->judegeIsChanged();
        EXPECT_EQ(screen->isUpdate(), changed) << edits.size();
        meTab->popToRootViewController(false);
        driver.settle();
    }
    // A category loaded without a price always counts as changed.
    auto unpriced = openPreferences();
    unpriced->judegeIsChanged();
    EXPECT_TRUE(unpriced->isUpdate());
}

TEST_F(PreferencesTest, LeavingAsksOnlyAfterAChangeAndSavesBeforeClosing)
{
    // Priced, so that the untouched screen counts as unchanged and leaves without asking.
    auto screen = openPreferences(preferencesResult("80"));
    screen->backBarButtonItemAction();
    driver.settle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(topScreen(), aboutMe);

    screen = openPreferences(preferencesResult("80"));
    choosePrice(*screen, 1, "50元");
    // The refusal is queued before leaving, since the save request goes out as soon as the alert's
    // button is pressed.
    transport->replyOnce("SetGodPlayCatStatusV305", answer("8030", "保存失败"));
    screen->backBarButtonItemAction();
    driver.settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|是否保存设置"});
    driver.pressAlertButton("保存");
    runUntilIdle();
    // Well past the closing delay of a successful save: a failed one must keep the screen and its
    // edits.
    advance(3);
    EXPECT_EQ(topScreen(), screen);
    screen->backBarButtonItemAction();
    driver.settle();
    // Cancel drops the edit and closes without sending; the count below stays at the one failed
    // save.
    driver.pressAlertButton("取消");
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
    EXPECT_EQ(transport->receivedFor("SetGodPlayCatStatusV305").size(), 1u);

    // Without a load there is nothing to save: leaving just closes.
    transport->replyOnce("GetGodPlayCatStatus", FakeTransport::failure());
    // Opened directly, because openPreferences would queue a successful load ahead of the failure.
    auto unloaded = open(std::make_shared<Preferences>());
    runUntilIdle();
    EXPECT_FALSE(unloaded->navigationItem().rightBarButtonItem()->isEnabled());
    EXPECT_EQ(unloaded->cityCell()->detailTextLabel()->text(), "请先选择接单城市");
    unloaded->backBarButtonItemAction();
    driver.settle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(topScreen(), aboutMe);
    EXPECT_TRUE(transport->receivedFor("SetGodPlayCatStatusV305").size() == 1u);
}

TEST_F(PreferencesTest, AnotherCityLoadsAgainAndDropsUnsavedEdits)
{
    auto screen = openPreferences();
    // This edit serves as a marker: 50 means the shown data was kept, 30 means it was loaded
    // again.
    choosePrice(*screen, 1, "50元");
    driver.selectRow(*screen->tableView(), {Preferences::kCitySection, 0});
    driver.settle();
    const auto picker = std::dynamic_pointer_cast<SelectCityViewController>(topScreen());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isFromMyselfGodCategory);
    // The picker is left without a choice, and the test then hands the city over itself.
    meTab->popViewController(false);
    driver.settle();

    // 全国 is not taken as a city to load: the edit survives and no second request is sent.
    screen->cityChosen("全国");
    runUntilIdle();
    EXPECT_EQ(screen->orderReceivingArr()[0]->price, "50");
    EXPECT_EQ(transport->receivedFor("GetGodPlayCatStatus").size(), 1u);

    // One category fewer than before, so the new load can be recognised by its four entries
    // instead of six.
    auto beijing = preferencesResult();
    beijing["city_name"] = "北京";
    beijing["cat_list"].erase(2);
    transport->replyOnce("GetGodPlayCatStatus", answer("8000", "", beijing));
    screen->cityChosen("北京");
    runUntilIdle();
    EXPECT_EQ(screen->city(), "北京");
    EXPECT_EQ(screen->orderReceivingArr().size(), 4u);
    EXPECT_EQ(screen->orderReceivingArr()[0]->price, "30");
    EXPECT_EQ(screen->originDic()["city_name"], "北京");

    // A refused load keeps what is shown.
    transport->replyOnce("GetGodPlayCatStatus", answer("8020", "请先登录"));
    // Loads again for the same city and is refused; the message appears but the four entries must
    // not be cleared.
    screen->loadData();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"请先登录"});
    EXPECT_EQ(screen->orderReceivingArr().size(), 4u);
}

TEST_F(PreferencesTest, ACategoryWithoutPricesOffersOnlyCancel)
{
    auto screen = openPreferences();
    // Row 5 is the price row of category 3, which accepts and so has a height, but whose interval
    // is empty.
    driver.selectRow(*screen->tableView(), {Preferences::kAcceptSection, 5});
    driver.settle();
    // The sheet opened last is at the back of the visible messages.
    const auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(ui::visibleMessages().back());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->numberOfButtons(), 1);
    driver.pressAlertButton("取消");
    driver.settle();
    // Entry 4 belongs to category 3; cancelling leaves its loaded price alone.
    EXPECT_EQ(screen->orderReceivingArr()[4]->price, "60");
}

} // namespace
} // namespace kvr::test
