/*
 * Runs the city picker against simulated map services and a fake transport, on a real navigation
 * stack. A test first caches its cities and queues a geocoding answer, because the picker reads
 * both as it opens; open() then pushes it and waits until it settles. Names the picker reports are
 * collected in answers, and pickerShown() tells whether it has closed. The picker has two modes:
 * the normal one answers a choice at once, the play-city one asks for confirmation and saves the
 * city on the server first.
 */
#include "ViewControllers/SelectCityViewController/SelectCityViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "Resources/LocalizedString.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "services/map/SearchClient.h"
#include "ui/MessageView.h"
#include "ui/NavigationController.h"
#include "ui/Label.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/SectionIndexView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace map = svc::map;

// A missing god count and a count of "0" are different inputs: normal mode keeps a city without a
// count and drops one with zero, so the parameter is optional.
std::shared_ptr<City> city(const char* name, std::optional<std::string> godCount, const char* hot = "0")
{
    auto made = std::make_shared<City>();
    made->name = name;
    made->god_count = std::move(godCount);
    made->hot = hot;
    made->parent_id = "0";
    return made;
}

class SelectCityViewControllerTest : public AppTest {
protected:
    // Location permission is granted by default, so the picker locates in each test unless the
    // test takes the permission away.
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        map::PositionSource::setAuthorizationStatus(map::AuthorizationStatus::AuthorizedWhenInUse);
    }
    // The map services keep their state in statics, so they are reset here; otherwise a queued
    // answer or a denied permission would carry over into the next test.
    void TearDown() override
    {
        svc::map::MapServer::reset();
        svc::map::PositionSource::reset();
        AppTest::TearDown();
    }

    // Replaces the archived city list. Call it before open(), since a picker already on screen is
    // not told about the change.
    void cacheCities(CityList cities)
    {
        GodCityCache cache;
        cache.updateCityList(std::move(cities));
        KvrNestCacheManager::defaultManager().archiveGodCityCache(cache);
    }

    /// The picker pushed on a stack over a root screen, in `mode`, collecting its answers.
    std::shared_ptr<SelectCityViewController> open(bool playCity)
    {
        root = std::make_shared<ui::ViewController>();
        navigation = std::make_shared<ui::NavigationController>(root);
        window = show(navigation);
        auto picker = std::make_shared<SelectCityViewController>();
        picker->isFromMyselfGodCategory = playCity;
        // The callback and the mode are set before the push, because the picker builds its lists
        // and starts locating as it appears.
        picker->selectedCity = [this](const std::string& name) { answers.push_back(name); };
        navigation->pushViewController(picker, false);
        // Lets the location answer arrive, so callers see the final text and not the one shown
        // while locating.
        runUntilIdle();
        return picker;
    }

    // Compares with the root screen kept by the last open(), so a picker counts as closed only
    // once that root is on top again.
    bool pickerShown() const { return navigation->topViewController() != root; }

    // Joins title and message with a slash, so an alert without a title reads as "/message". Other
    // visible messages, such as a progress HUD, are filtered out by the cast.
    static std::vector<std::string> alerts()
    {
        std::vector<std::string> messages;
        for (const auto& shown : ui::visibleMessages())
            if (const auto alert = std::dynamic_pointer_cast<ui::AlertView>(shown))
                messages.push_back(alert->title() + "/" + alert->message());
        return messages;
    }

    // Presses a button of the frontmost message. In these tests 0 is the cancelling button and 1
    // the confirming one.
    static void pressAlert(long index)
    {
        const auto shown = ui::visibleMessages();
        ASSERT_FALSE(shown.empty());
        shown.front()->pressButton(index);
    }

    std::string hudText(SelectCityViewController& picker) const
    {
        const auto hud = ui::ProgressHUD::forView(*picker.view());
        return hud ? hud->labelText() : "<none>";
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::vector<std::string> answers;
};

