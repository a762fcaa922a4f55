/*
 * Checks how a god's category turns into numbers, text and pictures on screen. A raw category with
 * string counts and scores goes into the view model, which works out the average, the header text
 * and the row heights; the cells then show that model. The summary panel and the decoration tag
 * are tested on their own, by frames and by drawn pixels. The row heights rest on the fixed text
 * measurer and on the screen size, both set process-wide by the fixture.
 */
#include "Models/GodCategoryViewModel.h"
#include "Views/GodAptitudeDetailCells/GodAptitudeDetailCells.h"
#include "Views/GodAptitudeDetailSatisfactionCell/GodAptitudeDetailSatisfactionCell.h"
#include "Views/GodCategoryCustomView/GodCategoryCustomView.h"
#include "Views/GodCategoryDecorationView/GodCategoryDecorationView.h"
#include "app/AppTest.h"
#include "app/Vender/Category/UIKit/ImagePixels.h"

#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class GodCategoryViewsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fixed measurer makes text widths predictable, so line counts and heights can be worked
        // out by hand instead of depending on installed fonts.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }
    void TearDown() override
    {
        // The main screen is shared by all tests in the process and one test here resizes it.
        // TearDown also runs after a failed assertion, so the usual size comes back either way.
        ui::Screen::main().set({375, 667}, 2);
        AppTest::TearDown();
    }
};

std::shared_ptr<GodCategory> category(const std::string& count, const std::string& score)
{
    auto made = std::make_shared<GodCategory>();
    made->cat_name = "王者荣耀";
    made->cat_property_name = "段位";
    made->rate_count = count;
    made->rate_score = score;
    return made;
}

TEST_F(GodCategoryViewsTest, TheAptitudeModelAveragesTheScoresAndSizesItsRows)
{
    const GodCategoryViewModel rated(category("12", "54"));
    // The score is a total over all ratings, so the average is 54 / 12 = 4.5.
    EXPECT_DOUBLE_EQ(rated.godCategorySatisfaction, 4.5);
    ASSERT_EQ(rated.godCategoryRateHeaderText.runs.size(), 3u);
    const auto& count = rated.godCategoryRateHeaderText.runs[1];
    EXPECT_EQ(count.text, "(12次)");
    EXPECT_EQ(count.font->pointSize, 13);
    EXPECT_EQ(count.color, ui::Color::white(0.608));
    EXPECT_EQ(rated.godCategoryPropertyCellHeight, 0) << "a property name without the god's value";
    // This category holds nothing but names and ratings, so the rows for missing data get height 0
    // and only the satisfaction row is sized: 16 × 1.2 + 16 = 35.2.
    EXPECT_EQ(rated.godCategoryIntroductionsCellHeight, 0);
    EXPECT_EQ(rated.godCategoryImagesCellHeight, 0);
    EXPECT_EQ(rated.godCategoryGameNameCellHeight + rated.godCategoryGameLevelCellHeight + rated.godCategoryGamePositionCellHeight, 0);
    EXPECT_DOUBLE_EQ(rated.godCategorySatisfactionCellHeight, 16 * 1.2 + 16);

    // A count of "0" with an empty score must give an average of 0, not a division by zero or a
    // parsing failure.
    auto full = category("0", "");
    full->property_value = "钻石";
    full->memo = std::string(40, 'a'); // 40 × 7.5 = 300 wide: two lines at 375 − 83
    full->img_urls = {"http://127.0.0.1:1/a.jpg"};
    const GodCategoryViewModel filled(full);
    EXPECT_EQ(filled.godCategorySatisfaction, 0);
    EXPECT_EQ(filled.godCategoryRateHeaderText.runs[1].text, "(0次)");
    // The memo is 300 wide and 375 - 83 leaves 292, so it wraps once: 2 × 18 + 17 = 53.
    EXPECT_DOUBLE_EQ(filled.godCategoryIntroductionsCellHeight, 2 * 18 + 17);
    EXPECT_DOUBLE_EQ(filled.godCategoryPropertyCellHeight, 16 * 1.2 + 17) << "one line of the body font";
    EXPECT_EQ(filled.godCategoryImagesCellHeight, 103) << "4.7 inch: 80 + 22 + 1";

    auto satisfaction = std::make_shared<GodAptitudeDetailSatisfactionCell>();
    satisfaction->configWithGodCategoryViewModel(rated);
    EXPECT_EQ(satisfaction->satisfactionLabel->text(), "4.5");
    EXPECT_EQ(satisfaction->rtStarRating->rating(), 1);
    // The same cell takes the second model, so the old "4.5" has to be overwritten, and zero still
    // keeps its one decimal.
    satisfaction->configWithGodCategoryViewModel(filled);
    EXPECT_EQ(satisfaction->satisfactionLabel->text(), "0.0");
}

