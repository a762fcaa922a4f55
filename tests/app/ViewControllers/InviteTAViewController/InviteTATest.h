#pragma once
// The direct order on a stack of its own in the main window, against scripted replies: a god with
// the categories a test gives, the user's coupons, no favourite places and created orders.
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"

#include "AppDelegate.h"
#include "ViewControllers/SelectFavoritePOIViewController/SelectFavoritePOIViewController.h"
#include "app/TabBar/MainTabBarTest.h"

#include "services/social/MessengerAppClient.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>

namespace kvr::test {

inline constexpr const char* kInviteTAGod = "6f1ed002ab5595859014ebf0951522d9";

/// A category of the god: `traits` may say "online" and "free".
inline nlohmann::json inviteTACategory(const char* id, const char* name, const char* price, const char* traits = "")
{
    const std::string has(traits);
    return {{"cat_id", id},         {"cat_name", name},
            {"game_name", ""},      {"price", price},
            {"unit", "小时"},       {"is_online", has.find("online") != std::string::npos ? "1" : "0"},
            {"is_free", has.find("free") != std::string::npos ? "1" : "0"},
            {"poi_keyword", "台球"}, {"poi_type_code", "080000"}};
}

/// "GetUserProfile"'s result for the god with `categories`, living in `city`.
inline nlohmann::json inviteTAGodProfile(std::vector<nlohmann::json> categories, const char* city = "上海")
{
    return {{"token", kInviteTAGod},
            {"nickname", "小雨"},
            {"avatar", "http://127.0.0.1:8035/files/upload/avatar-20017.jpg"},
            {"is_god", "1"},
            {"god_model",
             {{"cat_list", nlohmann::json(std::move(categories))}, {"city_name", city}, {"current_poi_city", city}, {"god_id", "2017"},
              {"lat", "31.2243"}, {"lng", "121.4454"}}}};
}

inline nlohmann::json inviteTACoupon(const char* id, const char* money, const char* limitMoney, const char* category = "",
                                     const char* city = "")
{
    return {{"id", id},          {"coupon_name", "立减券"}, {"money", money},           {"limit_money", limitMoney},
            {"limit_cat_id", category}, {"limit_city_name", city}, {"status", "1"}, {"end_time", "2030-12-31"}};
}

inline nlohmann::json inviteTAFavourite(const char* name, const char* category)
{
    return {{"id", std::string("f-") + category}, {"poi_name", name}, {"poi_address", "中山路1号"}, {"poi_lat", "31.21"},
            {"poi_lng", "121.4"}, {"cat_id", category}};
}

class InviteTATest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        // The messenger is there, so its pay row asks the service.
        svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(true);
        AppDelegate::shared().setDisplayCity("北京");
        transport->reply("GetUserCouponList", FakeTransport::json(ok(nlohmann::json::array())));
        for (const char* route : {"GetKvrToVurnaRate", "GetPlayOrderDetail"})
            transport->reply(route, FakeTransport::failure());
        transport->reply("GetCityCatStoreList", FakeTransport::json(ok({{"recommand_store_list", nlohmann::json::array()}})));
        transport->reply("GetUserFavoritePoi",
                         FakeTransport::json(ok(nlohmann::json::array({inviteTAFavourite("星海台球", "201"), inviteTAFavourite("星海台球", "202")}))));
        setNow(localTime("2016-05-20 13:20:00"));
    }


    void godOffers(std::vector<nlohmann::json> categories, const char* city = "上海")
    {
        transport->reply("GetUserProfile", FakeTransport::json(ok(inviteTAGodProfile(std::move(categories), city))));
    }

    /// Shows `made` on a stack of its own in the main window and lets its loads arrive.
    InviteTAViewController& open(std::shared_ptr<InviteTAViewController> made)
    {
        screen = std::move(made);
        stack = std::make_shared<ui::NavigationController>(screen);
        window = show(stack);
        AppDelegate::shared().setWindow(window);
        runUntilIdle();
        return *screen;
    }

    InviteTAViewController& open() { return open(std::make_shared<InviteTAViewController>(kInviteTAGod)); }

    long rows(long section) { return screen->numberOfRows(*screen->tableView(), section); }

    std::shared_ptr<ui::TableViewCell> cell(long section, long row) { return screen->tableView()->cellForRow({section, row}); }

    ui::Label& value(long section, long row)
    {
        auto shown = cell(section, row);
        if (auto* plain = dynamic_cast<CreatOrderCell*>(shown.get()))
            return *plain->subTitle();
        return *dynamic_cast<CreateOrderLocaleCell&>(*shown).subTitle();
    }

    std::string text(long section, long row) { return value(section, row).text(); }

    void tapRow(long section, long row)
    {
        ui::Driver().selectRow(*screen->tableView(), {section, row});
        runUntilIdle();
    }

    /// Chooses the category of row `row` in the category sheet.
    void chooseCategory(long row)
    {
        tapRow(InviteTAViewController::FormSection, InviteTAViewController::CategoryRow);
        auto& sheet = *screen->categoryPickerView();
        ui::Driver driver;
        driver.turnWheel(*sheet.picker(), 0, row);
        driver.tap(*sheet.confirmButton());
        runUntilIdle();
    }

    /// Confirms the start `begin` for `duration` hours in the time sheet.
    void chooseTime(const char* begin, const char* duration)
    {
        tapRow(InviteTAViewController::FormSection, InviteTAViewController::TimeRow);
        auto& sheet = *screen->orderSelectTimeAndDurationView();
        ASSERT_TRUE(sheet.isOnScreen());
        sheet.selected(SelectTimeDataModel(begin, duration, "小时"));
        sheet.dismissPickerView();
        runUntilIdle();
    }

    /// Chooses the first favourite place in the place row's favourites sheet.
    void chooseFavouritePlace()
    {
        ui::Driver().tap(*screen->localCell()->favouriteButton());
        runUntilIdle();
        for (const auto& child : screen->childViewControllers()) {
            if (auto sheet = std::dynamic_pointer_cast<SelectFavoritePOIViewController>(child))
                ui::Driver().selectRow(*sheet->tableView(), {0, 0});
        }
        runUntilIdle();
    }

    std::vector<std::string> huds() { return hudTexts(*screen->view()); }

    std::shared_ptr<InviteTAViewController> screen;
    std::shared_ptr<ui::NavigationController> stack;
};

} // namespace kvr::test
