#include "media/AudioSession.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class AudioSessionTest : public kvr::test::PlatformTest {
protected:
    void TearDown() override
    {
        media::AudioSession::resetSharedInstance();
        PlatformTest::TearDown();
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
    std::thread person([&session] { session.answerRecordPermission(false); });
    person.join();
    EXPECT_EQ(denied, 2);
    EXPECT_EQ(session.recordPermission(), media::RecordPermission::Denied);
    session.requestRecordPermission(count);
    EXPECT_EQ(denied, 3) << "an answered permission answers at once";
    EXPECT_EQ(session.pendingRecordPermissionRequests(), 0u);
    EXPECT_EQ(granted, 0);
}

} // namespace
