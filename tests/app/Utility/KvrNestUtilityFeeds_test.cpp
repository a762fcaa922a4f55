/*
 * Exercises feed helpers: relative time texts, list merging, picture rounding and the floating
 * heart of a love tap. Time is simulated: a test pins the clock with setNow or moves it with
 * advance, so nothing waits for real seconds. The heart also depends on a replaced random source,
 * which the fixture puts back after every test. The merge tests share one small row type and two
 * matching rules, one by id and one by comparison.
 */
#include "KvrNestUtility.h"
#include "support/UiTest.h"

#include "foundation/Random.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayerAnimation.h"
#include "ui/ViewController.h"

#include <optional>
#include <string>
#include <vector>

namespace kvr::test {
namespace {

class KvrNestUtilityFeedsTest : public UiTest {
protected:
    void TearDown() override
    {
        // The random source is shared state, so it is reset here even if a test ended early at a
        // failed assertion.
        ns::Random::resetSource();
        UiTest::TearDown();
    }

    // Pins the clock first, then counts back from it. The order matters because Date::now() has to
    // read the pinned time, otherwise secondsAgo would be measured from another moment.
    std::string readTime(const char* now, std::int64_t secondsAgo)
    {
        setNow(localTime(now));
        return KvrNestUtility::getFormatReadTimeWithLong(
            static_cast<std::int64_t>(ns::Date::now().timeIntervalSince1970()) - secondsAgo);
    }
};

TEST_F(KvrNestUtilityFeedsTest, RelativeTimesTodayThenDates)
{
    struct Case {
        const char* now;
        std::int64_t secondsAgo;
        const char* text;
    };
    // Minutes and hours are cut, not rounded: 3599 s is 59 minutes. At 23:59:59, going back 86399
    // s lands on 00:00:00 of the same day and still reads as hours, while one second more falls on
    // the day before and gives a date. In the last two rows the moment is 20:00 on 31 December in
    // Shanghai, 12:00 UTC. At 07:00 now is 23:00 UTC in the old year, at 09:00 it is 01:00 UTC in
    // the new one, so only then is the year written.
    const Case cases[] = {
        {"2024-05-20 23:59:59", 59, "刚刚"},
        {"2024-05-20 23:59:59", 60, "1分钟前"},
        {"2024-05-20 23:59:59", 3599, "59分钟前"},
        {"2024-05-20 23:59:59", 3600, "1小时前"},
        {"2024-05-20 23:59:59", 86399, "23小时前"},
        {"2024-05-20 23:59:59", 86400, "05-19"},
        {"2024-05-20 00:30:00", 3599, "05-19"}, // late yesterday, less than an hour ago
        {"2024-05-20 10:00:00", -300, "刚刚"},   // a time still to come
        // Years compared in UTC: 07:00 in Shanghai on 1 January is still the old year in UTC.
        {"2025-01-01 07:00:00", 11 * 3600, "12-31"},
        {"2025-01-01 09:00:00", 13 * 3600, "2024-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " - " << c.secondsAgo);
        EXPECT_EQ(readTime(c.now, c.secondsAgo), c.text);
    }
    // Zero and negative timestamps count as no time at all and give an empty text instead of a
    // date around 1970.
    for (const std::int64_t unset : {0, -1})
        EXPECT_EQ(KvrNestUtility::getFormatReadTimeWithLong(unset), "");
}

struct Row {
    std::optional<std::string> id;
    std::string text;
    // Compares text as well as id, so a merge that replaced a held row by one with the same id
    // would be noticed.
    bool operator==(const Row&) const = default;
};

const KvrNestUtility::IdentifierOf<Row> kById = [](const Row& row) { return row.id; };
// Only the lengths count: "zz" and "aa" are equivalent here although the rows differ in id and
// text.
const KvrNestUtility::ItemComparator<Row> kByText = [](const Row& held, const Row& added) {
    return std::weak_order(held.text.size(), added.text.size());
};

TEST_F(KvrNestUtilityFeedsTest, MergingAppendsWhatTheTargetDidNotHold)
{
    const Row a{"1", "a"}, b{"2", "bb"}, c{"3", "ccc"}, anonymous{std::nullopt, "x"};
    struct Case {
        const char* name;
        std::vector<Row> source;
        std::vector<Row> target;
        std::vector<Row> merged;
    };
    // Source rows are matched against what the target held before the merge, which is why c
    // arrives twice from {c, c}. On a shared id the held row wins: b keeps its text "bb" and
    // "other" is dropped.
    const Case byId[] = {
        {"new rows follow", {b, c}, {a}, {a, b, c}},
        {"held ids stay once", {a, {"2", "other"}}, {a, b}, {a, b}},
        {"duplicates inside the source all arrive", {c, c}, {a}, {a, c, c}},
        {"rows without id never match", {anonymous}, {anonymous}, {anonymous, anonymous}},
        {"an empty target takes everything", {a, b}, {}, {a, b}},
    };
    for (const auto& test : byId) {
        SCOPED_TRACE(test.name);
        // The merge writes into its target, so each case works on a copy of the constant table.
        auto target = test.target;
        EXPECT_EQ(KvrNestUtility::appendAndMerge(&test.source, &target, kById), test.merged);
        EXPECT_EQ(target, test.merged) << "the target itself changes";
    }

    std::vector<Row> target{a, b};
    // Source and target are the same vector here, so the merge must cope with reading the list it
    // may append to. Both ids are already held and nothing is added.
    EXPECT_EQ(KvrNestUtility::appendAndMerge(&target, &target, kById), (std::vector<Row>{a, b})) << "merged with itself";
    const std::vector<Row> source{c};
    EXPECT_EQ(KvrNestUtility::appendAndMerge(&source, &target, KvrNestUtility::IdentifierOf<Row>{}),
              (std::vector<Row>{a, b, c}))
        << "without an identifier everything is appended";
    // Row is spelled out because a bare nullptr gives the compiler nothing to deduce it from. A
    // missing source leaves the target as it is, while a missing target gives an empty list even
    // though the source has a row.
    EXPECT_EQ(KvrNestUtility::appendAndMerge<Row>(nullptr, &target, kById), target) << "no source";
    EXPECT_TRUE(KvrNestUtility::appendAndMerge<Row>(&source, nullptr, kById).empty()) << "no target";
}

TEST_F(KvrNestUtilityFeedsTest, MergingByComparator)
{
    const std::vector<Row> source{{"9", "zz"}, {"8", "yyyy"}};
    std::vector<Row> target{{"1", "aa"}};
    // "zz" is as long as the held "aa" and is left out; "yyyy" matches no held length and is
    // appended.
    EXPECT_EQ(KvrNestUtility::appendAndMerge(&source, &target, kByText),
              (std::vector<Row>{{"1", "aa"}, {"8", "yyyy"}}));
    // The target already holds two rows from the call above. An empty comparator matches nothing,
    // so both source rows are added and the total is 4.
    EXPECT_EQ(KvrNestUtility::appendAndMerge(&source, &target, KvrNestUtility::ItemComparator<Row>{}).size(), 4u);
    EXPECT_TRUE(KvrNestUtility::appendAndMerge<Row>(&source, nullptr, kByText).empty());
}

TEST_F(KvrNestUtilityFeedsTest, RoundedPictureKeepsItsSizeAtScaleOne)
{
    const auto picture = ui::Image::draw({20, 10}, 2, [](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 1, 0, 0);
        cairo_paint(cairo);
    });
    const auto rounded = KvrNestUtility::imageWithRoundedCornersSizeUsingImage(picture);
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->size(), (ui::Size{20, 10}));
    EXPECT_EQ(rounded->scale(), 1);
    const auto surface = rounded->surface();
    const auto alphaAt = [&](int x, int y) {
        // Steps by the stride in bytes before casting, since cairo may pad its rows. In a 32-bit
        // cairo pixel the alpha is the top byte, hence the shift by 24.
        const auto* row = cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
        return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
    };
    // The corner pixel lies outside the rounding and is fully transparent; the one in the middle
    // keeps the opaque red.
    EXPECT_EQ(alphaAt(0, 0), 0u);
    EXPECT_EQ(alphaAt(10, 5), 255u);
    EXPECT_FALSE(KvrNestUtility::imageWithRoundedCornersSizeUsingImage(nullptr));
}

TEST_F(KvrNestUtilityFeedsTest, ALoveBurstRisesFromTheButtonAndLeaves)
{
    // Every random pick takes its largest value: picture "2", offsets 0, a rise of 9 s, a sway of +50.
    ns::Random::setSource([](std::uint32_t bound) { return bound - 1; });
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setFrame({0, 0, 375, 667});
    auto button = std::make_shared<ui::Button>(ui::Rect{100, 300, 40, 40});
    button->setImage(ui::Image::named("FeedLove"), ui::ControlState::Normal);
    screen->view()->addSubview(button);
    const size_t before = screen->view()->subviews().size();

    KvrNestUtility::addInfinityLoveEffectInViewController(*screen, *button);

    ASSERT_EQ(screen->view()->subviews().size(), before + 1);
    const auto heart = std::dynamic_pointer_cast<ui::ImageView>(screen->view()->subviews().back());
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->image()->name(), "FeedLoveEffectImage2");
    // The heart starts at the centre of the button's picture, not of the button, converted to the
    // coordinates of the screen's view, where the heart is a subview.
    const auto start = button->imageView()->convertPoint(button->imageView()->bounds().center(), screen->view().get());
    EXPECT_EQ(heart->center(), start);
    const auto sway = heart->animationForKey("positionXAnimation");
    ASSERT_TRUE(sway);
    EXPECT_EQ(std::get<double>(sway->values.back()), start.x + 50);
    EXPECT_TRUE(heart->animationForKey("alphaAnimation"));
    ASSERT_TRUE(heart->animationForKey("positionAnimation"));
    EXPECT_EQ(heart->animationForKey("positionAnimation")->duration, 9);

    // Checks both sides of the 9 s rise: still there at 8.9 s, gone at 9.1 s. The shared pointer
    // keeps the heart alive after its removal, so its superview can still be asked for.
    advance(8.9);
    EXPECT_EQ(heart->superview(), screen->view().get());
    advance(0.2);
    EXPECT_EQ(heart->superview(), nullptr);
}

} // namespace
} // namespace kvr::test
