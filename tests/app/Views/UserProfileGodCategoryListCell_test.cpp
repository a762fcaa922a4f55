/*
 * Checks a category card that comes in two forms, chosen by the number given at construction: 0
 * for the list and 1 for the detail form. A view model fills the card with its price, level tag,
 * score and description, and the tests read the resulting labels and frames. The form decides
 * whether the description and the shadow appear and which block a tap on the picture calls. Frames
 * are set before filling, as the expected positions depend on the width of 375.
 */
#include "Views/UserProfileGodCategoryListCell/UserProfileGodCategoryListCell.h"
#include "app/AppTest.h"

#include "ui/GestureRecognizer.h"
#include "ui/LayerShadow.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class UserProfileGodCategoryListCellTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }
};

// Takes the three values that switch parts of the card on or off and fixes the rest, so a
// difference between two cards comes from these arguments.
CategoryDetailViewModel categoryModel(const std::string& isFree, const std::string& property, const std::string& memo)
{
    auto category = std::make_shared<GodCategory>();
    category->cat_name = "王者荣耀";
    category->is_free = isFree;
    category->property_value = property;
    category->memo = memo;
    category->price = "25.00";
    category->unit = "局";
    category->unit_count = "12";
    category->comment_rate = "4.8";
    return CategoryDetailViewModel(category);
}

// Fires the recognizers directly, with no touch or hit test, so it works on a card that is not in
// a window.
void tapPicture(const UserProfileGodCategoryListCell& card)
{
    for (const auto& recognizer : card.categoryDetailImageView->gestureRecognizers())
        recognizer->recognize();
}

TEST_F(UserProfileGodCategoryListCellTest, TheCardShowsItsFiguresAndTheDetailFormItsDescription)
{
    // "钻石  " in the 11-point font is 2 × 11 + 2 × 5.5 wide.
    EXPECT_DOUBLE_EQ(UserProfileGodCategoryListCell::categoryLevelWidth("钻石"), 33 + 10);

    auto card = std::make_shared<UserProfileGodCategoryListCell>(ui::TableViewCellStyle::Default, "", 1);
    const auto model = categoryModel("0", "钻石", "周末开黑");
    card->setFrame({0, 0, 375, model.categoryCellHeight});
    card->configWithCategoryDetailViewModel(model, false);
    EXPECT_FALSE(card->categoryPriceLabel->isHidden());
    EXPECT_FALSE(card->categoryLevelLabel->isHidden());
    // The same 33 + 10 as above, so the label is laid out with the width the static method
    // returns.
    EXPECT_EQ(card->categoryLevelLabel->frame().width(), 43);
    EXPECT_DOUBLE_EQ(card->categoryLevelLabel->frame().x(), card->categoryNameLabel->frame().maxX() + 10);
    EXPECT_EQ(card->categoryStarScoreBtn->currentTitle(), "4.8");
    EXPECT_EQ(card->descriptionLabel->text(), "周末开黑");
    EXPECT_FALSE(card->descriptionLabel->isHidden());
    // The label's frame is relative to the detail view, so that view's y is added to get a
    // position in the cell. The text ends 14 points above the bottom.
    EXPECT_DOUBLE_EQ(card->descriptionLabel->frame().maxY() + card->categoryDetailView->frame().y(), model.categoryCellHeight - 14);
    EXPECT_EQ(card->lineView_2->frame(), (ui::Rect{0, 222, 375, 1}));
    // The figures share the 310 points right of x 65, about 103.33 each, which puts the second at
    // 168.33 and the third at 271.67.
    const double column = (375 - 65) / 3.0;
    EXPECT_DOUBLE_EQ(card->categoryOrderCountLabel->frame().x(), 65 + column);
    EXPECT_DOUBLE_EQ(card->categoryStarScoreBtn->frame().x(), 65 + 2 * column);
    EXPECT_TRUE(card->layerView->isHidden());

    // Filling the same card again shows that parts made visible by the previous model are hidden,
    // and that old text is cleared. The second argument alone brings up layerView.
    card->configWithCategoryDetailViewModel(categoryModel("1", "", ""), true);
    EXPECT_TRUE(card->categoryPriceLabel->isHidden()) << "free: no price";
    EXPECT_TRUE(card->categoryLevelLabel->isHidden()) << "no property: no tag";
    EXPECT_FALSE(card->layerView->isHidden());
    EXPECT_EQ(card->descriptionLabel->text(), "");

    auto list = std::make_shared<UserProfileGodCategoryListCell>(ui::TableViewCellStyle::Default, "", 0);
    list->setFrame({0, 0, 375, 232});
    list->configWithCategoryDetailViewModel(model, false);
    // The model is the one with a description, so it is the form of the card that hides it here.
    EXPECT_TRUE(list->descriptionLabel->isHidden());
    EXPECT_EQ(list->categoryDetailView->frame(), (ui::Rect{0, 10, 375, 222}));
    const auto* shadow = ui::layerShadow(*list->contentView());
    ASSERT_NE(shadow, nullptr) << "the list card casts a shadow";
    EXPECT_EQ(shadow->color, ui::Color::white(0, 0.2));
    EXPECT_EQ(shadow->offset, (ui::Size{0.2, 0.2}));
    EXPECT_EQ(ui::layerShadow(*card->contentView()), nullptr) << "the detail card casts none";
}

TEST_F(UserProfileGodCategoryListCellTest, APictureTapCallsTheBlockOfTheCardsTypeOnly)
{
    for (const uint64_t type : {0u, 1u}) {
        auto card = std::make_shared<UserProfileGodCategoryListCell>(ui::TableViewCellStyle::Default, "", type);
        tapPicture(*card); // no block: nothing
        int big = 0;
        int list = 0;
        // Adds one when the view handed over is the card's own picture, so a call with some other
        // view would leave the count at 0. The card is captured by reference and therefore does
        // not keep itself alive through its block.
        card->showBigImageBlock = [&](const std::shared_ptr<ui::ImageView>& view) { big += view == card->categoryDetailImageView; };
        card->categoryDetailImageViewTapActionBlock = [&](const std::shared_ptr<ui::ImageView>&) { ++list; };
        // Both blocks are set on both forms, so the zero counts prove that the other block was
        // skipped and not just absent.
        tapPicture(*card);
        EXPECT_EQ(big, type == 1 ? 1 : 0) << type;
        EXPECT_EQ(list, type == 0 ? 1 : 0) << type;
    }
}

} // namespace
} // namespace kvr::test