TEST_F(SelectCityViewControllerTest, ListsPerModeWithTheIndexAndHotRowHeights)
{
    cacheCities({city("上海", "128", "1"), city("北京", "96", "1"), city("长沙", "0"), city("成都", std::nullopt),
                 city("重庆", "0", "1")});
    const auto names = [](const std::vector<std::shared_ptr<City>>& list) {
        std::vector<std::string> result;
        for (const auto& entry : list)
            result.push_back(entry->name.value_or(""));
        return result;
    };
    for (const bool playCity : {false, true}) {
        auto picker = open(playCity);
        EXPECT_THAT(names(picker->hotCityArray()), ElementsAre("上海", "北京", "重庆")) << playCity;
        // Normal mode drops 长沙 and 重庆 for their zero counts and keeps 成都, which has none;
        // play-city mode offers all five. The hot list above holds 重庆 in both modes, since it does
        // not look at the count.
        const std::vector<std::string> offered = playCity ? std::vector<std::string>{"上海", "北京", "长沙", "成都", "重庆"}
                                                          : std::vector<std::string>{"上海", "北京", "成都"};
        EXPECT_EQ(names(picker->cityArray()), offered);
        auto& table = *picker->tableView();
        // The whole-country row is collapsed to height 0 in play-city mode, where a single city
        // has to be chosen. The section itself stays, so the other section numbers are the same in
        // both modes.
        EXPECT_EQ(picker->heightForRow(table, {0, 0}), playCity ? 0 : 45);
        EXPECT_EQ(picker->heightForRow(table, {2, 0}), 48);
        EXPECT_EQ(picker->heightForHeader(table, 0), 0);
        EXPECT_EQ(picker->heightForHeader(table, 3), 30);
    }
    auto picker = open(false);
    EXPECT_THAT(picker->indexArr(), ElementsAre("定位", "热门", "B", "C", "S"));
    EXPECT_THAT(picker->tableView()->sectionIndexTitles(), ElementsAre("定位", "热门", "B", "C", "S"));
    // Three fixed sections, for the whole country, the located city and the hot cities, come
    // before the letters B, C and S. Section 4 is therefore C, which holds only 成都 here.
    EXPECT_EQ(picker->numberOfSections(*picker->tableView()), 6);
    EXPECT_EQ(picker->cityAtIndexPath({4, 0}), "成都");
    // Pairs of index entry and target section. The first two entries keep their own number, while
    // letters are shifted by one: entry 2 (B) leads to section 3 and entry 4 (S) to section 5.
    const std::pair<long, long> entries[] = {{0, 0}, {1, 1}, {2, 3}, {4, 5}};
    for (const auto& [entry, section] : entries)
        EXPECT_EQ(picker->sectionForSectionIndexTitle(*picker->tableView(), picker->indexArr()[entry], entry), section);
    EXPECT_TRUE(picker->tableView()->touchSectionIndex(3));
    // Each index title shows whole, inside the screen: "定位" and "热门" are wider than the column.
    picker->view()->layoutIfNeeded();
    // Collects the titles that pass both checks, lying within the screen's width and having a
    // frame at least as wide as their text. A clipped title is missing from the list and so shows
    // up in the comparison.
    std::vector<std::string> shownWhole;
    for (const auto& sub : picker->tableView()->subviews()) {
        if (!dynamic_cast<ui::SectionIndexView*>(sub.get()))
            continue;
        sub->layoutIfNeeded();
        for (const auto& item : sub->subviews()) {
            const auto* label = dynamic_cast<ui::Label*>(item.get());
            // Converted to window coordinates, because the label's own frame is relative to the
            // index column and says nothing about the screen edge.
            const auto onScreen = label->convertRect(label->bounds(), nullptr);
            if (onScreen.minX() >= 0 && onScreen.maxX() <= ui::Screen::main().bounds().width() &&
                label->intrinsicContentSize().width <= onScreen.width())
                shownWhole.push_back(label->text());
        }
    }
    EXPECT_THAT(shownWhole, ElementsAre("定位", "热门", "B", "C", "S"));

    // Hot cities sit three to a line of 48 points: 9 cities take 3 lines, 144 points, and 10 take
    // 4 lines, 192 points. With none, the height of one line is kept.
    for (const auto& [count, height] : std::vector<std::pair<int, double>>{{0, 48}, {9, 144}, {10, 192}}) {
        CityList list;
        for (int i = 0; i < count; ++i)
            list.push_back(city(("城" + std::to_string(i)).c_str(), "1", "1"));
        cacheCities(list);
        auto hot = open(false);
        EXPECT_EQ(hot->heightForRow(*hot->tableView(), {2, 0}), height) << count;
        if (count == 0) {
            EXPECT_THAT(hot->indexArr(), ElementsAre("定位", "热门"));
        }
    }
}

