/*
 * Checks how a feed row turns its model into visible parts, without a screen or requests. Each
 * test builds a feed from a few JSON fields, wraps it in a view model, configures a cell and reads
 * frames, insets, images and hidden flags from its subviews. Text measuring and the viewer's
 * identity are shared state and are set before any model exists. Several tests configure the same
 * cell twice, because a reused cell must show nothing of its former row. Expected positions are
 * for a width of 375 unless a test changes the main screen.
 */
#include "app/AppTest.h"

#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/FeedsListViewController/FeedsListTableViewCell.h"

#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class FeedsListTableViewCellTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        // The follow button compares the feed's author with this viewer, so a feed by
        // "viewer-token" counts as the viewer's own.
        MySelfSingleton::sharedInstance().setToken("viewer-token");
        MySelfSingleton::sharedInstance().setUser_token("viewer-token");
    }

    static FeedsListViewModel feedCellModel(nlohmann::json json)
    {
        return FeedsListViewModel(KvrModelMapper::modelFromJson<Feed>(json));
    }
    // The identifier chooses the kind of row: with kUserFeedsCellId the cell has no say button and
    // no comment preview.
    static std::shared_ptr<FeedsListTableViewCell> feedCell(const char* identifier = FeedsListTableViewCell::kFeedsListCellId)
    {
        return std::make_shared<FeedsListTableViewCell>(ui::TableViewCellStyle::Default, identifier);
    }
};

TEST_F(FeedsListTableViewCellTest, PreviewLinesAndHeight)
{
    // One line of 25 and one of 42 (72 letters of 7 points pass 333): lines at 8.5 and 33.5.
    const auto model = feedCellModel({{"latest_comment_list",
                                       {{{"replyer_nickname", "鹿"}, {"content", "好"}},
                                        {{"replyer_nickname", "熊"}, {"content", std::string(72, 'a')}, {"is_dashang", "1"}}}}});
    // The height is 8.5 above, lines of 25 and 42, and 8.5 below: 8.5 + 25 + 42 + 8.5 = 84.
    EXPECT_DOUBLE_EQ(model.latestThreeCommentsHeight, 84);
    const auto cell = feedCell();
    cell->configWithViewModel(model);
    const auto& lines = cell->latestCommentView()->subviews();
    // Each comment adds two subviews, the name and then the content, so indexes 2 and 3 belong to
    // the second comment.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_DOUBLE_EQ(lines[0]->frame().y(), 8.5);
    EXPECT_DOUBLE_EQ(lines[0]->frame().x(), 21);
    EXPECT_DOUBLE_EQ(lines[0]->frame().width(), 14 + 7);
    EXPECT_DOUBLE_EQ(lines[2]->frame().y(), 33.5);
    EXPECT_DOUBLE_EQ(lines[3]->frame().height(), 42);
    // The second comment is marked with is_dashang, which gives its content this colour.
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(lines[3])->textColor(), ui::Color::rgb(0, 185, 239));
    EXPECT_DOUBLE_EQ(cell->latestCommentView()->frame().height(), 84);
    // Configured again with fewer comments, the old lines go.
    cell->configWithViewModel(feedCellModel({{"latest_comment_list", {{{"content", "好"}}}}}));
    EXPECT_EQ(cell->latestCommentView()->subviews().size(), 2U);
}

TEST_F(FeedsListTableViewCellTest, LongCountsMoveTheirIcons)
{
    // " ", "12 " keep the icon; "123 ", "1234 " and "10.0k " have 4 or more characters.
    const std::pair<std::string, double> cases[] = {{"0", 0}, {"12", 0}, {"123", -10}, {"1234", -10}, {"10000", -10}};
    for (const auto& [count, inset] : cases) {
        // A new cell for each count keeps an inset from the case before out of the result.
        const auto cell = feedCell();
        cell->configWithViewModel(feedCellModel({{"comment_count", count}, {"love_count", count}}));
        EXPECT_DOUBLE_EQ(cell->commentButton()->imageEdgeInsets().left, inset) << count;
        EXPECT_DOUBLE_EQ(cell->loveButton()->imageEdgeInsets().left, inset) << count;
    }
}

