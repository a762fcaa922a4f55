/*
 * Checks how requests to record wait for an answer, and how the stored answer settles later ones.
 * The tests share one process-wide session, so its state has to be reset between them and between
 * the stages of a test. A request made while the permission is undetermined stays pending and puts
 * one question on screen; an answer from the alert or from code settles the waiting requests and
 * removes the question.
 */
#include "media/AudioSession.h"

#include "ui/Driver.h"
#include "ui/Outline.h"

#include "support/UiTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class AudioSessionTest : public kvr::test::UiTest {
protected:
    // The shared session would otherwise carry its stored answer into the next test, where
    // requests must start undetermined.
    void TearDown() override
    {
        media::AudioSession::resetSharedInstance();
        UiTest::TearDown();
    }
};

TEST_F(AudioSessionTest, RequestsWaitForThePersonThenHearTheStoredAnswer)
{
    auto& session = media::AudioSession::sharedInstance();
    EXPECT_EQ(session.recordPermission(), media::RecordPermission::Undetermined);
    std::atomic<int> granted = 0;
    std::atomic<int> denied = 0;
    const auto count = [&](bool answer) { ++(answer ? granted : denied); };
    session.requestRecordPermission(count);
    session.requestRecordPermission(count);
    EXPECT_EQ(session.pendingRecordPermissionRequests(), 2u);
    // The answer comes from another thread and the main queue does not run here, so the counters
    // are atomic and the join makes sure both callbacks have finished before they are read.
    std::thread person([&session] { session.answerRecordPermission(false); });
    person.join();
    EXPECT_EQ(denied, 2);
    EXPECT_EQ(session.recordPermission(), media::RecordPermission::Denied);
    session.requestRecordPermission(count);
    EXPECT_EQ(denied, 3) << "an answered permission answers at once";
    EXPECT_EQ(session.pendingRecordPermissionRequests(), 0u);
    EXPECT_EQ(granted, 0);
}

TEST_F(AudioSessionTest, TheFirstRequestAsksOnScreenUntilThePersonOrAScriptAnswers)
{
    // The outline fixes the wording and the button order, refusal at 0 and consent at 1; the test
    // then presses by title.
    const std::string question = std::string("alert: \"“Kestrova”想访问您的麦克风\" [0 不允许] [1 好]\n");
    auto& session = media::AudioSession::sharedInstance();
    int granted = 0;
    session.requestRecordPermission([&](bool answer) { granted += answer ? 1 : 0; });
    session.requestRecordPermission([&](bool answer) { granted += answer ? 1 : 0; });
    runUntilIdle();
    EXPECT_EQ(ui::Outline::ofScreen(), question) << "one question for both requests";
    ui::Driver driver;
    EXPECT_TRUE(driver.pressAlertButton("好"));
    runUntilIdle();
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(session.recordPermission(), media::RecordPermission::Granted);
    EXPECT_FALSE(ui::Driver::alertInFront());

    // A script's answer, from its own thread, takes the question back.
    media::AudioSession::resetSharedInstance();
    // Fetched again after the reset, so this stage starts undetermined and the question can appear
    // once more.
    auto& fresh = media::AudioSession::sharedInstance();
    fresh.requestRecordPermission([](bool) {});
    runUntilIdle();
    EXPECT_TRUE(ui::Driver::alertInFront());
    std::thread script([&fresh] { fresh.answerRecordPermission(false); });
    script.join();
    runUntilIdle();
    EXPECT_FALSE(ui::Driver::alertInFront());
    EXPECT_EQ(fresh.recordPermission(), media::RecordPermission::Denied);

    // Answered ahead, nothing is asked.
    media::AudioSession::resetSharedInstance();
    media::AudioSession::sharedInstance().answerRecordPermission(true);
    media::AudioSession::sharedInstance().requestRecordPermission([](bool) {});
    runUntilIdle();
    EXPECT_EQ(ui::Outline::ofScreen(), "");
}

} // namespace
