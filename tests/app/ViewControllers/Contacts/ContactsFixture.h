#pragma once
// What the tests of the contact screens share: a signed-in viewer on the fake transport, users as
// the server lists them, and the screen pushed on a navigation stack in a window.
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "KvrNestCacheManager.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/TextMeasurer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace kvr::test {

class ContactsTest : public AppTest {
protected:
    static constexpr const char* kViewer = "viewer";

    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::failure());
        MySelfSingleton::sharedInstance().setToken(kViewer);
        MySelfSingleton::sharedInstance().setUser_token(kViewer);
    }
    void TearDown() override
    {
        KvrNestCacheManager::resetDefaultManager();
        AppTest::TearDown();
    }

    /// A user as the lists send one; `extra` adds or replaces keys.
    static nlohmann::json listedUser(const std::string& token, const std::string& nickname, nlohmann::json extra = nlohmann::json::object())
    {
        nlohmann::json user{{"user_token", token}, {"nickname", nickname}, {"avatar", "http://host/" + token + ".jpg"},
                            {"gender", "1"},       {"age", "20"},          {"birthday", "2000-01-01"},
                            {"distance", "1234"},  {"times", "3分钟前"},   {"god_icons", nlohmann::json::array()}};
        user.update(extra);
        return user;
    }
    static FakeTransport::Reply succeeded(const nlohmann::json& result) { return FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", result}}); }
    static FakeTransport::Reply refused(const std::string& msg) { return FakeTransport::json({{"code", "8001"}, {"msg", msg}, {"result", ""}}); }

    static void setFirstLoad(bool first)
    {
        auto& cache = KvrNestCacheManager::defaultManager();
        auto flags = cache.getViewControllerFirstLoadSettings();
        flags.contactFriendFirstLoad = flags.followersFirstLoad = flags.blackListFirstLoad = first;
        cache.archiveViewControllerFirstLoadSettings(flags);
    }

    /// `screen` pushed over a plain root, shown and settled.
    template <typename Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen)
    {
        if (!navigation) {
            navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
            window = show(navigation);
        }
        navigation->pushViewController(screen, false);
        driver.settle();
        return screen;
    }
    void popTop()
    {
        navigation->popViewController(false);
        driver.settle();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

} // namespace kvr::test
