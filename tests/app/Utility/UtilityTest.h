#pragma once
// The base of the utility tests: the platform harness with a fresh application, the default
// screen and the shared text measurer restored afterwards.
#include "support/PlatformTest.h"
#include "ui/Application.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

namespace kvr::test {

class UtilityTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ui::Application::resetShared();
        ui::Screen::main().reset();
    }

    void TearDown() override
    {
        ui::Application::resetShared();
        ui::Screen::main().reset();
        ui::TextMeasurer::setShared(nullptr);
        PlatformTest::TearDown();
    }
};

} // namespace kvr::test
