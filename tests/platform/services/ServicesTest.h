#pragma once
// The base of the outside-service tests: the platform harness plus fresh service clients, and an
// open-URL handler that collects what the outside apps hand back.
#include "services/SharedServices.h"
#include "services/common/OpenUrlPath.h"
#include "support/PlatformTest.h"

#include <string>
#include <vector>

namespace kvr::test {

class ServicesTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        svc::resetSharedServices();
        svc::OpenUrlPath::install([this](const std::string& url) { openedUrls.push_back(url); });
    }
    void TearDown() override
    {
        PlatformTest::TearDown();
        svc::resetSharedServices();
    }

    std::vector<std::string> openedUrls;
};

} // namespace kvr::test
