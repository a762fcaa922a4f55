// The feed detail's rows: the commenter names cut by screen class, the comment heights and texts,
// and the content row's follow button (where it stands, and when it shows) and game icons on reuse.
#include "app/AppTest.h"

#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/FeedDetailViewController/CommentInFeedDetailViewModel.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailCommentsCell.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailContentCell.h"

#include "ui/ImageCatalog.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Builds view models from small JSON objects and checks them directly or through a cell. The
// measurer and the screen are shared by the whole process and are read while a model is built, so
// both have to be set first.
class FeedDetailCellsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Fixed metrics keep the measured heights independent of the fonts installed on the
        // machine.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        // Feeds whose user_token is "viewer" count as the viewer's own in the tests below.
        MySelfSingleton::sharedInstance().setToken("viewer");
        MySelfSingleton::sharedInstance().setUser_token("viewer");
    }
    void TearDown() override
    {
        // The name test changes the shared screen, and the tests after it must not inherit that
        // size.
        ui::Screen::main().reset();
        AppTest::TearDown();
    }
    // Fields left out of the JSON stay as the mapper leaves them, so a test names only those it is
    // about.
    static CommentInFeedDetailViewModel comment(nlohmann::json fields)
    {
        return CommentInFeedDetailViewModel(KvrModelMapper::modelFromJson<Comment>(fields));
    }
};

TEST_F(FeedDetailCellsTest, CommenterNamesAreCutByScreenClass)
{
    struct Case {
        ui::Size screen;
        double scale;
        const char* name;
        const char* shown;
    };
    // A name longer than the limit keeps its first characters and gets "...": 6 characters at
    // width 320, 10 at 375 and 15 at 414. A name of exactly six stays whole, so the limit itself
    // is allowed. The Chinese names show that characters are counted and not bytes, since each of
    // these takes three bytes in UTF-8.
    for (const auto& c : {Case{{320, 568}, 2, "一二三四五六七", "一二三四五六..."}, Case{{320, 568}, 2, "一二三四五六", "一二三四五六"},
                          Case{{375, 667}, 2, "abcdefghijk", "abcdefghij..."}, Case{{414, 736}, 3, "abcdefghijklmnop", "abcdefghijklmno..."},
                          Case{{768, 1024}, 2, "abcdefghij", "abcdefghij"}}) {
        ui::Screen::main().set(c.screen, c.scale);
        EXPECT_EQ(comment({{"replyer_nickname", c.name}}).userNameText, c.shown) << c.name;
    }
}

TEST_F(FeedDetailCellsTest, HeightsTextsAndColoursOfCommentRows)
{
    const auto oneLine = comment({{"content", "短"}, {"replyer_avatar", "https://img.test/r"}});
    EXPECT_EQ(oneLine.commentCellHeight, 50);
    EXPECT_EQ(oneLine.shownText(), "短");
    EXPECT_EQ(oneLine.userAvatarURL, "https://img.test/r?imageView2/0/w/160/h/160");
    // A comment that answers someone is shown with the localized prefix, that person's name and a
    // colon before the text.
    const auto reply = comment({{"content", "好"}, {"to_user_nickname", "阿花"}});
    EXPECT_EQ(reply.shownText(), localizedString("Replay") + "阿花:好");
    const std::string longText(400, 'x');
    const auto tall = comment({{"content", longText}});
    // Measures with the same width and font as the row. A tall row is the text height plus 33.5,
    // whereas the short comment above gets 50.
    const double measured = KvrNestUtility::sizeForString(longText, CommentInFeedDetailViewModel::contentWidth(), ui::Font::systemFont(13)).height;
    EXPECT_EQ(tall.commentCellHeight, measured + 33.5);
    // A time that cannot be parsed gives an empty text and no error.
    EXPECT_EQ(comment({{"create_time", "not a time"}}).readTimeText(), "");

    // One cell is configured twice, as a table does when it reuses rows. The second call must set
    // black again, or an ordinary comment would keep the theme colour of the one before.
    FeedDetailCommentsCell cell(ui::TableViewCellStyle::Default, FeedDetailCommentsCell::kReuseIdentifier);
    cell.configWithCommentInFeedDetailViewModel(comment({{"content", "赏"}, {"is_dashang", "1"}}));
    EXPECT_EQ(cell.commentContentLabel()->textColor(), themeColor());
    cell.configWithCommentInFeedDetailViewModel(comment({{"content", "评"}, {"is_dashang", "0"}}));
    EXPECT_EQ(cell.commentContentLabel()->textColor(), ui::Color::blackColor());
}

