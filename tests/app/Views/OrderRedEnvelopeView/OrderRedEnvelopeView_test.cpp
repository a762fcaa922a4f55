// The after-order red-envelope popup and what its hosts keep: closing, sharing, the share content.
#include "Views/OrderRedEnvelopeView/OrderRedEnvelopeView.h"

#include "KvrNestCacheManager.h"
#include "Models/OrderShareInfoViewModel.h"
#include "app/AppTest.h"

#include "ui/Driver.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class OrderRedEnvelopeViewTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        window = show(std::make_shared<ui::ViewController>());
    }

    void TearDown() override
    {
        window.reset();
        AppTest::TearDown();
    }

    std::shared_ptr<ui::Window> window;
};

TEST_F(OrderRedEnvelopeViewTest, OnlyTheCloseButtonAndTheBackdropCloseIt)
{
    auto popup = std::make_shared<OrderRedEnvelopeView>(ui::Screen::main().bounds());
    window->addSubview(popup);
    int friends = 0;
    int timeline = 0;
    popup->setShareWechatFriendsButtonActionBlock([&] { ++friends; });
    popup->setShareWechatTimeLineButtonActionBlock([&] { ++timeline; });
    runUntilIdle();
    ui::Driver driver;

    // The picture and the card's own background keep it.
    EXPECT_TRUE(driver.multiTap(*popup->bgView, 1)); // on the picture, which passes touches to the card
    popup->touchesBegan({ui::Touch{popup->bgView->convertPoint({3, 270}, nullptr)}});
    EXPECT_FALSE(popup->isHidden());

    // Each share tap shares again and leaves it shown.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(driver.tap(*popup->shareWechatFriendsButton));
        EXPECT_TRUE(driver.tap(*popup->shareWechatTimeLineButton));
    }
    EXPECT_EQ(friends, 2);
    EXPECT_EQ(timeline, 2);
    EXPECT_FALSE(popup->isHidden());

    // A touch just outside the card closes it; so does the close button.
    const auto card = popup->bgView->frame();
    popup->touchesBegan({ui::Touch{{card.minX() - 1, card.midY()}}});
    EXPECT_TRUE(popup->isHidden());
    popup->setHidden(false);
    EXPECT_TRUE(driver.tap(*popup->cancelButton));
    EXPECT_TRUE(popup->isHidden());
}

TEST_F(OrderRedEnvelopeViewTest, AHostLaysItHiddenOnTheKeyWindowAndTakesItAwayWhenItGoes)
{
    auto host = OrderRedEnvelopeHost::create();
    const auto popup = host->orderRedEnvelopeView();
    EXPECT_EQ(popup->superview(), window.get());
    EXPECT_TRUE(popup->isHidden());
    host->show();
    EXPECT_FALSE(popup->isHidden());
    host.reset();
    EXPECT_EQ(popup->superview(), nullptr);
}

TEST_F(OrderRedEnvelopeViewTest, AHostSharesTheDefaultsWithoutCachedInfoAndNoPictureWhenItFails)
{
    const auto host = OrderRedEnvelopeHost::create();
    runUntilIdle();
    const OrderShareInfoViewModel defaults{OrderShareInfo{}};
    EXPECT_EQ(host->share_title, defaults.title);
    EXPECT_EQ(host->share_describe, defaults.share_describe);
    EXPECT_EQ(host->share_url, defaults.share_url);
    EXPECT_FALSE(host->share_image); // no image loader in this test: the share goes without

    OrderShareInfo cached;
    cached.title = "送你红包";
    cached.share_url = "https://content.test/hb";
    KvrNestCacheManager::defaultManager().archiveOrderShareInfo(cached);
    host->getOrderShareInfo();
    EXPECT_EQ(host->share_title, "送你红包");
    EXPECT_EQ(host->share_url, "https://content.test/hb");
    EXPECT_EQ(host->share_describe, defaults.share_describe);
}

} // namespace
} // namespace kvr::test
