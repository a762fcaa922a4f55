// The order form: restoring the last order, the rows and their sheets, favourite places and
// publishing.
#include "ViewControllers/OrderViewController/OrderViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrUserKeys.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"
#include "ViewControllers/OrderViewController/OrderGenderCell.h"
#include "ViewControllers/SelectFavoritePOIViewController/SelectFavoritePOIViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "Views/CancelOrderConfirmView/CancelOrderConfirmView.h"
#include "app/TabBar/MainTabBarTest.h"

#include "foundation/UserDefaults.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Tests pick from this list by position: (0, 0) is "101", (1, 0) is "201" and (1, 1) is "202".
// Only "101" is online and so has no place row. "101" and "201" both offer level keys 1 and 3 with
// 1 as the default, while "202" offers just key 9 and marks no default, which exercises the level
// placeholder.
const nlohmann::json kCategories = nlohmann::json::parse(R"([
  {"cat_name":"线上游戏","sub_cat_list":[
    {"cat_id":"101","cat_name":"王者荣耀","is_online":"1","unit":"局",
     "search_level":[{"key":"1","value":"不限","is_default":"1"},{"key":"3","value":"黄金以上","is_default":"0"}]}]},
  {"cat_name":"线下娱乐","sub_cat_list":[
    {"cat_id":"201","cat_name":"台球","is_online":"0","unit":"小时","poi_keyword":"台球","poi_type_code":"080000",
     "search_level":[{"key":"1","value":"不限","is_default":"1"},{"key":"3","value":"高手","is_default":"0"}]},
    {"cat_id":"202","cat_name":"桌游","is_online":"0","unit":"小时","search_level":[{"key":"9","value":"新手","is_default":"0"}]}]}])");

// Builds a favourite place as the server sends it, with coordinates as strings. The name also goes
// into the id, so places with different names get different ids.
nlohmann::json favorite(const char* name, const char* catId)
{
    return {{"id", std::string("f-") + name}, {"poi_name", name}, {"poi_address", "中山路1号"}, {"poi_lat", "31.21"},
            {"poi_lng", "121.4"}, {"cat_id", catId}};
}

