// The read-only rating rows of the order details: the buyer's stars with their fraction, the god's
// whole stars only for a finished order he has rated.
#include "Views/OrderViews/GodPlayOrderDetailRatingTableViewCell.h"
#include "Views/OrderViews/PlayOrderDetailRatingTableViewCell.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using OrderDetailRatingRowsTest = AppTest;

// Builds orders from JSON, turns them into buyer-side or god-side view models, configures a row
// with each model and reads the row's public views back. The buyer's row is also laid out, so its
// frames can be checked. The god's row is checked through its texts, its star value and whether
// its rating view is hidden. A fresh row is made for each table case, and the last check reuses
// one row on purpose to see what a second configuration leaves behind.
std::shared_ptr<PlayOrder> ratedOrder(const nlohmann::json& fields) { return KvrModelMapper::modelFromJson<PlayOrder>(fields); }

TEST_F(OrderDetailRatingRowsTest, TheBuyersRowShowsTheFractionOfItsScore)
{
    auto cell = std::make_shared<PlayOrderDetailRatingTableViewCell>();
    auto& row = *cell;
    PlayOrderViewModel model(ratedOrder({{"rate_score", "3.5"}, {"rate_content", "很准时，技术好，带我连赢了五把"}}), true, true);
    row.configWithPlayOrderViewModel(model);
    // The frame checks below need real positions, so the row gets a size first and then both the
    // row and its content view are laid out.
    row.setFrame({0, 0, 375, 120});
    row.layoutIfNeeded();
    row.contentView()->layoutIfNeeded();
    EXPECT_EQ(row.ratingTitleLabel->text(), "评价");
    EXPECT_FLOAT_EQ(row.ratingStars->rating(), 3.5F);
    // Stars count from 0: a score of 3.5 fills stars 0 to 2 and leaves star 3 half full.
    EXPECT_DOUBLE_EQ(row.ratingStars->fillOfStar(3), 0.5);
    EXPECT_EQ(row.ratingContentLabel->text(), "很准时，技术好，带我连赢了五把");
    // The vertical places are chained: the stars start 3 below the title and the text starts 5
    // below the stars, so a taller title moves both down.
    EXPECT_EQ(row.ratingStars->frame(), (ui::Rect{15, row.ratingTitleLabel->frame().maxY() + 3, 120, 20}));
    EXPECT_DOUBLE_EQ(row.ratingContentLabel->frame().minY(), row.ratingStars->frame().maxY() + 5);
    EXPECT_FALSE(row.ratingStars->editable);
}

TEST_F(OrderDetailRatingRowsTest, TheGodsRowShowsHisWholeStarsOnlyForAFinishedOrderHeRated)
{
    struct Case {
        std::string status, godIsRate;
        bool shows;
    };
    // An empty god_is_rate counts as not rated, just like "0". Every case carries a score and a
    // text, so the empty result comes from the flag and not from missing data.
    for (const auto& [status, godIsRate, shows] : std::vector<Case>{{"3", "1", true}, {"3", "0", false}, {"3", "", false}}) {
        auto cell = std::make_shared<GodPlayOrderDetailRatingTableViewCell>();
        auto& row = *cell;
        GodPlayOrderViewModel model(ratedOrder({{"status", status}, {"god_is_rate", godIsRate}, {"god_rate_score", "4.5"},
                                                {"god_rate_content", "守时"}}),
                                    true);
        row.configWithGodPlayOrderViewModel(model);
        EXPECT_EQ(row.ratingTitleLabel->text(), "评价");
        EXPECT_EQ(!row.godRatingView->isHidden(), shows) << status << "/" << godIsRate;
        EXPECT_FLOAT_EQ(row.ratingStars->rating(), shows ? 4 : 0) << "the fraction is dropped";
        EXPECT_EQ(row.godRatingContentLabel->text(), shows ? "守时" : "");
    }

    // Another state keeps what the row showed.
    auto cell = std::make_shared<GodPlayOrderDetailRatingTableViewCell>();
    auto& row = *cell;
    row.configWithGodPlayOrderViewModel(GodPlayOrderViewModel(ratedOrder({{"status", "3"}, {"god_is_rate", "1"}, {"god_rate_score", "5"}}), true));
    // This order has no score and a status other than 3. The row must ignore it completely:
    // clearing the stars or hiding the view here would fail the two checks below.
    row.configWithGodPlayOrderViewModel(GodPlayOrderViewModel(ratedOrder({{"status", "2"}}), true));
    EXPECT_FALSE(row.godRatingView->isHidden());
    EXPECT_FLOAT_EQ(row.ratingStars->rating(), 5);
}

} // namespace
} // namespace kvr::test
