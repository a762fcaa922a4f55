#include "support/PlatformTest.h"

#include "dispatch/GlobalQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/NotificationCenter.h"
#include "net/NetworkConfig.h"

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
    net::NetworkConfig::reset();
}

void PlatformTest::TearDown()
{
    gcd::mainQueue().runUntilIdle();
    ns::NotificationCenter::resetDefaultCenter();
    net::NetworkConfig::reset();
    ns::Files::remove(root_);
}

} // namespace kvr::test
