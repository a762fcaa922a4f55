#pragma once
// What the god's order screens' tests share: an order as the server sends it to the god, its view
// model, and a signed-in user with a navigation stack on screen.
#include "Models/KvrModelMapper.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "app/TabBar/MainTabBarTest.h"

#include "ui/NavigationController.h"

namespace kvr::test {

/// A detail reply's order: the test's now is 2017-07-14 10:40:00 in Shanghai.
inline nlohmann::json godOrder(nlohmann::json changes = nlohmann::json::object())
{
    nlohmann::json order{{"id", "6001"},
                         {"status", "1"},
                         {"begin_time", "2017-07-14 12:00:00"},
                         {"hours", "2"},
                         {"unit", "小时"},
                         {"price", "30"},
                         {"total_fee", "60"},
                         {"rate_money", "6"},
                         {"play_category_name", "英雄联盟"},
                         {"play_poi_name", "星空网咖"},
                         {"play_poi_address", "南京西路1号"},
                         {"play_poi_lat", "31.2"},
                         {"play_poi_lng", "121.4"},
                         {"is_free", "0"},
                         {"user_id", "77"},
                         {"user_comment_rate", "4.5"},
                         {"buyer_model", {{"nickname", "阿杰"}, {"user_token", "buyer-token"}, {"avatar", ""}, {"customer_rate_count", "3"}}}};
    if (changes.is_object())
        order.update(changes);
    return order;
}

inline std::shared_ptr<GodPlayOrderViewModel> godViewModel(const nlohmann::json& order, bool request = true)
{
    return std::make_shared<GodPlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(order), request);
}

class GodOrderTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        transport->replyToUnscripted(FakeTransport::failure());
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
    }

    void TearDown() override
    {
        navigation.reset();
        MainTabBarTest::TearDown();
    }

    void push(const std::shared_ptr<ui::ViewController>& screen)
    {
        navigation->pushViewController(screen, false);
        runUntilIdle();
    }

    /// Takes the stack back to its root screen.
    void reset()
    {
        navigation->popToRootViewController(false);
        advance(2);
        runUntilIdle();
    }

    std::vector<std::string> words;
    std::shared_ptr<ui::NavigationController> navigation;
};

} // namespace kvr::test