TEST_F(GodCategoryViewsTest, ThePositionRowDropsItsOldIcons)
{
    GodCategoryViewModel model(category("1", "5"));
    model.godCategoryGamePositionStaticText = "位置";
    model.godCategoryGamePositionText = "打野";
    model.godCategoryGamePositionImageURLs = {"http://127.0.0.1:1/1.png", "http://127.0.0.1:1/2.png", "http://127.0.0.1:1/3.png"};
    auto row = std::make_shared<GodAptitudeDetailGamePositionCell>();
    row->setFrame({0, 0, 375, 37});
    row->configWithGodCategoryViewModel(model);
    // Frames are only meaningful after layout, so this comes before the icon positions are read.
    row->layoutIfNeeded();
    // The lambda searches the live subviews on each call, so icons from the first configuration
    // would still be found if the row failed to remove them.
    const auto icons = [&] {
        std::vector<std::shared_ptr<ui::View>> found;
        for (const auto& view : row->contentView()->subviews())
            if (view->tag() >= GodAptitudeDetailGamePositionCell::kFirstIconTag)
                found.push_back(view);
        return found;
    };
    ASSERT_EQ(icons().size(), 3u);
    EXPECT_DOUBLE_EQ(icons()[1]->frame().maxX(), 375 - 8 - 29);
    EXPECT_TRUE(row->gamePositionLabel->isHidden());
    // Without icon addresses the row falls back to its text label, which was hidden while icons
    // stood in for it.
    model.godCategoryGamePositionImageURLs.clear();
    row->configWithGodCategoryViewModel(model);
    EXPECT_TRUE(icons().empty());
    EXPECT_FALSE(row->gamePositionLabel->isHidden());
}

TEST_F(GodCategoryViewsTest, TheSummaryPicturesFollowTheScreen)
{
    struct Case {
        ui::Size screen;
        double scale, side, gap;
    };
    // Four pictures and five equal gaps fill the panel, which is 22 narrower than the screen. At
    // 375: 353 - 4 × 81 = 29, and 29 / 5 = 5.8.
    for (const auto& c : std::vector<Case>{{{320, 568}, 2, 69, 4.4}, {{375, 667}, 2, 81, 5.8}, {{414, 736}, 3, 86, 9.6}}) {
        ui::Screen::main().set(c.screen, c.scale);
        auto panel = std::make_shared<GodCategoryCustomView>(ui::Rect{0, 0, c.screen.width - 22, 260});
        panel->layoutIfNeeded();
        const auto& pictures = panel->godCategoryImageArray();
        EXPECT_EQ(pictures[0]->frame().width(), c.side) << c.screen.width;
        EXPECT_NEAR(pictures[0]->frame().x(), c.gap, 1e-9) << c.screen.width;
        EXPECT_NEAR(pictures[3]->frame().maxX(), c.screen.width - 22 - c.gap, 1e-9) << c.screen.width;
        EXPECT_EQ(pictures[3]->frame().maxY(), 250);
    }
}

TEST_F(GodCategoryViewsTest, TheDecorationTagDrawsARibbonAGoldStarAndItsText)
{
    auto tag = std::make_shared<GodCategoryDecorationView>(ui::Rect{0, 0, 40, 55});
    const auto drawn = ui::renderImage(*tag);
    ASSERT_TRUE(drawn);
    // Pixels at scale 2: the ribbon's body, the star's centre, the shadow beyond the point.
    EXPECT_EQ(pixelAt(*drawn, 8, 60), (Rgba{0, 185, 239, 255})) << "theme colour";
    // The star is checked by ranges, strong in red and green and weaker in blue, so small drawing
    // differences do not break the test. Index 3 of a pixel is its alpha.
    const auto star = pixelAt(*drawn, 28, 27);
    EXPECT_EQ(star[0], 255);
    EXPECT_GT(star[1], 190);
    EXPECT_LT(star[2], 185);
    EXPECT_GT(pixelAt(*drawn, 58, 40)[3], 0) << "the shadow right of the ribbon";
    EXPECT_EQ(pixelAt(*drawn, 78, 100)[3], 0);

    // Configuring changes only the ribbon: 0xFF88A0 is 255, 136, 160, while the star pixel must
    // equal the one saved from the first drawing.
    tag->configWithColor(ui::Color::hex(0xFF88A0), "4.8");
    const auto pink = ui::renderImage(*tag);
    EXPECT_EQ(pixelAt(*pink, 8, 60), (Rgba{255, 136, 160, 255}));
    EXPECT_EQ(pixelAt(*pink, 28, 27), star) << "the star keeps its gold";
}

} // namespace
} // namespace kvr::test
