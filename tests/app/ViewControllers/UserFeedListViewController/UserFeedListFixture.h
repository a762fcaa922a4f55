#pragma once
// The harness of the feed list's tests: the fake transport behind a fake object store, the fixed
// text measurer, a signed-in viewer, an upload token the server hands out, and the list shown in a
// navigation stack.
#include "MySelfSingleton.h"
#include "ViewControllers/UserFeedListViewController/UserFeedListViewController.h"
#include "app/AppTest.h"
#include "support/FakeObjectStore.h"
#include "support/FakeTransport.h"

#include "net/NetworkConfig.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/TextMeasurer.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr::test {

/// `count` feeds of `owner` from number `first` on (ids 500 + n), each with a 750 x 200 picture.
inline nlohmann::json userFeeds(int first, int count, const std::string& owner = kSignedInUserToken)
{
    auto page = nlohmann::json::array();
    for (int i = first; i < first + count; ++i)
        page.push_back({{"id", std::to_string(500 + i)}, {"user_token", owner}, {"content", "上分日记" + std::to_string(i)},
                        {"img_size", "750x200"}, {"times", std::to_string(i + 1) + "小时前"}, {"love_count", "3"}, {"is_loved", "0"}});
    return page;
}

class UserFeedListFixture : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport = FakeTransport::install();
        store = FakeObjectStore::install(transport);
        transport->replyToUnscripted(FakeTransport::failure());
        transport->reply("GetQiNiuUploadToken", FakeTransport::envelope({{"UploadToken", "upload-token"}, {"ExpiresDate", "2030-12-31"}}));
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
    }

    /// Shows `list` (the own list when none) with `firstPage` as its first page.
    void open(const nlohmann::json& firstPage, std::shared_ptr<UserFeedListViewController> list = nullptr)
    {
        transport->replyOnce("GetUserDongTaiList", FakeTransport::envelope(firstPage));
        screen = list ? std::move(list) : std::make_shared<UserFeedListViewController>(true);
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        driver.settle();
    }
    std::vector<std::string> huds() const { return hudTexts(*screen->view()); }
    size_t sent(const char* method) const { return transport->receivedFor(method).size(); }
    ui::ViewController* top() const { return navigation->topViewController().get(); }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<FakeObjectStore> store;
    std::shared_ptr<UserFeedListViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

} // namespace kvr::test
