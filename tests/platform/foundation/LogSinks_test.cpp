// A log file keeps what matters when the program is killed: a child process logs and is killed,
// and the file is read afterwards.
#include "foundation/Log.h"
#include "foundation/LogSinks.h"

#include "support/PlatformTest.h"

#include <csignal>
#include <fstream>
#include <sstream>

namespace kvr::test {
namespace {

class LogSinksTest : public PlatformTest {
protected:
    std::string logged() const
    {
        std::ifstream file(dataRoot() / "kestrova.log");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(LogSinksTest, AKilledProgramLeavesItsWarningsAndErrors)
{
    // The child is forked, so it writes into this test's data root.
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto file = dataRoot() / "kestrova.log";
    EXPECT_EXIT(
        {
            ns::LogSinks::addFile(file);
            KVR_LOGE("the order did not save");
            KVR_LOGW("the avatar store is full");
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const auto killed = logged();
    EXPECT_NE(killed.find("the order did not save"), std::string::npos) << killed;
    EXPECT_NE(killed.find("the avatar store is full"), std::string::npos) << killed;
}

} // namespace
} // namespace kvr::test
