/*
 * Checks several small views, mostly by rendering them and reading single pixels, and otherwise by
 * looking at the view tree. The pixel reader draws a view once in its constructor and answers from
 * that picture afterwards. The fixture sets a screen of 375 x 667 at scale 1, so that points and
 * pixels coincide and coordinates in the tests can be taken straight from the frames.
 */
#include "Vender/Category/UIKit/UICollectionView/UICollectionView+DataEmpty.h"
#include "Views/DashRowLineView/DashRowLineView.h"
#include "Views/GradientBorderView/GradientBorderView.h"
#include "Views/GuideImageView/GuideImageView.h"
#include "Views/KvrGradientView/KvrGradientView.h"
#include "Views/NumberButton/NumberButton.h"

#include "support/UiTest.h"

#include "ui/CollectionView.h"
#include "ui/GestureRecognizer.h"
#include "ui/Renderer.h"

#include <cstdint>

namespace kvr::test {
namespace {

/// A view drawn at scale 1, read pixel by pixel (premultiplied ARGB).
class Pixels {
public:
    explicit Pixels(const ui::View& view) : image_(ui::renderImage(view)), surface_(image_->surface())
    {
        // Cairo requires a flush before the pixel memory is read directly, or pending drawing
        // might be missing from it.
        cairo_surface_flush(surface_.get());
    }
    // Rows are stepped by the stride in bytes, which may exceed four bytes per pixel times the
    // width. Coordinates are not checked, so they must lie inside the picture.
    uint32_t at(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        return *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_.get()) + x * 4);
    }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
    int red(int x, int y) const { return static_cast<int>((at(x, y) >> 16) & 0xFF); }
    int green(int x, int y) const { return static_cast<int>((at(x, y) >> 8) & 0xFF); }

private:
    // Must stay declared before surface_, because members are initialised in this order and
    // surface_ is obtained from image_.
    std::shared_ptr<ui::Image> image_;
    ui::Image::Surface surface_;
};

class SmallViewsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ui::Screen::main().set({375, 667}, 1);
    }
};

TEST_F(SmallViewsTest, DashedRuleShowsSeventeenDashesInAHundredPoints)
{
    // The view is a temporary that ends with this statement, which is fine because the drawing is
    // finished inside the constructor.
    const Pixels pixels(*std::make_shared<DashRowLineView>(ui::Rect{0, 0, 100, 4}));
    std::vector<std::pair<int, int>> dashes;
    for (int x = 0; x < 100; ++x) {
        if (pixels.alpha(x, 0) == 0)
            continue;
        // Runs are kept as start and end, with the end excluded. Pixels 0, 1 and 2 grow one run to
        // {0, 3}, and a pixel at 6 does not touch that end, so it opens a new run.
        if (dashes.empty() || dashes.back().second != x)
            dashes.emplace_back(x, x + 1);
        else
            dashes.back().second = x + 1;
    }
    ASSERT_EQ(dashes.size(), 17U);
    // Consistent with a dash of 3 repeated every 6 points: the seventeenth starts at 16 * 6 = 96.
    EXPECT_EQ(dashes.back(), (std::pair{96, 99}));
    EXPECT_EQ(pixels.alpha(10, 1), 0);  // only the lower half of the line lies inside
}

TEST_F(SmallViewsTest, GradientPaintsOnlyTheTenPointFrame)
{
    const Pixels pixels(*std::make_shared<GradientBorderView>(ui::Rect{0, 0, 100, 100}));
    EXPECT_EQ(pixels.alpha(50, 50), 0);
    EXPECT_EQ(pixels.alpha(5, 50), 255);
    EXPECT_EQ(pixels.alpha(95, 95), 255);
    EXPECT_GT(pixels.red(5, 5), pixels.green(5, 5));  // red near the start
    // One pixel beyond the ten-point band, so a frame drawn too thick would fail here.
    EXPECT_EQ(pixels.alpha(11, 11), 0);
}

TEST_F(SmallViewsTest, AGradientFadeCoversItsOwnFrameOnly)
{
    // The fade at the end of a tab strip: clear to white across 40 x 44 points at the right edge.
    auto screen = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    screen->addSubview(std::make_shared<KvrGradientView>(ui::Rect{60, 0, 40, 44}, ui::Color::white(1, 0), ui::Color::whiteColor(),
                                                         ui::Point{0.2, 0.5}, ui::Point{1, 0.5}));
    // The parent is rendered instead of the fade, so paint spilling out of the fade's frame would
    // be visible. Its rows are 0 to 43, which makes 44 the first that must be clear.
    const Pixels pixels(*screen);
    EXPECT_GT(pixels.alpha(98, 20), 200) << "nearly white at the end of the fade";
    EXPECT_EQ(pixels.alpha(98, 60), 0) << "nothing below the fade";
    EXPECT_EQ(pixels.alpha(98, 44), 0);
}

TEST_F(SmallViewsTest, NumberKeysDrawTheirTopAndRightEdges)
{
    const Pixels pixels(*std::make_shared<NumberButton>(ui::Rect{0, 0, 40, 30}));
    // The samples are taken halfway along the edges, away from corners where a neighbouring edge
    // could colour the pixel.
    EXPECT_GT(pixels.alpha(20, 0), 0);
    EXPECT_GT(pixels.alpha(39, 15), 0);
    EXPECT_EQ(pixels.alpha(0, 15), 0);
    EXPECT_EQ(pixels.alpha(20, 29), 0);
}

TEST_F(SmallViewsTest, GuideRemovesItselfOnATapWithOrWithoutBlock)
{
    auto host = std::make_shared<ui::View>();
    int done = 0;
    for (std::function<void()> block : {std::function<void()>([&] { ++done; }), std::function<void()>()}) {
        auto guide = GuideImageView::initWithContentImage(ui::Image::named("guide"), block);
        EXPECT_EQ(guide->frame(), (ui::Rect{0, 0, 375, 667}));
        host->addSubview(guide);
        // The test holds its own reference, so the guide can still be asked for its parent after
        // it has left the host.
        guide->gestureRecognizers().front()->recognize();
        EXPECT_EQ(guide->superview(), nullptr);
    }
    // Two guides were tapped but the second had an empty block, so the count stays at 1 while both
    // were removed.
    EXPECT_EQ(done, 1);
}

TEST_F(SmallViewsTest, EmptyCollectionShowsThePictureUntilItemsCome)
{
    auto shared = std::make_shared<ui::CollectionView>(ui::Rect{0, 0, 375, 600}, std::make_shared<ui::CollectionViewFlowLayout>());
    auto& collection = *shared;
    dataempty::collectionViewDisplayPlaceholdImageViewWithImageName(collection, "godListEmpty", 0);
    ASSERT_NE(collection.backgroundView(), nullptr);
    EXPECT_EQ(collection.backgroundView()->contentMode(), ui::ContentMode::Center);
    // The last argument is the item count. Any picture left from the empty state must go once it
    // is above zero.
    dataempty::collectionViewDisplayPlaceholdImageViewWithImageName(collection, "godListEmpty", 5);
    EXPECT_EQ(collection.backgroundView(), nullptr);
}

} // namespace
} // namespace kvr::test
