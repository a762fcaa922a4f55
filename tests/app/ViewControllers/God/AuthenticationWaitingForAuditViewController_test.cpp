// The audit screen: its texts and next steps by type and by category status, going back to the
// aptitude lists, applying again, the help page, the questionnaire, and the customer service.
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "Models/KvrModelMapper.h"
#include "Navigation/MessageNavigationController.h"
#include "NotifyMessageManager.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"
#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"
#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewController.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewController.h"

#include "ui/WebView.h"

namespace kvr::test {
namespace {

using Audit = AuthenticationWaitingForAuditViewController;

// Sets a refusal reason in the session and records outside links in calls instead of opening them,
// so a test can compare exactly what would have been opened.
class AuditTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        MySelfSingleton::sharedInstance().setGod_refuse_reason(std::string("资料不全"));
        std::vector<OutsideLink>* opened = &calls;
        KvrOutsideLink::setOpener([opened](const OutsideLink& link) { opened->push_back(link); });
    }

    static std::shared_ptr<Aptitude> aptitude() { return KvrModelMapper::modelFromJson<Aptitude>({{"id", "5"}, {"cert_name", "和平精英"}}); }
    // The reason here differs from the session's "资料不全", so the text on screen tells which source
    // was used.
    static std::shared_ptr<MyselfAptitude> ownApplication(const char* status)
    {
        return KvrModelMapper::modelFromJson<MyselfAptitude>({{"cert_id", "5"}, {"status", status}, {"refuse_reason", "看不清"}});
    }
    // Reads the right bar button whether it is a custom view or a plain title, and returns an
    // empty string when there is none.
    static std::string rightItem(Audit& audit)
    {
        const auto item = audit.navigationItem().rightBarButtonItem();
        return item ? (item->customView() ? item->customView()->visibleText() : item->title()) : "";
    }

    std::vector<OutsideLink> calls;
};

// Opens the screen once per row of the table and checks texts, visible controls and the god order
// count. The screen is driven either by a type or by the status of a category.
TEST_F(AuditTest, TypesChooseTheTextsAndTheNextStep)
{
    // At most one of type and categoryStatus is set; the last row sets neither and expects an
    // empty screen.
    struct Case {
        std::optional<std::string> type;
        std::optional<std::string> categoryStatus;
        std::string headline;
        std::string message;
        std::string bottom;
        std::string extras;  // r red, a re-apply, h help, q questionnaire, p phone
        bool clearsGodOrders;
    };
    const std::string review = "请耐心等待审核结果，其间可以先阅读大神帮助";
    // Types are read as numbers for the texts, so "abc" acts as 0 and "7a" as 7. The phone button
    // needs exactly "7", which is why "7a" shows the frozen texts without it. Category status "0"
    // matches type "7", "3" matches "2" and "4" matches "3", but with the category's own reason.
    const Case cases[] = {
        {"0", {}, "审核中...", review, "我们将在1~3天内审核您的申请", "", false},
        {"2", {}, "审核中...", review, "我们将在1~3天内审核您的申请", "h", false},
        {"3", {}, "审核未通过", "原因:资料不全", "请点击右上角", "a", false},
        {"6", {}, "审核未通过", "原因:资料不全", "请点击右上角", "a", false},
        {"4", {}, "恭喜您！审核通过！", "请填写问卷并提交给我们的“客服”哦~", "我们将在1~3天内回复您提交的问卷", "rq", false},
        {"5", {}, "问卷未通过", "原因:资料不全", "请重新提交问卷", "q", false},
        {"7", {}, "已冻结", "原因:资料不全", "", "p", true},
        {"1", {}, "", "", "", "", false},
        {"9", {}, "", "", "", "", false},
        {"-3", {}, "", "", "", "", false},
        {"abc", {}, "审核中...", review, "我们将在1~3天内审核您的申请", "", false},
        {"7a", {}, "已冻结", "原因:资料不全", "", "", true},
        {{}, "0", "已冻结", "原因:类目违规", "", "p", true},
        {{}, "3", "审核中...", review, "我们将在1~3天内审核您的申请", "h", false},
        {{}, "4", "审核未通过", "原因:类目违规", "请点击右上角", "a", false},
        {{}, "1", "", "", "", "", false},
        {{}, {}, "", "", "", "", false},
    };
    for (const auto& c : cases) {
        const auto label = c.type.value_or("category " + c.categoryStatus.value_or("none"));
        // Set again for every case, because the frozen ones clear it to 0 and the others must
        // leave the 3 alone.
        NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kGodOrder, 3);
        auto audit = c.type ? std::make_shared<Audit>(*c.type) : std::make_shared<Audit>(nullptr, nullptr);
        if (c.categoryStatus)
            audit->godCategory = KvrModelMapper::modelFromJson<GodCategory>({{"status", *c.categoryStatus}, {"refuse_reason", "类目违规"}});
        // The category has to be assigned before this, since the texts are chosen when the screen
        // opens.
        open(audit);
        EXPECT_EQ(audit->title(), "大神资质") << label;
        EXPECT_EQ(audit->sImg()->image()->name(), "S") << label;
        EXPECT_EQ(audit->checkLabel()->text(), c.headline) << label;
        EXPECT_EQ(audit->waitingLabel()->text(), c.message) << label;
        EXPECT_EQ(audit->bottomLabel()->text(), c.bottom) << label;
        // Letters are added in the fixed order r, a, h or p, q and compared as one string, so a
        // new table row must list them in that order.
        std::string extras;
        if (audit->checkLabel()->textColor() == ui::Color::rgb(255, 0, 0))
            extras += "r";
        if (!audit->applyLabel()->isHidden()) {
            extras += "a";
            EXPECT_EQ(rightItem(*audit), "重新申请") << label;
            // The two labels meet in the middle at 187.5: the hint ends where the tappable label
            // begins.
            EXPECT_DOUBLE_EQ(audit->applyLabel()->frame().minX(), 375.0 / 2) << label;
            EXPECT_DOUBLE_EQ(audit->bottomLabel()->frame().maxX(), 375.0 / 2) << label;
        }
        // One button serves as both the help link and the phone link, so only its text tells them
        // apart.
        const auto link = audit->godHelpButton()->visibleText();
        if (!audit->godHelpButton()->isHidden())
            extras += link == "大神帮助" ? "h" : "p";
        if (!audit->bottomBnt()->isHidden())
            extras += "q";
        if (extras.find('p') != std::string::npos) {
            EXPECT_EQ(link, "客服电话 400-820-0035") << label;
            EXPECT_EQ(rightItem(*audit), "联系客服") << label;
        }
        EXPECT_EQ(extras, c.extras) << label;
        EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kGodOrder), c.clearsGodOrders ? 0 : 3) << label;
        // Returns to the root so that the next case starts from the same stack.
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