TEST_F(SelectCityViewControllerTest, LocatesAtEveryAppearanceAndKeepsTheApplicationsGpsCity)
{
    // The script runs just before the picker opens; shown is the picker's text and gpsCity what
    // the application holds afterwards.
    struct Case {
        const char* name;
        std::function<void()> script;
        std::string shown;
        std::string gpsCity;
    };
    const std::string failed = localizedString("Locate Failed");
    // The suffix 市 is cut from the name, and a municipality, whose city field is empty, is named
    // by its province field. An answer without a place clears the application's city, while a
    // failure or a missing permission leaves the earlier 杭州 in place.
    const std::vector<Case> cases{
        {"a city", [] { map::MapServer::injectReverseGeocode({"", "江苏省", "苏州市", ""}); }, "苏州", "苏州"},
        {"a municipality", [] { map::MapServer::injectReverseGeocode({"", "上海市", "", ""}); }, "上海", "上海"},
        {"nothing", [] { map::MapServer::injectReverseGeocode({}); }, failed, ""},
        {"a failure", [] { map::MapServer::failNextReverseGeocode(1806); }, failed, "杭州"},
        {"no permission", [] { map::PositionSource::setAuthorizationStatus(map::AuthorizationStatus::Denied); }, failed, "杭州"},
    };
    for (const auto& c : cases) {
        // Both values are set again for each case, since the case before may have changed the city
        // or denied the permission.
        AppDelegate::shared().setGpsCity("杭州");
        map::PositionSource::setAuthorizationStatus(map::AuthorizationStatus::AuthorizedWhenInUse);
        c.script();
        auto picker = open(false);
        EXPECT_EQ(picker->gpsCityText(), c.shown) << c.name;
        EXPECT_EQ(AppDelegate::shared().gpsCity(), c.gpsCity) << c.name;
    }
    ASSERT_FALSE(map::MapServer::reverseGeocodeRequests().empty());
    EXPECT_TRUE(map::MapServer::reverseGeocodeRequests().back().requireExtension);
}

TEST_F(SelectCityViewControllerTest, NormalModeAnswersAtOnceAndCloses)
{
    cacheCities({city("上海", "128", "1"), city("北京", "96", "1"), city("Ölstadt", "3")});
    map::MapServer::injectReverseGeocode({"", "北京市", "", ""});
    auto picker = open(false);
    picker->didSelectRow(*picker->tableView(), {0, 0});
    EXPECT_THAT(answers, ElementsAre("全国"));
    EXPECT_FALSE(pickerShown());

    // Queued again because the next choice is the located city itself; the later openings choose
    // from the lists and need no located city.
    map::MapServer::injectReverseGeocode({"", "北京市", "", ""});
    picker = open(false);
    picker->didSelectRow(*picker->tableView(), {1, 0});
    picker = open(false);
    picker->popViewController(*std::make_shared<ui::Button>(ui::Rect{}, ui::Button::Type::Custom));
    EXPECT_TRUE(pickerShown()) << "a tag off the list does nothing";
    auto button = std::make_shared<ui::Button>();
    // Hot city buttons carry 100 plus their position in the hot list, so 101 is the second one,
    // 北京.
    button->setTag(101);
    picker->popViewController(*button);
    picker = open(false);
    picker->didSelectRow(*picker->tableView(), {3, 0}); // B: 北京
    EXPECT_THAT(answers, ElementsAre("全国", "北京", "北京", "北京"));

    picker = open(false);
    picker->searchBar()->searchField()->insertText("olst");
    ASSERT_EQ(picker->searchedDataSource().size(), 1u) << "case and diacritics are folded";
    // The result table shares its row handler with the main table, so the table passed in decides
    // which list the row number refers to.
    picker->didSelectRow(*picker->searchController()->searchResultsTableView(), {0, 0});
    EXPECT_EQ(answers.back(), "Ölstadt");
    picker = open(false);
    picker->searchBar()->searchField()->insertText("全");
    ASSERT_EQ(picker->searchedDataSource().size(), 1u);
    // The whole-country entry can be found by search although it is not among the cached cities.
    EXPECT_EQ(picker->searchedDataSource()[0]->name, "全国");
}

