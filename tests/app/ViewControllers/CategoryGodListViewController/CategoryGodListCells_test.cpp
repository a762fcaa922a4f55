/*
 * Configures the cells of the category list directly, with no list screen around them, and checks
 * how many icons they show, when a mark stands for the rest, and where their parts lie. The fit is
 * first tested as plain arithmetic on screen and order text width, then through real tiles. Cells
 * are configured again and again on purpose, since a list reuses them and nothing from the
 * previous god may stay visible.
 */
#include "ViewControllers/CategoryGodListViewController/CategoryGodListCells.h"

#include "app/AppTest.h"

#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class CategoryGodListCellsTest : public AppTest {};

// Leaves the gender unset. The order count matters for its width: a longer text leaves less room
// for icons.
std::shared_ptr<CategoryGodViewModel> godWithIcons(size_t icons, const std::string& orderCount)
{
    auto god = std::make_shared<CategoryGod>();
    god->order_count = orderCount;
    for (size_t i = 0; i < icons; ++i)
        god->god_icons.push_back("http://127.0.0.1:1/icon-" + std::to_string(i) + ".png");
    return std::make_shared<CategoryGodViewModel>(god, false);
}

TEST_F(CategoryGodListCellsTest, HalfTilesFitTheirIconsBesideTheOrderCount)
{
    // (W, w) at the bounds of each slot count: 4 slots above free 63, then 3, 2 or none.
    struct Bounds {
        double width, four, three, two;
    };
    for (const auto& b : std::vector<Bounds>{{320, 65.5, 86.5, 101.5}, {375, 93, 114, 129}, {414, 112.5, 133.5, 148.5}}) {
        EXPECT_EQ(categoryGodSecondTileIconSlots(b.width, b.four - 0.1), 4u) << b.width;
        EXPECT_EQ(categoryGodSecondTileIconSlots(b.width, b.four), 3u) << b.width;
        EXPECT_EQ(categoryGodSecondTileIconSlots(b.width, b.three), 3u) << b.width;
        EXPECT_EQ(categoryGodSecondTileIconSlots(b.width, b.three + 0.1), 2u) << b.width;
        EXPECT_EQ(categoryGodSecondTileIconSlots(b.width, b.two), 2u) << b.width;
        EXPECT_EQ(categoryGodSecondTileIconSlots(b.width, b.two + 0.1), 0u) << b.width;
    }
    // (w, icons) on a 375-point screen → icons shown, mark.
    struct Fit {
        double orderWidth;
        size_t icons, shown;
        bool mark;
    };
    // When there are as many icons as slots or more, the last slot goes to the mark. Width 40
    // gives four slots, so 3 icons all show but 4 become 3 and a mark. Width 100 gives three
    // slots, 120 two and 130 none; with none the mark shows even for 0 icons.
    for (const auto& f : std::vector<Fit>{{40, 4, 3, true},   {40, 3, 3, false},  {40, 7, 3, true}, {100, 2, 2, false},
                                          {100, 3, 2, true},  {100, 5, 2, true},  {120, 1, 1, false}, {120, 2, 1, true},
                                          {130, 0, 0, true},  {130, 3, 0, true}}) {
        EXPECT_EQ(CategoryGodTileIconFit::of(375, f.orderWidth, f.icons), (CategoryGodTileIconFit{f.shown, f.mark}))
            << "w " << f.orderWidth << ", " << f.icons << " icons";
    }
}