TEST_F(AuditTest, TheReasonIsTheOwnApplicationsElseTheSessions)
{
    // Both reasons are available here, and the one from the application wins.
    auto withOwn = open(std::make_shared<Audit>("3", aptitude(), ownApplication("2")));
    EXPECT_EQ(withOwn->waitingLabel()->text(), "原因:看不清");
    MySelfSingleton::sharedInstance().setGod_refuse_reason(std::nullopt);
    auto none = open(std::make_shared<Audit>("5"));
    // With neither source the prefix stands alone.
    EXPECT_EQ(none->waitingLabel()->text(), "原因:");
}

// The nearest screen below is used only when no aptitude list is on the stack. An apply list is
// preferred to an own list even if the own list lies deeper: with own, other, apply, apply, back
// lands on index 2 and not on 0. Among lists of the same kind the lowest one is taken.
TEST_F(AuditTest, BackReturnsToTheFirstAptitudeListOnTheStack)
{
    // Factories and not instances, because a screen listed twice has to be two separate objects on
    // the stack.
    const auto apply = [] { return std::make_shared<ApplyAptitudeListViewController>(); };
    const auto own = [] { return std::make_shared<MyselfAptitudeListViewController>(); };
    const auto other = [] { return std::make_shared<ui::ViewController>(); };
    using Make = std::function<ui::ViewControllerPtr()>;
    // The stack above the Me tab's root, and which of it back lands on (-1: the screen below the audit).
    const std::tuple<std::vector<Make>, int> cases[] = {
        {{other, other}, -1},
        {{own, other, apply, apply}, 2},
        {{other, own, own}, 1},
        {{apply, other}, 0},
    };
    for (const auto& [below, landing] : cases) {
        std::vector<ui::ViewControllerPtr> pushed;
        for (const auto& make : below)
            pushed.push_back(open(make()));
        auto audit = open(std::make_shared<Audit>("2"));
        audit->backBarButtonItemAction();
        driver.settle();
        // pushed holds the screens in stack order without the audit screen, so its last entry is
        // the one directly below.
        EXPECT_EQ(topScreen(), landing < 0 ? pushed.back() : pushed[static_cast<size_t>(landing)]) << below.size();
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

// Only status "1" leads to the modify screen. A refused application or none at all leads to a new
// application, and without an aptitude the tap does nothing. The bar button and the label are both
// used, since either one starts the same step.
TEST_F(AuditTest, ReapplyOpensTheModifyScreenOnlyForAnApprovedApplication)
{
    auto audit = open(std::make_shared<Audit>("3", aptitude(), ownApplication("1")));
    audit->rightBarButtonItemClick();
    driver.settle();
    const auto modify = std::dynamic_pointer_cast<ModifyMyselfAptitudeViewController>(topScreen());
    ASSERT_TRUE(modify);
    // The application carries no editing flag, so the modify screen isn't in review.
    EXPECT_FALSE(modify->isMyselfAptitudeModifyInReview());
    EXPECT_EQ(modify->modifyMyselfAptitudeViewModel().aptitudeNameText(), "和平精英");

    for (const auto& own : {ownApplication("2"), std::shared_ptr<MyselfAptitude>()}) {
        audit = open(std::make_shared<Audit>("3", aptitude(), own));
        driver.tap(*audit->applyLabel());
        driver.settle();
        const auto applying = std::dynamic_pointer_cast<ApplyAptitudeViewController>(topScreen());
        ASSERT_TRUE(applying);
        EXPECT_EQ(applying->title(), "和平精英资质");
    }

    // The type alone offers the button, but there is no aptitude to apply for, so the audit screen
    // stays on top.
    audit = open(std::make_shared<Audit>("3"));
    audit->rightBarButtonItemClick();
    driver.settle();
    EXPECT_EQ(topScreen(), audit);
}

TEST_F(AuditTest, HelpPageQuestionnaireAndPhone)
{
    auto audit = open(std::make_shared<Audit>("2"));
    driver.tap(*audit->godHelpButton());
    driver.settle();
    const auto help = topScreen();
    EXPECT_EQ(help->title(), "大神帮助");
    const auto page = std::dynamic_pointer_cast<ui::WebView>(help->view()->subviews().front());
    ASSERT_TRUE(page);
    // The page fills the 603 points that remain below the status and navigation bars.
    EXPECT_EQ(page->frame(), (ui::Rect{0, 0, 375, 667 - 64}));
    EXPECT_EQ(page->requestedURLs(), std::vector<std::string>{"https://content.test/mobile/help/god"});

    audit = open(std::make_shared<Audit>("5"));
    driver.tap(*audit->bottomBnt());
    driver.settle();
    const auto agreement = std::dynamic_pointer_cast<ApplyGodViewController>(topScreen());
    ASSERT_TRUE(agreement);
    // The questionnaire reuses the agreement screen and tells it so through this type.
    EXPECT_EQ(agreement->type(), "2");

    audit = open(std::make_shared<Audit>("7"));
    // Cancels first and then calls, on the same screen, so the alert must be able to appear twice.
    for (const long button : {0L, 1L}) {
        driver.tap(*audit->godHelpButton());
        driver.settle();
        EXPECT_EQ(alerts(), std::vector<std::string>{"400-820-0035|"});
        driver.pressAlertButton(button == 0 ? "取消" : "呼叫");
        driver.settle();
    }
    // One entry after two alerts: cancelling opened nothing. The dashes shown to the user are
    // removed for the link.
    EXPECT_EQ(calls, (std::vector<OutsideLink>{{OutsideLinkKind::PhoneCall, "tel://4008200035"}}));
}

// Covers three places the chat can be asked for: from the Me tab, from within the Message tab, and
// with no conversation list to open it on.
TEST_F(AuditTest, TheCustomerServiceChatOpensOnTheMessageTab)
{
    // Pushed on the Me tab: the chat opens on the Message tab, then the Me tab goes back to its root.
    auto audit = open(std::make_shared<Audit>("7"));
    audit->contactCustomerServices();
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
    // Index 3 is the Message tab; the chat is looked up there because the Me tab has already gone
    // back to its root.
    const auto messages = std::dynamic_pointer_cast<ui::NavigationController>(tabBar->viewControllers()[3]);
    auto chat = std::dynamic_pointer_cast<MessageViewController>(messages->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->chatToken, "00000000000000000000000000000009");
    EXPECT_EQ(chat->chatName, "Kestrova大神客服");
    EXPECT_EQ(tabBar->selectedIndex(), 3);

    // Inside the Message tab: its stack goes back to the list first, then the chat opens there.
    auto inMessages = std::make_shared<MessageNavigationController>(conversations);
    auto tabs = tabBar->viewControllers();
    tabs[3] = inMessages;
    tabBar->setViewControllers(tabs);
    tabBar->setSelectedIndex(3);
    driver.settle();
    audit = std::make_shared<Audit>("7");
    // Pushed directly onto this stack, as the fixture's open would put it on the Me tab.
    inMessages->pushViewController(audit, false);
    driver.settle();
    audit->contactCustomerServices();
    driver.settle();
    // Two screens, the list and the chat: the audit screen was removed before the chat was pushed.
    ASSERT_EQ(inMessages->viewControllers().size(), 2u);
    EXPECT_EQ(inMessages->viewControllers().front(), conversations);
    EXPECT_TRUE(std::dynamic_pointer_cast<MessageViewController>(inMessages->topViewController()));

    // Without the conversation list nothing happens.
    tabs[3] = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    tabBar->setViewControllers(tabs);
    // Back to the Me tab, where the audit screen is opened and must still be on top after the
    // request.
    tabBar->setSelectedIndex(4);
    audit = open(std::make_shared<Audit>("7"));
    audit->contactCustomerServices();
    driver.settle();
    EXPECT_EQ(topScreen(), audit);
}

} // namespace
} // namespace kvr::test