TEST_F(FeedDetailCellsTest, TheContentRowKeepsOnlyItsFeedsIconsAndHidesFollowForOwnFeeds)
{
    const auto model = [](nlohmann::json fields) {
        return FeedsListViewModel(KvrModelMapper::modelFromJson<Feed>(fields));
    };
    FeedDetailContentCell cell(ui::TableViewCellStyle::Default, FeedDetailContentCell::kReuseIdentifier);
    // Game icons carry tags from kGameIconTag upwards, so every other subview needs a lower tag or
    // it would be counted here.
    const auto icons = [&cell] {
        long count = 0;
        for (const auto& view : cell.contentView()->subviews())
            count += view->tag() >= FeedDetailContentCell::kGameIconTag ? 1 : 0;
        return count;
    };
    // Another user's feed that is not followed yet: the one combination of the three in which the
    // follow button shows.
    cell.configWithViewModel(model({{"user_token", "other"}, {"is_follow_ta", "0"}, {"is_loved", "0"}, {"god_icons", {"a", "b", "c"}}}));
    EXPECT_EQ(icons(), 3);
    EXPECT_FALSE(cell.followButton()->isHidden());
    EXPECT_FALSE(cell.showsLoved());
    // The same cell now takes the viewer's own feed with one icon. The count has to fall from 3 to
    // 1, so the old icons must be removed and not just added to. The button hides although
    // is_follow_ta is "0", because nobody follows themselves.
    cell.configWithViewModel(model({{"user_token", "viewer"}, {"is_follow_ta", "0"}, {"god_icons", {"a"}}, {"is_loved", "1"}}));
    EXPECT_EQ(icons(), 1);
    EXPECT_NE(cell.contentView()->viewWithTag(FeedDetailContentCell::kGameIconTag), nullptr);
    EXPECT_TRUE(cell.followButton()->isHidden());
    EXPECT_TRUE(cell.showsLoved());
    // Another user's feed again, but already followed, so the button stays hidden for a different
    // reason.
    cell.configWithViewModel(model({{"user_token", "other"}, {"is_follow_ta", "1"}}));
    EXPECT_TRUE(cell.followButton()->isHidden());
}

TEST_F(FeedDetailCellsTest, TheFollowButtonStandsBetweenTheDistanceTextAndThePicture)
{
    // The button is as large as the picture the client ships; the text is measured both with the
    // fixed metrics of the other tests and with pango's, as the screen is drawn.
    ASSERT_TRUE(ui::ImageCatalog::shared().load(KVR_ASSETS_FILE));
    // The null entry clears the shared measurer, which brings back pango's metrics.
    const std::shared_ptr<ui::TextMeasurer> measurers[] = {std::make_shared<ui::FixedTextMeasurer>(), nullptr};
    for (const auto& measurer : measurers) {
        ui::TextMeasurer::setShared(measurer);
        // A new cell for each measurer, made after the switch, so that no frame from the other
        // metrics remains.
        FeedDetailContentCell cell(ui::TableViewCellStyle::Default, FeedDetailContentCell::kReuseIdentifier);
        cell.configWithViewModel(FeedsListViewModel(KvrModelMapper::modelFromJson<Feed>(
            {{"user_token", "other"}, {"is_follow_ta", "0"}, {"distance", "1520"}, {"times", "17小时前"}, {"img_size", "750x750"}})));
        // The frames mean something only while the button shows, so the test stops here if it is
        // hidden.
        ASSERT_FALSE(cell.followButton()->isHidden());
        const auto follow = cell.followButton()->frame();
        const auto distance = cell.feedExtraLabel()->frame();
        const char* which = measurer ? "fixed metrics" : "pango";
        EXPECT_FALSE(follow.intersects(distance)) << which << ": the button " << follow.minY() << " under the text's bottom " << distance.maxY();
        // The button may touch the picture's top edge but not reach into it.
        EXPECT_LE(follow.maxY(), cell.feedImageView()->frame().minY()) << which;
    }
}

} // namespace
} // namespace kvr::test