// Opens the form through the tab bar and works it by its rows and sheets. The row and sheet
// helpers read `form` and `window`, so openForm() has to run before them. Categories are not
// cached by default; a test that needs them calls cacheCategories() before opening the form.
class OrderViewControllerTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        AppDelegate::shared().setDisplayCity("上海");
        AppDelegate::shared().setLocationCoordinate2D({31.2, 121.4});
        // These are the standing answers: no favourites, the full category list and no recommended
        // stores. Tests put their own answers over them with reply() or replyOnce().
        transport->reply("GetUserFavoritePoi", FakeTransport::json(ok(nlohmann::json::array())));
        transport->reply("GetCityCategoryList", FakeTransport::json(ok({{"city_cat_list", kCategories}})));
        transport->reply("GetCityCatStoreList", FakeTransport::json(ok({{"recommand_store_list", nlohmann::json::array()}})));
        // The fixed clock makes the times on the wheels predictable: with it, row 1 of the hour
        // wheel is 10:30.
        setNow(localTime("2017-07-14 10:05:40"));
    }


    // Stores the list under the same city that SetUp() makes the display city; under another name
    // the form would not find it.
    static void cacheCategories()
    {
        auto& manager = KvrNestCacheManager::defaultManager();
        auto cache = manager.getCityCategoryCache();
        cache.updateCityCategoryList(KvrModelMapper::modelsFromJson<CityCategory>(kCategories), "上海");
        manager.archiveCityCategoryCache(cache);
    }

    // The names are stored as "?", so a real name such as "台球" in a row must have been looked up
    // in the category list by its id and cannot be an echo of the stored record.
    static void storeDefaults(const char* categoryId, const char* levelKey, const char* gender, const char* place)
    {
        KvrRecordStore::saveOrderDefaults(kUserToken, {categoryId, "?"}, {levelKey, "?"}, {gender, "?"},
                                          {place, "中山路1号", "31.21", "121.4"});
    }

    /// The form as the centre button opens it.
    OrderViewController& openForm()
    {
        showTabBar();
        AppDelegate::shared().setWindow(window);
        ui::Driver().tap(*tabBar->centerButton());
        runUntilIdle();
        // `navigation` is a plain pointer and does not keep the controller alive, while `form`
        // shares ownership. Both are replaced each time the form is opened, so values taken from
        // an earlier form must not be used afterwards.
        navigation = dynamic_cast<ui::NavigationController*>(tabBar->presentedViewController());
        form = std::dynamic_pointer_cast<OrderViewController>(navigation->viewControllers().front());
        return *form;
    }

    // The place row has a cell class of its own, so the common class is tried first. The second
    // cast is to a reference and throws if the row holds some other kind of cell, such as the
    // gender row.
    std::string rowValue(long row)
    {
        auto cell = form->tableView()->cellForRow({0, row});
        if (auto* value = dynamic_cast<CreatOrderCell*>(cell.get()))
            return value->subTitle()->text();
        return dynamic_cast<CreateOrderLocaleCell&>(*cell).subTitle()->text();
    }

    /// The picker sheet shown over the window, if any.
    template <class Sheet>
    std::shared_ptr<Sheet> shownSheet()
    {
        for (const auto& view : window->subviews()) {
            if (auto sheet = std::dynamic_pointer_cast<Sheet>(view))
                return sheet;
        }
        return nullptr;
    }

    // Turns the category wheel before the sub category wheel, because the second index counts
    // within the chosen category. The closing runUntilIdle() lets the favourites request that a
    // choice may start finish before the caller looks at the result.
    void chooseCategory(long category, long sub)
    {
        form->showCategoryPickerViewWithTableView();
        auto sheet = shownSheet<OnePickerView>();
        ui::Driver driver;
        driver.turnWheel(*sheet->picker(), 0, category);
        driver.turnWheel(*sheet->picker(), 1, sub);
        driver.tap(*sheet->confirmButton());
        runUntilIdle();
    }

    // Needs a category to be chosen already, since the time row opens the category sheet until
    // then. The rows count from 0: duration row 1 stands for 2 hours.
    void chooseTime(long hourRow, long durationRow)
    {
        ui::Driver().selectRow(*form->tableView(), {0, OrderViewController::TimeRow});
        auto sheet = shownSheet<OrderSelectTimeAndDurationView>();
        ui::Driver driver;
        driver.turnWheel(*sheet->timePickerView(), 1, hourRow);
        driver.turnWheel(*sheet->hourPickerView(), 0, durationRow);
        driver.tap(*sheet->confirmButton());
    }

    ui::ViewController* top() { return navigation->topViewController().get(); }

    ui::NavigationController* navigation = nullptr;
    std::shared_ptr<OrderViewController> form;
};

