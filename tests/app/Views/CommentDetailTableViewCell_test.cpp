// The rating row: star choices in the entry layout, the display layout of a given rating, the
// stored score, the tag rule and the complete-order layout.
#include "Views/CommentDetailTableViewCell/CommentDetailTableViewCell.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"
#include "support/InReach.h"

#include "foundation/DateFormatter.h"
#include "ui/Driver.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Holds one cell and records what it tells its owner. The three lists belong to the fixture and
// not to the cell, so they keep growing when a test calls makeCell again; a final check for
// emptiness therefore covers every cell the test made.
class CommentDetailCellTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        makeCell();
    }

    /// A fresh cell on a window, 375 wide, laid out.
    void makeCell()
    {
        cell = std::make_shared<CommentDetailTableViewCell>(ui::TableViewCellStyle::Default, "");
        // The label is read inside the callback, which pins an order: the cell has to put the new
        // words on the label before it reports the score. Told the other way round, words would
        // lag one choice behind scores.
        cell->setCommentLevelChangeActionBlock([this](unsigned score) {
            scores.push_back(score);
            words.push_back(cell->commentLevelLabel->text());
        });
        cell->setSubmitButtonActionBlock([this](const std::string& text) { submitted.push_back(text); });
        // The width comes from the screen at this moment, so a test that changes the screen has to
        // do so before it calls makeCell.
        cell->setFrame({0, 0, ui::Screen::main().bounds().width(), 400});
        window = std::make_shared<ui::Window>();
        window->addSubview(cell);
        window->makeKeyAndVisible();  // on screen, where a finger reaches it
        layOut();
    }

    // Frames are only worth comparing after this has run. Marking the cell first forces a pass
    // even when nothing else asked for one, and the content view is laid out last because the
    // measured views sit inside it.
    void layOut() const
    {
        cell->setNeedsLayout();
        cell->layoutIfNeeded();
        cell->contentView()->layoutIfNeeded();
    }

    /// A point on star `number` (from 1), in window coordinates; 0 is left of the first star.
    ui::Point onStar(long number) const
    {
        auto& stars = *cell->commentStarRating;
        // Star numbers start at 1 while positions start at 0, hence the minus one; the 10 points
        // move from the star's edge into it. For 0 the point lies 1 point inside the view's left
        // edge.
        const double x = number == 0 ? 1 : stars.pointOfStarAtPosition(number - 1, true).x + 10;
        return stars.convertPoint({x, stars.bounds().height() / 2}, nullptr);
    }

    // The buyer's rating is read from the rate_ and use_rate_ fields, the god's from the god_rate_
    // fields, so a test has to pair each builder with its own field names.
    static std::shared_ptr<PlayOrderViewModel> buyerOrder(nlohmann::json fields)
    {
        return std::make_shared<PlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(fields), true, true);
    }

    static std::shared_ptr<GodPlayOrderViewModel> godOrder(nlohmann::json fields)
    {
        return std::make_shared<GodPlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(fields), true);
    }

    // Brings nested views into the content view's coordinates, so that edges of views with
    // different parents can be compared.
    ui::Rect frameOf(const ui::View& view) const { return view.convertRect(view.bounds(), cell->contentView().get()); }

    std::shared_ptr<CommentDetailTableViewCell> cell;
    std::shared_ptr<ui::Window> window;
    std::vector<unsigned> scores;
    std::vector<std::string> words;
    std::vector<std::string> submitted;
};