TEST_F(FeedsListTableViewCellTest, FollowButtonByAuthorAndMode)
{
    struct Case {
        std::string author, followed;
        bool compact, hidden;
    };
    // Each hidden case has a single cause: the viewer's own feed, an author already followed, or
    // compact mode. The third case has none of them and shows the button.
    const Case cases[] = {
        {"viewer-token", "0", false, true}, {"u-2", "1", false, true}, {"u-2", "0", false, false}, {"u-2", "0", true, true},
    };
    for (const auto& c : cases) {
        const auto cell = feedCell();
        cell->configWithViewModel(feedCellModel({{"user_token", c.author}, {"is_follow_ta", c.followed}}), false, true, c.compact);
        EXPECT_EQ(cell->followButton()->isHidden(), c.hidden) << c.author << c.followed << c.compact;
    }
}

TEST_F(FeedsListTableViewCellTest, LayoutOfRowsHeadsAndCompactMode)
{
    const auto model = feedCellModel({{"img_size", "100x100"}, {"content", "今天"}, {"love_count", "3"}, {"is_loved", "0"}});
    const auto cell = feedCell();
    cell->configWithViewModel(model);
    EXPECT_DOUBLE_EQ(cell->feedImageView()->frame().y(), 57);
    // The picture is square, so it is 375 high at full width. The separator follows the head of
    // 57, the picture, and the text with 14 above and below it.
    EXPECT_DOUBLE_EQ(cell->separatorView()->frame().y(), 57 + 375 + 14 + model.feedContentTextHeight + 14);
    EXPECT_DOUBLE_EQ(cell->sayButton()->frame().width(), 191);
    EXPECT_DOUBLE_EQ(cell->commentButton()->frame().x(), 14 + 191);
    EXPECT_DOUBLE_EQ(cell->rewardButton()->frame().maxX(), 375 - 10);
    EXPECT_EQ(cell->loveButton()->currentImage()->name(), "list_dongtailist_heart_blue");
    EXPECT_FALSE(cell->bottomView()->isHidden());

    // The same cell now goes compact: the picture moves to the top and the separator directly
    // beneath it, at 375.
    cell->configWithViewModel(feedCellModel({{"img_size", "100x100"}}), true, true, true);
    EXPECT_DOUBLE_EQ(cell->feedImageView()->frame().y(), 0);
    EXPECT_DOUBLE_EQ(cell->separatorView()->frame().y(), 375);
    // The parts are of different classes, so they are cast to View to share one list.
    for (const auto& head : {std::static_pointer_cast<ui::View>(cell->userAvatarImageView()), std::static_pointer_cast<ui::View>(cell->userNameLabel()),
                             std::static_pointer_cast<ui::View>(cell->feedExtraLabel()), cell->bottomView(),
                             std::static_pointer_cast<ui::View>(cell->gameIconImageViewArray()[0]),
                             std::static_pointer_cast<ui::View>(cell->rewardButton())})
        EXPECT_TRUE(head->isHidden());

    // The own list's rows have no say button: the buttons start at the left edge.
    ui::Screen::main().set({320, 568}, 2);
    const auto own = feedCell(FeedsListTableViewCell::kUserFeedsCellId);
    own->configWithViewModel(model, false, true, true);
    EXPECT_FALSE(own->sayButton());
    EXPECT_FALSE(own->latestCommentView());
    EXPECT_DOUBLE_EQ(own->commentButton()->frame().x(), 0);
    const auto small = feedCell();
    small->configWithViewModel(model);
    // The say button narrows from 191 at a width of 375 to 150 at 320.
    EXPECT_DOUBLE_EQ(small->sayButton()->frame().width(), 150);
    // The main screen is shared, so its size is put back for the tests that follow.
    ui::Screen::main().reset();
}

} // namespace
} // namespace kvr::test