TEST_F(CategoryGodListCellsTest, TilesShowTheirIconsAndAReusedTileKeepsNoMark)
{
    const auto shown = [](const CategoryGodListTileCell& tile) {
        size_t count = 0;
        for (const auto& icon : tile.catIconImageViewList())
            count += icon->isHidden() ? 0 : 1;
        return count;
    };
    // One tile serves the whole loop. The counts alternate between needing a mark and not, so a
    // leftover mark or icon would show up in the next turn.
    auto second = std::make_shared<CategoryGodListSecondCollectionViewCell>();
    second->setFrame({0, 0, 184.5, 190.5});
    for (const auto& [icons, expectedShown, marks] :
         std::vector<std::tuple<size_t, size_t, size_t>>{{4, 3, 1}, {3, 3, 0}, {1, 1, 0}, {7, 3, 1}, {2, 2, 0}}) {
        second->configWithCategoryGodViewModel(*godWithIcons(icons, "接单1"), 2, true);
        EXPECT_EQ(shown(*second), expectedShown) << icons;
        EXPECT_EQ(second->moreMarks().size(), marks) << icons << " icons: one mark at most, none kept from before";
    }
    EXPECT_EQ(second->avatarImageView()->frame(), (ui::Rect{6, 6, 178.5, 178.5}));
    // The layer ends at 114.5 + 70 = 184.5, level with the avatar's lower edge at 6 + 178.5.
    EXPECT_EQ(second->layerView()->frame(), (ui::Rect{6, 375 / 2.0 - 73, 178.5, 70}));
    EXPECT_EQ(second->cornerLabel()->text(), "2");
    EXPECT_FALSE(second->cornerLabel()->isHidden());

    // Forty digits make the order text too wide for any slot.
    const auto wide = godWithIcons(0, std::string(40, '8'));
    second->configWithCategoryGodViewModel(*wide, 2, false);
    ASSERT_EQ(second->moreMarks().size(), 1u) << "no slot: one mark even without icons";
    // The mark sits 9 points in from the avatar's left and lower edges.
    EXPECT_EQ(second->moreMarks().front()->frame().x(), 6 + 9);
    EXPECT_DOUBLE_EQ(second->moreMarks().front()->frame().maxY(), 6 + 178.5 - 9);
    EXPECT_TRUE(second->cornerLabel()->isHidden());

    auto third = std::make_shared<CategoryGodListThirdCollectionViewCell>();
    third->setFrame({0, 0, 184.5, 190.5});
    third->configWithCategoryGodViewModel(*godWithIcons(5, "接单1"), 3, true);
    EXPECT_EQ(third->avatarImageView()->frame().x(), 0);
    // The tile has just shown icons, a mark and a name, so turning it blank has to clear them.
    third->configToBlankItem();
    EXPECT_EQ(shown(*third), 0u);
    EXPECT_TRUE(third->moreMarks().empty());
    EXPECT_EQ(third->nameLabel()->text(), "");
    EXPECT_TRUE(third->avatarImageView()->isHidden());

    auto first = std::make_shared<CategoryGodListFirstCollectionViewCell>();
    first->setFrame({0, 0, 363, 363});
    auto male = godWithIcons(7, "接单1");
    // Set after the view model was built, yet it takes effect: the god is shared and read when the
    // tile is configured. The next god has no gender and gets the other colour.
    male->categoryGod->gender = "1";
    first->configWithCategoryGodViewModel(*male, 1, true);
    EXPECT_EQ(shown(*first), 5u);
    EXPECT_EQ(first->layerView()->frame(), (ui::Rect{0, 293, 363, 70}));
    EXPECT_EQ(first->ageLabel()->backgroundColor(), ui::Color::hex(0x009BDD));
    EXPECT_EQ(first->cornerLabel()->font().pointSize, 30);
    first->configWithCategoryGodViewModel(*godWithIcons(3, "接单1"), 1, false);
    // The same tile showed five icons before, so the two surplus ones must be hidden again.
    EXPECT_EQ(shown(*first), 3u);
    EXPECT_EQ(first->ageLabel()->backgroundColor(), ui::Color::hex(0xFF88A0));
    EXPECT_TRUE(first->cornerLabel()->isHidden());
}

TEST_F(CategoryGodListCellsTest, RowsRankUpTo999AndTheRecommendedStripOpensTheTappedGod)
{
    // From 1000 on the rank becomes an empty text instead of a wider number.
    EXPECT_EQ(CategoryGodListCommonCollectionViewCell::rankText(999), "999");
    EXPECT_EQ(CategoryGodListCommonCollectionViewCell::rankText(1000), "");
    auto row = std::make_shared<CategoryGodListCommonCollectionViewCell>();
    row->setFrame({0, 0, 375, 86});
    row->configWithCategoryGodViewModel(*godWithIcons(7, "12"), 4, true);
    EXPECT_FALSE(row->cornerLabel()->isHidden());
    EXPECT_EQ(row->cornerLabel()->text(), "4");
    size_t icons = 0;
    for (const auto& icon : row->views().catIconsImageViewArray)
        icons += icon->isHidden() ? 0 : 1;
    EXPECT_EQ(icons, 5u);
    row->configWithCategoryGodViewModel(*godWithIcons(0, "12"), 4, false);
    EXPECT_TRUE(row->cornerLabel()->isHidden());

    auto strip = std::make_shared<CommandGodCollectionViewCell>();
    std::vector<std::shared_ptr<CommandGod>> gods(2);
    for (size_t i = 0; i < gods.size(); ++i) {
        gods[i] = std::make_shared<CommandGod>();
        gods[i]->god_token = "t" + std::to_string(i);
        gods[i]->god_nickname = "神" + std::to_string(i);
    }
    std::string opened;
    strip->commandGodCellSelected = [&](const CommandGod& god) { opened = god.god_token.value_or(""); };
    strip->configureWithCategoryCommandList(gods);
    // (375 - 276 - 18) / 3 = 27.
    EXPECT_DOUBLE_EQ(strip->space(), (375 - 276 - 18) / 3.0);
    strip->recommendClick(1);
    EXPECT_EQ(opened, "t1");
    // The list has two gods, so index 5 must not reach the callback; the name from the previous
    // tap stays.
    strip->recommendClick(5); // no such god
    EXPECT_EQ(opened, "t1");
}

} // namespace
} // namespace kvr::test
