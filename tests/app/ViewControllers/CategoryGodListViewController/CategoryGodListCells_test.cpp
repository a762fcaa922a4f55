#include "ViewControllers/CategoryGodListViewController/CategoryGodListCells.h"

#include "app/AppTest.h"

#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class CategoryGodListCellsTest : public AppTest {};

std::shared_ptr<CategoryGodViewModel> godWithIcons(size_t icons, const std::string& orderCount)
{
    auto god = std::make_shared<CategoryGod>();
    god->order_count = orderCount;
    for (size_t i = 0; i < icons; ++i)
        god->god_icons.push_back("http://127.0.0.1:1/icon-" + std::to_string(i) + ".png");
    return std::make_shared<CategoryGodViewModel>(god, false);
}

TEST_F(CategoryGodListCellsTest, TheThirdTileFitsItsIconsBesideTheOrderCount)
{
    EXPECT_EQ(categoryGodThirdTileIconSlots(320, 40), 3u) << "A = 88.5";
    const double wideOrderCount = (320 - 27) / 2.0 - 18 - 40; // A = 40
    EXPECT_EQ(categoryGodThirdTileIconSlots(320, wideOrderCount), 1u);
    EXPECT_EQ(categoryGodThirdTileIconSlots(320, (320 - 27) / 2.0 - 18 - 42), 2u) << "A = 42, k = 2";
    EXPECT_EQ(categoryGodThirdTileIconSlots(320, (320 - 27) / 2.0 - 18 - 26), 0u) << "A = 26, k < 1";
    for (const double width : {320.0, 375.0, 414.0})
        EXPECT_EQ(categoryGodThirdTileIconSlots(width, 0), 3u) << width;

    auto tile = std::make_shared<CategoryGodListThirdCollectionViewCell>();
    tile->setFrame({0, 0, 184.5, 190.5});
    const auto shown = [&] {
        size_t count = 0;
        for (const auto& icon : tile->catIconImageViewList())
            count += icon->isHidden() ? 0 : 1;
        return count;
    };
    for (const auto& [icons, expectedShown, marks] :
         std::vector<std::tuple<size_t, size_t, size_t>>{{4, 3, 1}, {3, 3, 0}, {1, 1, 0}, {7, 3, 1}}) {
        tile->configWithCategoryGodViewModel(*godWithIcons(icons, "接单1"), 3, true);
        EXPECT_EQ(shown(), expectedShown) << icons;
        EXPECT_EQ(tile->moreMarks().size(), marks) << icons << " icons: one mark at most, none kept from before";
    }
    tile->configToBlankItem();
    EXPECT_EQ(shown(), 0u);
    EXPECT_TRUE(tile->moreMarks().empty());
    EXPECT_EQ(tile->nameLabel()->text(), "");
}

TEST_F(CategoryGodListCellsTest, RowsRankUpTo999AndTheRecommendedStripOpensTheTappedGod)
{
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
    EXPECT_DOUBLE_EQ(strip->space(), (375 - 276 - 18) / 3.0);
    strip->recommendClick(1);
    EXPECT_EQ(opened, "t1");
    strip->recommendClick(5); // no such god
    EXPECT_EQ(opened, "t1");
}

} // namespace
} // namespace kvr::test
