#include "support/PlatformTest.h"

#include "dispatch/GlobalQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/NotificationCenter.h"

#include <cstdlib>
#include <string>

namespace kvr::test {

void PlatformTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    ns::DataRoot::setHome(root_);
    clock_ = std::make_shared<gcd::VirtualClock>();
    gcd::MainQueue::resetShared(clock_);
    gcd::GlobalQueue::shared().setInline(true);
    ns::NotificationCenter::resetDefaultCenter();
}

void PlatformTest::TearDown()
{
    gcd::mainQueue().runUntilIdle();
    ns::NotificationCenter::resetDefaultCenter();
    ns::Files::remove(root_);
}

} // namespace kvr::test

// Font configuration keeps process-wide caches that it never frees once text has been measured or
// drawn; the leak checker is told they are not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