TEST_F(CommentDetailCellTest, StarChoicesTurnTheButtonOnAndReachTheOwnerWithTheirWords)
{
    cell->configWithPlayOrderViewModel(buyerOrder({{"id", "5030"}}), CommentDetailTableViewCell::kEntryOrigin);
    layOut();
    EXPECT_EQ(cell->commentContentTextView->placeholder(), "评价已匿名,请放心填写");
    // Grey is only a look here: the tap is taken and answered with a request to choose stars, and
    // nothing is submitted.
    EXPECT_EQ(cell->submitButton->backgroundColor(), ui::Color::hex(0xC6C6C6));
    EXPECT_TRUE(ui::Driver().tap(*cell->submitButton)) << "the grey button still takes a finger";
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(hudTexts(*cell), std::vector<std::string>{"请先选择评分星级"});
    EXPECT_EQ(cell->commentLevelLabel->text(), "");
    EXPECT_DOUBLE_EQ(frameOf(*cell->commentStarRating).width(), 250);

    auto& stars = *cell->commentStarRating;
    // Touches go straight to the star view, so each event can be matched to one callback.
    stars.touchesBegan({{onStar(0)}});
    EXPECT_EQ(scores, std::vector<unsigned>{1}) << "left of the first star counts one";
    EXPECT_EQ(words, std::vector<std::string>{"非常不满意"});
    EXPECT_EQ(cell->submitButton->backgroundColor(), ui::Color::rgb(0, 185, 239));
    EXPECT_TRUE(cell->submitButton->isUserInteractionEnabled());
    // This order carries no rate_content, so the label for it stays hidden; a filled one is shown,
    // as the next test expects.
    EXPECT_TRUE(cell->ratingContentLabel->isHidden());

    stars.touchesMoved({{onStar(2)}});
    stars.touchesMoved({{onStar(4)}});
    stars.touchesMoved({{onStar(5)}});
    stars.touchesEnded({{onStar(5)}});
    // One touch, three moves and one lift make five reports. The lift repeats the 5 of the last
    // move, so an owner has to cope with the same score arriving twice.
    EXPECT_EQ(scores, (std::vector<unsigned>{1, 2, 4, 5, 5})) << "every step of a drag, and the lift";
    EXPECT_EQ(words, (std::vector<std::string>{"非常不满意", "不满意", "满意", "非常满意", "非常满意"}));
    EXPECT_EQ(cell->totalScore, 5u);

    // Once a star is chosen the text is optional: the first submission hands over an empty string.
    cell->submitButtonAction();
    advanceUntilInReach(*cell->commentContentTextView); // the request for stars (a HUD) goes from over the box first
    EXPECT_TRUE(ui::Driver().type(*cell->commentContentTextView, "很准时"));
    cell->submitButtonAction();
    EXPECT_EQ(submitted, (std::vector<std::string>{"", "很准时"}));
}

TEST_F(CommentDetailCellTest, FillingShowsAStoredScoreWithoutTellingAnyone)
{
    struct Case {
        std::optional<std::string> score;
        float stars;
    };
    // Half stars survive ("4.5" stays 4.5), while "0", an empty text, a text that is no number and
    // an absent field all end as 0 stars. For nullopt the field is left out of the JSON
    // altogether.
    for (const auto& [score, expected] : std::vector<Case>{{"3", 3}, {"4.5", 4.5F}, {"0", 0}, {"", 0}, {"abc", 0}, {std::nullopt, 0}}) {
        makeCell();
        nlohmann::json fields{{"rate_content", "很好"}};
        if (score)
            fields["rate_score"] = *score;
        cell->configWithPlayOrderViewModel(buyerOrder(fields), CommentDetailTableViewCell::kEntryOrigin);
        EXPECT_FLOAT_EQ(cell->commentStarRating->rating(), expected) << score.value_or("none");
        EXPECT_EQ(cell->ratingContentLabel->text(), "很好");
        EXPECT_FALSE(cell->ratingContentLabel->isHidden());
    }
    // Six fills on six cells, and none reported a score: only a touch may do that, or an owner
    // would take a stored rating for a new choice.
    EXPECT_TRUE(scores.empty());

    // A new choice, then a reload: the stored stars come back, the owner keeps the choice.
    const auto rated = buyerOrder({{"rate_score", "3"}});
    cell->configWithPlayOrderViewModel(rated, CommentDetailTableViewCell::kEntryOrigin);
    cell->commentStarRating->touchesBegan({{onStar(5)}});
    cell->configWithPlayOrderViewModel(rated, CommentDetailTableViewCell::kEntryOrigin);
    // The stars and totalScore are separate state: after the reload the view shows 3 while
    // totalScore and the label still describe the touched 5. Neither can be worked out from the
    // other.
    EXPECT_FLOAT_EQ(cell->commentStarRating->rating(), 3);
    EXPECT_EQ(cell->totalScore, 5u);
    EXPECT_EQ(cell->commentLevelLabel->text(), "非常满意");

    // No order yet: an empty text, the stars as they were.
    cell->configWithPlayOrderViewModel(nullptr, CommentDetailTableViewCell::kEntryOrigin);
    EXPECT_EQ(cell->ratingContentLabel->text(), "");
    EXPECT_FLOAT_EQ(cell->commentStarRating->rating(), 3);
}