TEST_F(OrderViewControllerTest, TheFormOpensWithTheLastOrdersChoicesButNeverItsTime)
{
    struct Case {
        const char* name;
        bool cached;
        const char* category;
        const char* level;
        const char* gender;
        const char* place;
        std::vector<std::string> values; // category, level, time, place ("" without a place row)
        long genderIndex;
    };
    // A stored level survives only if the category still offers its key. Key 7 is not offered, so
    // "201" falls back to its default "不限", and "202", which has no default, shows the
    // placeholder. The place row is there only for a known offline category. Stored genders "0"
    // and "1" select buttons 1 and 2; "2" and the unknown "9" both select button 0.
    const std::vector<Case> cases{
        {"offline category", true, "201", "3", "0", "星海台球", {"台球", "高手", "选择时间", "星海台球"}, 1},
        {"level no longer offered", true, "201", "7", "1", "星海台球", {"台球", "不限", "选择时间", "星海台球"}, 2},
        {"no default level", true, "202", "7", "2", "", {"桌游", "选择等级", "选择时间", "选择地点"}, 0},
        {"online category", true, "101", "3", "9", "星海台球", {"王者荣耀", "黄金以上", "选择时间", ""}, 0},
        {"category gone", true, "999", "3", "0", "星海台球", {"选择品类", "选择等级", "选择时间", ""}, 1},
        {"empty cache", false, "201", "3", "0", "星海台球", {"选择品类", "选择等级", "选择时间", ""}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the cache left by the previous case, so that "empty cache" really starts without
        // categories.
        KvrNestCacheManager::defaultManager().archiveCityCategoryCache(CityCategoryCache::init());
        if (c.cached)
            cacheCategories();
        storeDefaults(c.category, c.level, c.gender, c.place);
        const auto categoryLists = transport->receivedFor("GetCityCategoryList").size();
        // The home tab asks for the city's categories as the tab bar loads (no answer here); the
        // form only without a cache.
        transport->replyOnce("GetCityCategoryList", FakeTransport::failure());
        openForm();
        // One request comes from the home tab and a second from the form when nothing is cached,
        // so "empty cache" expects 2 more than before and the other cases 1.
        EXPECT_EQ(transport->receivedFor("GetCityCategoryList").size(), categoryLists + 1 + (c.cached ? 0 : 1));
        const bool placeRow = !c.values[3].empty();
        ASSERT_EQ(form->tableView()->numberOfRows(0), placeRow ? 6 : 5);
        EXPECT_EQ(rowValue(OrderViewController::CategoryRow), c.values[0]);
        EXPECT_EQ(rowValue(OrderViewController::LevelRow), c.values[1]);
        EXPECT_EQ(rowValue(OrderViewController::TimeRow), c.values[2]);
        if (placeRow)
            EXPECT_EQ(rowValue(OrderViewController::PlaceRow), c.values[3]);
        const auto gender = std::dynamic_pointer_cast<OrderGenderCell>(form->tableView()->cellForRow({0, OrderViewController::GenderRow}));
        EXPECT_EQ(gender->chosenIndex(), c.genderIndex);
        // Maps the button back to the gender code: 0 gives "2", 1 gives "0" and 2 gives "1". For
        // the stored "9" this shows that the form holds "2" and not the unknown code.
        EXPECT_EQ(form->selectedOrderGender().genderType, c.genderIndex == 0 ? "2" : c.genderIndex == 1 ? "0" : "1");
        // The form has to be gone before the next case, which taps the centre button again to open
        // a new one.
        tabBar->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(OrderViewControllerTest, BeforeACategoryEveryRowOpensTheCategorySheetOnce)
{
    cacheCategories();
    openForm();
    for (const long row : {OrderViewController::LevelRow, OrderViewController::TimeRow, OrderViewController::CategoryRow}) {
        ui::Driver().selectRow(*form->tableView(), {0, row});
        ASSERT_TRUE(shownSheet<OnePickerView>()) << row;
        ui::Driver().selectRow(*form->tableView(), {0, row}); // on screen already: nothing more
        // Counts by the common base KvrPickerSheet, so a sheet of another kind opened on top would
        // be noticed too.
        EXPECT_EQ(std::count_if(window->subviews().begin(), window->subviews().end(),
                                [](const auto& view) { return std::dynamic_pointer_cast<KvrPickerSheet>(view) != nullptr; }),
                  1);
        // Without this the next row would find the sheet still on screen, and its check would pass
        // without the row having opened anything.
        shownSheet<OnePickerView>()->dismissPickerView();
    }
    form->orderButtonAction(); // nothing chosen: the category sheet, and nothing sent
    EXPECT_TRUE(shownSheet<OnePickerView>());
    EXPECT_TRUE(transport->receivedFor("CustomerRequestGod").empty());
}

TEST_F(OrderViewControllerTest, ChoosingACategoryTakesItsDefaultLevelAndClearsTimeAndPlace)
{
    cacheCategories();
    openForm();
    // (1, 0) is the offline "201", so the place row appears as the sixth row, and the level is
    // filled in without opening the level sheet.
    chooseCategory(1, 0);
    EXPECT_EQ(form->tableView()->numberOfRows(0), 6);
    EXPECT_EQ(rowValue(OrderViewController::LevelRow), "不限");
    // Hour row 1 and duration row 1 give 10:30 for 2 hours, and the row joins day, start and
    // duration into one text.
    chooseTime(1, 1);
    EXPECT_EQ(rowValue(OrderViewController::TimeRow), "今天  10:30  2小时");
    EXPECT_TRUE(form->isChooseTime());
    form->localCell(); // the place chooser hands back a place
    ui::Driver().selectRow(*form->tableView(), {0, OrderViewController::PlaceRow});
    auto* chooser = dynamic_cast<OrderChoosePOIViewController*>(top());
    ASSERT_TRUE(chooser);
    // The chooser starts from the category's poi_keyword and id and from the display city, not
    // from anything typed in the form.
    EXPECT_EQ(chooser->searchText(), "台球");
    EXPECT_EQ(chooser->catId(), "201");
    EXPECT_EQ(chooser->cityName(), "上海");
    navigation->popViewController(false);
    runUntilIdle();

    // Switching to the online "101" takes the place row away, leaving 5, and puts the time back to
    // its placeholder, so a time picked for one category is not carried over to another.
    chooseCategory(0, 0);
    EXPECT_EQ(form->tableView()->numberOfRows(0), 5);
    EXPECT_EQ(rowValue(OrderViewController::CategoryRow), "王者荣耀");
    EXPECT_EQ(rowValue(OrderViewController::TimeRow), "选择时间");
    EXPECT_FALSE(form->isChooseTime());
    EXPECT_FALSE(form->kvrMapPOIViewModel());
}

// Favourites are kept by city and category. A non-empty cached list is used as it is; an absent or
// empty one leads to one request, whose places are then cached.
TEST_F(OrderViewControllerTest, FavouritePlacesComeFromTheCacheOrOneFetch)
{
    cacheCategories();
    struct Case {
        const char* name;
        std::function<void(FavoritePOICacheList&)> cache;
        std::size_t fetches;
        std::vector<std::string> offered;
    };
    const auto entry = [](const char* city, const char* catId, std::vector<const char*> names) {
        // Captures by copy, because the returned function runs after entry() has ended and its
        // parameters are gone.
        return [=](FavoritePOICacheList& list) {
            FavoritePlaces places;
            for (const char* name : names)
                places.push_back(KvrModelMapper::modelFromJson<KVRMapPOIViewModel>(favorite(name, catId)));
            storeFavoritePlaces(list, city, catId, places);
        };
    };
    // Of these four places only "甲" and "乙" may be offered for "201": one of the others has no
    // name, and the last belongs to "202".
    transport->reply("GetUserFavoritePoi", FakeTransport::json(ok({favorite("甲", "201"), favorite("", "201"),
                                                                   favorite("别类", "202"), favorite("乙", "201")})));
    // An empty cached list counts as missing and is fetched again. The last case puts "202" ahead
    // of "201" for the same city, so a lookup that stopped at the city's first category would
    // fetch needlessly.
    const std::vector<Case> cases{
        {"other cities only", entry("北京", "201", {"京"}), 1, {"甲", "乙"}},
        {"empty list of the category", entry("上海", "201", {}), 1, {"甲", "乙"}},
        {"cached behind another category", [&](FavoritePOICacheList& list) {
             entry("上海", "202", {"别"})(list);
             entry("上海", "201", {"缓存"})(list);
         }, 0, {"缓存"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FavoritePOICacheList list;
        c.cache(list);
        KvrNestCacheManager::defaultManager().archiveFavoritePOICacheList(list);
        runUntilIdle();
        // Taken before the form opens, so the difference covers both opening it and choosing the
        // category.
        const auto fetches = transport->receivedFor("GetUserFavoritePoi").size();
        openForm();
        chooseCategory(1, 0);
        EXPECT_EQ(transport->receivedFor("GetUserFavoritePoi").size() - fetches, c.fetches);
        std::vector<std::string> offered;
        for (const auto& place : *form->favoriteArray())
            offered.push_back(place->vurnShopNameText.value_or(""));
        EXPECT_EQ(offered, c.offered);
        EXPECT_TRUE(form->haveFavorite());
        EXPECT_FALSE(form->localCell()->favouriteButton()->isHidden());
        runUntilIdle();
        // The cache holds the filtered list: after a fetch 2 places are stored, not the 4 that
        // were received.
        const auto stored = favoritePlaces(KvrNestCacheManager::defaultManager().getFavoritePOICacheList(), "上海", "201");
        EXPECT_EQ(stored.size(), c.offered.size());
        tabBar->dismissViewController(false);
        runUntilIdle();
    }
    const auto cities = KvrNestCacheManager::defaultManager().getFavoritePOICacheList();
    // The last case stored two categories for "上海", and they must share one city entry instead of
    // adding a second.
    EXPECT_EQ(std::count_if(cities.begin(), cities.end(), [](const auto& city) { return city->city_name == "上海"; }), 1);
}

TEST_F(OrderViewControllerTest, ARefusedFetchLeavesNoFavouritesOfAnEarlierCategory)
{
    cacheCategories();
    // Queued answers are used in order: the first serves the choice of "201" and the refusal
    // serves "202". The place "甲" must then disappear together with its button, or the form would
    // offer a place from the wrong category.
    transport->replyOnce("GetUserFavoritePoi", FakeTransport::json(ok(nlohmann::json::array({favorite("甲", "201")}))));
    transport->replyOnce("GetUserFavoritePoi", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    openForm();
    chooseCategory(1, 0);
    ASSERT_EQ(form->favoriteArray()->size(), 1u);
    chooseCategory(1, 1);
    EXPECT_TRUE(form->favoriteArray()->empty());
    EXPECT_FALSE(form->haveFavorite());
    EXPECT_TRUE(form->localCell()->favouriteButton()->isHidden());
}

// Adds what a complete order needs: cached categories, one favourite place for "201", and helpers
// to fill in the form and send it with a chosen answer.
class PublishingTest : public OrderViewControllerTest {
protected:
    void SetUp() override
    {
        // The base comes first, because its empty favourites answer is replaced below.
        OrderViewControllerTest::SetUp();
        cacheCategories();
        transport->reply("GetUserFavoritePoi", FakeTransport::json(ok(nlohmann::json::array({favorite("星海台球", "201")}))));
        transport->reply("CustomerGetResponseList", FakeTransport::failure());
        transport->reply("CancelRidIro", FakeTransport::failure());
    }

    /// The form filled in: the category at (row, sub row), its default level, the hour row at
    /// `hourRow` for 2 hours, and for an offline category the favourite place.
    void fill(long category, long sub, long hourRow = 1)
    {
        openForm();
        // The category goes before the time, since choosing a category clears the time.
        chooseCategory(category, sub);
        chooseTime(hourRow, 1);
        if (form->hideAddress())
            return;
        ui::Driver().tap(*form->localCell()->favouriteButton());
        runUntilIdle();
        // The favourites sheet is a child controller of the form, unlike the picker sheets, which
        // are views on the window, so shownSheet() cannot find it. Row 0 is "星海台球", the only
        // favourite.
        for (const auto& child : form->childViewControllers()) {
            if (auto sheet = std::dynamic_pointer_cast<SelectFavoritePOIViewController>(child))
                ui::Driver().selectRow(*sheet->tableView(), {0, 0});
        }
        runUntilIdle();
    }

    // The answer is queued before the tap and serves a single request, so each call decides the
    // outcome of its own order. On return the answer has been handled.
    void publish(FakeTransport::Reply reply)
    {
        transport->replyOnce("CustomerRequestGod", std::move(reply));
        ui::Driver().tap(*form->orderButton());
        runUntilIdle();
    }

    static std::string stored(std::string (*key)(std::string_view))
    {
        return ns::UserDefaults::standardUserDefaults().stringForKey(key(kUserToken)).value_or("<none>");
    }
};

TEST_F(PublishingTest, TheRequestCarriesTheFormAndNoPlaceForAnOnlineCategory)
{
    fill(1, 0);
    ASSERT_EQ(rowValue(OrderViewController::PlaceRow), "星海台球");
    publish(FakeTransport::failure());
    // A failed request keeps nothing from being sent again: this opens a new form, whose order
    // must not contain the place of the first one.
    fill(0, 0);
    publish(FakeTransport::failure());
    const auto sent = transport->receivedFor("CustomerRequestGod");
    ASSERT_EQ(sent.size(), 2u);
    // The coordinates are those of the chosen place, latitude 31.21, not the user's own 31.2. The
    // start is sent with its seconds, although the row shows only hours and minutes.
    EXPECT_EQ(sent[0].body, (nlohmann::json{{"token", kUserToken}, {"play_category", "201"}, {"game_name", ""},
                                            {"god_gender", "2"}, {"god_price", ""}, {"play_city", "上海"},
                                            {"play_poi_name", "星海台球"}, {"begin_time", "2017-07-14 10:30:00"},
                                            {"hours", "2"}, {"play_poi_lat", "31.21"}, {"play_poi_lng", "121.4"},
                                            {"play_poi_address", "中山路1号"}, {"memo", ""}, {"level", "1"}, {"v_num", "35"}}));
    // The place fields are sent as empty strings and not left out, while the city is still
    // included.
    EXPECT_EQ(sent[1].body, (nlohmann::json{{"token", kUserToken}, {"play_category", "101"}, {"game_name", ""},
                                            {"god_gender", "2"}, {"god_price", ""}, {"play_city", "上海"},
                                            {"play_poi_name", ""}, {"begin_time", "2017-07-14 10:30:00"},
                                            {"hours", "2"}, {"play_poi_lat", ""}, {"play_poi_lng", ""},
                                            {"play_poi_address", ""}, {"memo", ""}, {"level", "1"}, {"v_num", "35"}}));
    // After a failure the progress display is gone and the form stays on top, so the user can try
    // again.
    EXPECT_FALSE(ui::ProgressHUD::forView(*form->view()));
    EXPECT_EQ(top(), form.get());
}

TEST_F(PublishingTest, EachReplyStoresAndOpensWhatItSays)
{
    // One answer to the request and everything it should change: stored order values, the screen
    // on top, the pulse of the centre button and the saved defaults.
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        std::string orderId;     // "<none>": nothing stored
        std::string orderTime;
        std::string orderAddress;
        bool waiting;
        std::optional<bool> pulse; // started or stopped; nothing: left as it was
        bool defaultsSaved;
    };
    const auto json = [](nlohmann::json reply) { return FakeTransport::json(std::move(reply)); };
    // The order id comes from play_order_id when present, so "m" is ignored, and otherwise from
    // msg, as with "882". Code 8071 also carries the id in msg and opens the waiting screen, but
    // stores no time, address or defaults. The order time is the start plus the duration: 10:30
    // and 2 hours give 10:30~12:30.
    const std::vector<Case> cases{
        {"published", json(ok({{"play_order_id", "881"}, {"msg", "m"}})), "881", "2017-07-14 10:30~12:30", "星海台球", true, true, true},
        {"id in msg", json(ok({{"msg", "882"}})), "882", "2017-07-14 10:30~12:30", "星海台球", true, true, true},
        {"no id", json(ok(nlohmann::json::object())), "<none>", "<none>", "<none>", false, std::nullopt, false},
        {"pending", json({{"code", "8071"}, {"msg", "77"}}), "77", "<none>", "<none>", true, true, false},
        {"gone", json({{"code", "8072"}, {"msg", "订单已失效"}}), "<none>", "<none>", "<none>", false, false, false},
        {"banned", json({{"code", "8073"}, {"result", {{"text_0", "a"}, {"text_1", "b"}, {"text_2", "c"}}}}), "<none>", "<none>", "<none>", false, std::nullopt, false},
        {"refused", json({{"code", "8001"}, {"msg", "no"}}), "<none>", "<none>", "<none>", false, std::nullopt, false},
        {"network", FakeTransport::failure(), "<none>", "<none>", "<none>", false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        for (const auto& key : KvrUserKeys::pendingRequestKeys(kUserToken))
            defaults.removeObjectForKey(key);
        // Starts from "202" while the form orders "201", so the category found afterwards tells
        // whether the defaults were saved.
        storeDefaults("202", "9", "2", "");
        tabBar.reset();
        fill(1, 0);
        defaults.setString("old", KvrUserKeys::playOrderId(kUserToken)); // "8072" forgets it
        if (std::string(c.name) != "gone")
            defaults.removeObjectForKey(KvrUserKeys::playOrderId(kUserToken));
        // Puts the pulse in the state opposite to the expected one. It is left running where the
        // answer should stop it, and stopped where the answer should start it. Where nothing
        // should change it keeps running, which is why the check below takes a missing value as
        // true.
        tabBar->startOrderEffect();
        if (c.pulse.value_or(false))
            tabBar->stopOrderEffect();
        publish(c.reply);
        EXPECT_EQ(stored(KvrUserKeys::playOrderId), c.orderId);
        EXPECT_EQ(stored(KvrUserKeys::orderTime), c.orderTime);
        EXPECT_EQ(stored(KvrUserKeys::orderAddress), c.orderAddress);
        EXPECT_EQ(dynamic_cast<SelectGodViewController*>(top()) != nullptr, c.waiting);
        EXPECT_EQ(!tabBar->centerButton()->animationKeys().empty(), c.pulse.value_or(true));
        const auto record = KvrRecordStore::orderDefaults(kUserToken);
        EXPECT_EQ(record->userOrderCategoryDefaultsRLM->categoryID, c.defaultsSaved ? "201" : "202");
        if (c.defaultsSaved) {
            EXPECT_EQ(record->userOrderLevelDefaultsRLM->key, "1");
            EXPECT_EQ(record->userOrderGenderDefaultsRLM->genderType, "2");
            EXPECT_EQ(record->userOrderPOIDefaultsRLM->poiName, "星海台球");
            EXPECT_EQ(record->userOrderPOIDefaultsRLM->poiLatitude, "31.21");
        }
        std::shared_ptr<CancelOrderConfirmView> dialog;
        for (const auto& view : window->subviews())
            dialog = dialog ? dialog : std::dynamic_pointer_cast<CancelOrderConfirmView>(view);
        EXPECT_EQ(dialog != nullptr, std::string(c.name) == "banned");
        if (dialog) {
            // The dialog joins text_0 and text_1 in its first label and puts text_2 in the second.
            EXPECT_EQ(dialog->descriptionLabel0()->attributedText()->string(), "ab");
            EXPECT_EQ(dialog->descriptionLabel1()->attributedText()->string(), "c");
            EXPECT_FALSE(dialog->hasCancelButton());
            // The dialog sits on the window and not on the form, so dismissing the form is not
            // relied on to remove it; left there, it would be found by the next case.
            dialog->removeFromSuperview();
        }
        tabBar->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(PublishingTest, AnOrderTimeEndsOnTheNextDayAfterMidnight)
{
    setNow(localTime("2017-07-14 23:10:00")); // the first start is 23:30
    // Hour row 0 is the first start, 23:30, and `fill` always takes 2 hours, so the order ends at
    // 01:30. The stored time carries the date of the start only.
    fill(0, 0, 0);
    publish(FakeTransport::json(ok({{"play_order_id", "900"}})));
    EXPECT_EQ(transport->receivedFor("CustomerRequestGod").back().body["begin_time"], "2017-07-14 23:30:00");
    EXPECT_EQ(stored(KvrUserKeys::orderTime), "2017-07-14 23:30~01:30");
    // The category is online, so no address is stored, and the saved place record has no name.
    EXPECT_EQ(stored(KvrUserKeys::orderAddress), "<none>");
    EXPECT_FALSE(KvrRecordStore::orderDefaults(kUserToken)->userOrderPOIDefaultsRLM->poiName);
}

} // namespace
} // namespace kvr::test
