// The answers to the system questions outlast the run in one file of the data folder; a bad file
// means "not asked", never a crash.
#include "shell/SystemAnswers.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "media/AudioSession.h"
#include "services/map/LocationManager.h"
#include "services/push/PushClient.h"
#include "support/LogCapture.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ui::PrivacyService;
using Answers = shell::SystemAnswerFile::Answers;

class SystemAnswersTest : public PlatformTest {
protected:
    // The test and the code under test must name the same path, since files are planted here and
    // read back past the class under test.
    std::filesystem::path file() const { return dataRoot() / "SystemAnswers.json"; }
    nlohmann::json written() const { return ns::JsonReader::parse(ns::Files::read(file()).value_or("")); }
};

TEST_F(SystemAnswersTest, AnswersKeptInOneRunAreTheNextRunsAndAForgottenOneIsAskedAgain)
{
    {
        // The braces end this object before the file is read back, so the checks below see only
        // what reached the disk.
        shell::SystemAnswerFile answers(file());
        EXPECT_EQ(answers.answers(), Answers{}) << "a fresh data folder holds no answer";
        answers.keep(PrivacyService::Microphone, false);
        answers.keep(PrivacyService::Location, true);
        answers.keep(PrivacyService::Camera, true);
        // An empty answer takes back an earlier one: camera goes from true to no entry at all, not
        // to false. Photos, never answered, likewise gains no entry.
        answers.keep(PrivacyService::Camera, std::nullopt);
        answers.keep(PrivacyService::Photos, std::nullopt);
    }
    EXPECT_EQ(written(), nlohmann::json::parse(R"({"microphone": false, "location": true})"));
    // A second object on the same path stands for the next run; it can know the answers only from
    // the file.
    EXPECT_EQ(shell::SystemAnswerFile(file()).answers(),
              (Answers{{PrivacyService::Microphone, false}, {PrivacyService::Location, true}}));
}

TEST_F(SystemAnswersTest, ABadFileOrEntryIsNotAskedWithALogLineAndTheNextAnswerIsKept)
{
    // The first text is cut off, the second is valid JSON but an array, the third is empty. In the
    // fourth only camera survives: "no" and 1 are not booleans and gps is not a known name, yet
    // one bad entry does not cost the good one.
    const struct {
        const char* text;
        Answers answers;
        const char* logged;
    } cases[] = {
        {"{\"microphone\": fal", {}, "system answers at"},
        {"[true, false]", {}, "is corrupt"},
        {"", {}, "is corrupt"},
        {R"({"microphone": "no", "gps": true, "camera": false, "photos": 1})", {{PrivacyService::Camera, false}},
         "\"microphone\" holds no answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(ns::Files::writeAtomically(file(), c.text));
        // The capture has to exist before the file is read, or the log line would be missed.
        const LogCapture log;
        shell::SystemAnswerFile answers(file());
        EXPECT_EQ(answers.answers(), c.answers);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        // A bad file must not block later answers: this one has to reach the disk and be readable
        // by a new object.
        answers.keep(PrivacyService::Notifications, true);
        EXPECT_EQ(shell::SystemAnswerFile(file()).answers().at(PrivacyService::Notifications), true);
    }
    // The last case left a file here, which has to go before a folder can take its path.
    ns::Files::remove(file());
    ASSERT_TRUE(ns::Files::makePrivateFolder(file()));
    EXPECT_EQ(shell::SystemAnswerFile(file()).answers(), Answers{}) << "a folder where the file should be";
}

TEST_F(SystemAnswersTest, TheServicesStartFromTheKeptAnswersAndKeepNewOnesWhileRemembered)
{
    // The file has to be in place before the remembering object is built, because the services are
    // expected to hold its answers right after that.
    ASSERT_TRUE(ns::Files::writeAtomically(file(), R"({"microphone": false, "location": true})"));
    {
        const shell::RememberedSystemAnswers remembered(file());
        EXPECT_EQ(media::AudioSession::sharedInstance().recordPermission(), media::RecordPermission::Denied);
        EXPECT_EQ(svc::map::LocationManager::authorizationStatus(), svc::map::AuthorizationStatus::AuthorizedWhenInUse);
        // A service without an entry stays unasked, which differs from a refusal.
        EXPECT_EQ(svc::push::PushClient::shared().notificationsAllowed(), std::nullopt);
        // One answer goes through the push service itself and one through the shell; both must
        // reach the file, and the untouched location entry must survive the rewrite.
        svc::push::PushClient::shared().answerNotificationQuestion(false);
        shell::giveSystemAnswer(PrivacyService::Microphone, true);
        EXPECT_EQ(written(), nlohmann::json::parse(R"({"microphone": true, "location": true, "notifications": false})"));
    }
    shell::giveSystemAnswer(PrivacyService::Location, false);
    EXPECT_EQ(written()["location"], true) << "kept only while remembered";
    // These shared objects outlive the test, so their answers are cleared lest a later test start
    // from them.
    media::AudioSession::resetSharedInstance();
    svc::map::PositionSource::reset();
    svc::push::PushClient::resetShared();
}

} // namespace
} // namespace kvr::test