TEST_F(CommentDetailCellTest, TheDisplayLayoutHidesTheTagsUnderTheStarsAndShowsTheText)
{
    struct Case {
        ui::Size screen;
        size_t tagCount;
        double height, leftShift;
    };
    const std::vector<std::string> allTags{"技术好", "准时", "耐心", "幽默", "声音好听"};
    // Up to three tags take 19 points of height, even when there are none; four or five take 50.
    // The shift to the left is 20 on the 320-wide screens and 10 on the wider ones: with 375 the
    // middle lies at 187.5 - 10 = 177.5, with 320 at 160 - 20 = 140.
    for (const auto& [screen, tagCount, height, leftShift] : std::vector<Case>{
             {{375, 667}, 3, 19, 10}, {{375, 667}, 4, 50, 10}, {{320, 568}, 3, 19, 20}, {{320, 480}, 5, 50, 20}, {{414, 736}, 0, 19, 10}}) {
        // Must come before makeCell, which takes its width from the screen.
        ui::Screen::main().set(screen, 2);
        makeCell();
        const std::vector<std::string> tags(allTags.begin(), allTags.begin() + static_cast<long>(tagCount));
        cell->configWithPlayOrderViewModel(buyerOrder({{"rate_score", "4.5"}, {"rate_content", "很准时"}, {"use_rate_tag", tags}}),
                                           CommentDetailTableViewCell::kBuyerDisplayOrigin);
        layOut();
        const auto tagView = frameOf(*cell->rateTagView);
        const auto stars = frameOf(*cell->commentStarRating);
        const auto what = std::to_string(screen.height) + " with " + std::to_string(tagCount);
        // Hidden, yet still laid out: the tag view keeps its size and its place 15 below the
        // stars. The text starts 20 below the stars whatever the tag count, so the tags do not
        // push it down.
        EXPECT_TRUE(cell->rateTagView->isHidden()) << what;
        EXPECT_DOUBLE_EQ(tagView.height(), height) << what;
        EXPECT_DOUBLE_EQ(tagView.midX(), screen.width / 2 - leftShift) << what;
        EXPECT_DOUBLE_EQ(tagView.minY(), stars.maxY() + 15) << what;
        EXPECT_DOUBLE_EQ(frameOf(*cell->ratingContentLabel).minY(), stars.maxY() + 20) << what;
        EXPECT_TRUE(cell->commentContentTextView->isHidden());
        EXPECT_TRUE(cell->submitButton->isHidden());
        // Hiding alone would leave the button's space in the layout, so its height is checked to
        // be 0 as well.
        EXPECT_DOUBLE_EQ(frameOf(*cell->submitButton).height(), 0);
        EXPECT_FLOAT_EQ(cell->commentStarRating->rating(), 4.5F);
    }
    EXPECT_TRUE(scores.empty());

    // Each side keeps to its own origin.
    makeCell();
    cell->configWithPlayOrderViewModel(buyerOrder({{"rate_content", "好"}}), CommentDetailTableViewCell::kGodDisplayOrigin);
    EXPECT_FALSE(cell->commentContentTextView->isHidden());
    // An origin that does not match the view model leaves the entry box visible, but the text is
    // still filled in from god_rate_content.
    cell->configWithGodPlayOrderViewModel(godOrder({{"god_rate_content", "守时"}, {"god_rate_score", "4"}}),
                                          CommentDetailTableViewCell::kBuyerDisplayOrigin);
    EXPECT_FALSE(cell->commentContentTextView->isHidden());
    EXPECT_EQ(cell->ratingContentLabel->text(), "守时");
    cell->configWithGodPlayOrderViewModel(godOrder({{"god_rate_content", "守时"}, {"god_rate_tag", {"准时"}}}),
                                          CommentDetailTableViewCell::kGodDisplayOrigin);
    EXPECT_TRUE(cell->commentContentTextView->isHidden());
    EXPECT_TRUE(cell->rateTagView->isHidden());

    // Tags that are no texts are skipped; a reload lays the tags out once.
    makeCell();
    // Four entries, of which the object and the null are dropped, leave two. Filling twice has to
    // give 2 subviews again and not 4, so the old buttons must go before new ones are added.
    const auto odd = buyerOrder({{"use_rate_tag", {"技术好", {{"x", 1}}, nullptr, "准时"}}});
    cell->configWithPlayOrderViewModel(odd, CommentDetailTableViewCell::kBuyerDisplayOrigin);
    cell->configWithPlayOrderViewModel(odd, CommentDetailTableViewCell::kBuyerDisplayOrigin);
    EXPECT_EQ(cell->rateTagView->subviews().size(), 2u);
}