TEST_F(SelectCityViewControllerTest, AnEmptyGpsCityIsNeverAnsweredAndAFailedOneOffersTheSettings)
{
    AppDelegate::shared().setGpsCity("");
    // An answer with an address but no province or city counts as a failed location.
    map::MapServer::injectReverseGeocode({"somewhere", "", "", ""});
    auto picker = open(false);
    ASSERT_EQ(picker->gpsCityText(), localizedString("Locate Failed"));
    picker->didSelectRow(*picker->tableView(), {1, 0});
    EXPECT_THAT(alerts(), ElementsAre("定位服务未开启/请在系统设置中开启定位服务"));
    pressAlert(1);
    EXPECT_EQ(navigation->topViewController(), root) << "to the root, then the settings page";
    EXPECT_THAT(ui::Application::shared().openedURLs(), ElementsAre(ui::Application::OpenSettingsURLString));

    picker = open(true);
    ASSERT_EQ(AppDelegate::shared().gpsCity(), "");
    // Appearing again restarts the location. The event loop is deliberately not run afterwards, so
    // the answer is still outstanding when the row is chosen.
    picker->viewWillAppear(false); // "Locating" until the answer comes
    ASSERT_EQ(picker->gpsCityText(), localizedString("Locating"));
    picker->didSelectRow(*picker->tableView(), {1, 0});
    EXPECT_EQ(hudText(*picker), localizedString("Locating"));
    EXPECT_THAT(alerts(), IsEmpty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(SelectCityViewControllerTest, PlayCityModeSavesTheCityBeforeAnsweringIt)
{
    cacheCities({city("上海", "128", "1"), city("长沙", "0")});
    MySelfSingleton::sharedInstance().setToken("t-1");
    MySelfSingleton::sharedInstance().setUser_token("t-1");
    auto picker = open(true);
    // The whole country cannot be a play city: the choice only brings up a hint, and the picker
    // stays open.
    picker->didSelectRow(*picker->tableView(), {0, 0});
    EXPECT_EQ(hudText(*picker), "必须选择一个城市");
    advance(1);

    auto hot = std::make_shared<ui::Button>();
    hot->setTag(100);
    picker->popViewController(*hot);
    EXPECT_THAT(alerts(), ElementsAre("/选择上海为约玩城市?"));
    pressAlert(0);
    EXPECT_FALSE(pickerShown()) << "Cancel closes the picker";
    EXPECT_TRUE(answers.empty());

    // The replies are used up in this order by the three saves below: a refusal, a network failure
    // and a success.
    transport->replyOnce("UpdateGodCity", FakeTransport::json({{"code", "8020"}, {"msg", "城市不可用"}}));
    transport->replyOnce("UpdateGodCity", FakeTransport::failure());
    transport->replyOnce("UpdateGodCity", FakeTransport::json({{"code", "8000"}, {"msg", ""}}));
    picker = open(true);
    picker->didSelectRow(*picker->tableView(), {3, 0}); // C: 长沙, offered in this mode
    EXPECT_THAT(alerts(), ElementsAre("/保存长沙为约玩城市?"));
    pressAlert(1);
    runUntilIdle();
    EXPECT_EQ(hudText(*picker), "城市不可用");
    EXPECT_TRUE(pickerShown());
    advance(1);
    // The first round meets the network failure and the second the success. The second can only
    // work because the picker stays open after a failed save.
    for (int attempt = 0; attempt < 2; ++attempt) {
        picker->didSelectRow(*picker->tableView(), {3, 0});
        pressAlert(1);
        runUntilIdle();
    }
    const auto sent = transport->receivedFor("UpdateGodCity");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back().body["token"], "t-1");
    EXPECT_EQ(sent.back().body["city_name"], "长沙");
    // Three saves were sent but one answer was given, so the callback waits for the server's
    // success code.
    EXPECT_THAT(answers, ElementsAre("长沙"));
    EXPECT_FALSE(pickerShown());
}

} // namespace
} // namespace kvr::test
