/*
 * Random numbers are drawn from the default source and then from a replaced one, to check that the
 * results stay within the asked range.
 */
#include "foundation/Random.h"

#include "support/PlatformTest.h"

namespace {

class RandomTest : public kvr::test::PlatformTest {
protected:
    void TearDown() override
    {
        // The source is shared state, so a replaced one would otherwise reach later tests.
        ns::Random::resetSource();
        PlatformTest::TearDown();
    }
};

TEST_F(RandomTest, RandomNumbersStayInTheirRange)
{
    for (int i = 0; i < 50; ++i) {
        const int value = ns::Random::between(-30, 0);
        EXPECT_GE(value, -30);
        EXPECT_LE(value, 0);
    }
    EXPECT_EQ(ns::Random::uniform(0), 0u);
    ns::Random::setSource([](std::uint32_t bound) { return bound + 7; }); // a source that overshoots
    // The source answers with more than its bound, and the result is held at the upper end, 9.
    EXPECT_EQ(ns::Random::between(5, 9), 9);
    EXPECT_EQ(ns::Random::between(9, 5), 9);
}

} // namespace