TEST_F(CommentDetailCellTest, WithAStarChosenTheButtonWaitsForATagWhenTagsAreOffered)
{
    // The star comes first, so the button is already on when the tags arrive and the two checks
    // below show that offering tags turns it off again.
    cell->commentStarRating->touchesBegan({{onStar(3)}});
    cell->rateTagView->configWithTags({"技术好", "准时"});
    EXPECT_FALSE(cell->submitButton->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(cell->submitButton->alpha(), 0.5);
    // Index 1 is the second tag. The cast is unchecked, so it relies on the tag view holding
    // nothing but RateTagButton subviews.
    cell->rateTagView->tagChoose(*std::static_pointer_cast<RateTagButton>(cell->rateTagView->subviews().at(1)));
    EXPECT_TRUE(cell->submitButton->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(cell->submitButton->alpha(), 1.0);
}

TEST_F(CommentDetailCellTest, TheCompleteOrderButtonSitsAtTheBottomUntilTheOrderBegins)
{
    // Read once, so both begin times are measured from the same instant.
    const auto now = ns::Date::now();
    const auto at = [&](double seconds, const char* format) {
        return ns::DateFormatter(format).stringFromDate(now.dateByAddingTimeInterval(seconds));
    };
    // An hour ahead leaves ample room for the seconds this format drops.
    cell->configCanFinishOrderStatusWithPlayOrderViewModel(buyerOrder({{"begin_time", at(3600, "yyyy-MM-dd HH:mm")}}));
    layOut();
    EXPECT_EQ(cell->submitButton->currentTitle(), "完成订单");
    EXPECT_TRUE(cell->commentStarRating->isHidden());
    EXPECT_TRUE(cell->commentLevelLabel->isHidden());
    // In a cell 375 by 400 the button is inset 36 on both sides (375 - 72 = 303) and its 40 points
    // end at the bottom edge (360 + 40 = 400).
    EXPECT_EQ(frameOf(*cell->submitButton), (ui::Rect{36, 360, 303, 40}));

    // A begin time that cannot be read counts as already begun. Both cases reuse the cell from
    // above, so the button has to leave the bottom for a centre at 180, 20 above the cell's
    // middle.
    for (const auto& begun : {at(-3600, "yyyy-MM-dd HH:mm:ss"), std::string("unreadable")}) {
        cell->configCanFinishOrderStatusWithPlayOrderViewModel(buyerOrder({{"begin_time", begun}}));
        layOut();
        EXPECT_DOUBLE_EQ(frameOf(*cell->submitButton).midY(), 200 - 20) << begun;
    }
}

} // namespace
} // namespace kvr::test
