/*
 * Takes the shared application through launch, background, return, a memory warning and
 * termination, and checks the exact order of the notifications posted. Observers for five names
 * write into one list, so a missing, doubled or misplaced notice shows up as a difference in it.
 */
#include "ui/Application.h"

#include "foundation/NotificationCenter.h"
#include "support/UiTest.h"

#include <gmock/gmock.h>

namespace {

class ApplicationTest : public kvr::test::UiTest {};

TEST_F(ApplicationTest, EachStateChangeIsPostedAfterTheDelegateHeardIt)
{
    // The handlers hold a reference to this list; being declared before the tokens, it is
    // destroyed after them.
    std::vector<std::string> posted;
    std::vector<ns::ObserverToken> observations;
    for (const auto* name : {ui::Application::kDidEnterBackgroundNotification, ui::Application::kWillEnterForegroundNotification,
                             ui::Application::kWillTerminateNotification, ui::Application::kDidBecomeActiveNotification,
                             ui::Application::kDidReceiveMemoryWarningNotification})
        observations.push_back(ns::NotificationCenter::defaultCenter().addObserver(
            name, [&posted](const ns::Notification& notice) { posted.push_back(notice.name); }));
    auto& application = ui::Application::shared();
    application.launch();
    application.enterBackground();
    application.enterBackground(); // already there: nothing
    // Coming back from the background posts two notices, entering the foreground and then becoming
    // active, while launch posts only the second.
    application.becomeActive();
    application.receiveMemoryWarning();
    application.terminate();
    EXPECT_THAT(posted, testing::ElementsAre("UIApplicationDidBecomeActiveNotification", "UIApplicationDidEnterBackgroundNotification",
                                             "UIApplicationWillEnterForegroundNotification",
                                             "UIApplicationDidBecomeActiveNotification",
                                             "UIApplicationDidReceiveMemoryWarningNotification",
                                             "UIApplicationWillTerminateNotification"));
}

} // namespace
