/*
 * Checks how ratings become rows: the view model's time text and row height, the star count, and
 * what two kinds of cell show. Ratings come from a template helper, and their C++ type tells the
 * view model whether the rating was received from a buyer or belongs to the other source. A fixed
 * text measurer, installed before each test, makes the expected heights plain arithmetic.
 */
#include "Views/GodAptitudeDetailEvaluationCell/GodAptitudeDetailEvaluationCell.h"
#include "Views/RateDetailTableViewCell/RateDetailTableViewCell.h"
#include "app/AppTest.h"

#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class RatingRowsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }
};

// Both rating types share these field names, so one body serves them; Rate cannot be deduced from
// the arguments and has to be named by the caller. An isHidden of "1" makes the rating anonymous.
template <class Rate>
std::shared_ptr<Rate> rateModel(const std::string& content, const std::string& createTime, const std::string& isHidden = "0")
{
    auto rate = std::make_shared<Rate>();
    rate->nickname = "小鹿";
    rate->avatar = "http://127.0.0.1:1/a.jpg";
    rate->content = content;
    rate->create_time = createTime;
    rate->is_hidden = isHidden;
    rate->score = "4.2";
    return rate;
}

TEST_F(RatingRowsTest, TheViewModelFormatsTheTimeAndSizesTheRowBySource)
{
    // Fixed metrics: a line is 1.2 × the point size; time 13.2, text 16.8, name 18.
    struct Case {
        bool received;
        std::string content, createTime, time;
        double height;
    };
    // Times in 2017 lose their year and older ones keep it. A first-source row with text is 16.8 +
    // 13.2 + 46 = 76 high; without text it is 13.2 + 41 = 54.2, and a time that cannot be parsed
    // takes its line away too and leaves 41.
    for (const auto& c : std::vector<Case>{
             {false, "好评", "2017-03-08 14:05:00", "03-08 14:05", 16.8 + 13.2 + 46},
             {false, "", "2016-12-31 23:59:00", "2016-12-31 23:59", 13.2 + 41},
             {false, "", "yesterday", "", 41},
             {true, "好评", "2017-03-08 14:05:00", "03-08 14:05", 16.8 + 13.2 + 54},
             {true, "", "2015-01-02 03:04:05", "2015-01-02 03:04", 18 + 13.2 + 27},
         }) {
        const auto model = c.received ? GodCategoryEvaluationViewModel(rateModel<BuyerRate>(c.content, c.createTime))
                                      : GodCategoryEvaluationViewModel(rateModel<GodCategoryEvaluation>(c.content, c.createTime));
        EXPECT_EQ(model.timeText, c.time) << c.createTime;
        // Compared with a tolerance, because the same doubles added in another order can differ in
        // the last bits.
        EXPECT_NEAR(model.cellHeight, c.height, 1e-9) << c.received << " " << c.content << " " << c.createTime;
        // Just one of the two ratings is set, and it tells which source the model came from.
        EXPECT_EQ(static_cast<bool>(model.buyerRate), c.received);
        EXPECT_EQ(static_cast<bool>(model.godOrderRate), !c.received);
    }
}

TEST_F(RatingRowsTest, TheRowShowsUpToFiveStarsTheNameAndTheAnonymousAvatar)
{
    // Fractions round up, so 4.2 gives 5, and results stay within 0 to 5. "nan" needs its own
    // care: it can parse as a number, and comparisons with it are false, so a plain range check
    // would let it through.
    for (const auto& [score, stars] : std::vector<std::pair<std::string, int>>{
             {"4.2", 5}, {"3", 3}, {"0", 0}, {"", 0}, {"7", 5}, {"-2", 0}, {"很好", 0}, {"nan", 0}})
        EXPECT_EQ(GodAptitudeDetailEvaluationCell::starCount(score), stars) << score;

    auto row = std::make_shared<GodAptitudeDetailEvaluationCell>(ui::TableViewCellStyle::Default, "rateID");
    row->setFrame({0, 0, 375, 80});
    row->configWithGodOrderRateViewModel(GodCategoryEvaluationViewModel(rateModel<GodCategoryEvaluation>("好评", "2017-03-08 14:05:00")));
    row->layoutIfNeeded();
    EXPECT_EQ(row->nameLabel->text(), "小鹿");
    EXPECT_EQ(row->rtStarRating->frame(), (ui::Rect{60, 8, 70, 14}));
    EXPECT_EQ(row->nameLabel->frame().x(), 60 + 70 + 8) << "8 points after the stars";
    EXPECT_DOUBLE_EQ(row->nameLabel->frame().maxX(), 375 - 8);
    // The name shares the stars' middle line, 8 + 14 / 2 = 15.
    EXPECT_DOUBLE_EQ(row->nameLabel->frame().midY(), 15);

    // Reuses the same row, so the anonymous name and picture must replace what the first rating
    // left.
    row->configWithGodOrderRateViewModel(GodCategoryEvaluationViewModel(rateModel<GodCategoryEvaluation>("", "", "1")));
    EXPECT_EQ(row->nameLabel->text(), "匿名");
    ASSERT_TRUE(row->avatarImageView->image());
    EXPECT_EQ(row->avatarImageView->image()->name(), "Imported Layers");

    auto plain = std::make_shared<RateDetailTableViewCell>(ui::TableViewCellStyle::Default, "rate");
    // This cell takes the rating itself and not the view model, so the time keeps its year and
    // seconds.
    plain->configureWithBuyerRate(*rateModel<BuyerRate>("准时", "2017-03-08 14:05:00", "1"));
    EXPECT_EQ(plain->nickNameLabel->text(), "匿名");
    EXPECT_EQ(plain->timeLabel->text(), "2017-03-08 14:05:00") << "as received";
    EXPECT_EQ(plain->contentLabel->text(), "准时");
}

} // namespace
} // namespace kvr::test
