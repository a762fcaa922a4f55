/*
 * Checks how a feed row turns a mapped feed into finished display texts, colours and heights, and
 * how later changes keep them in step. A test maps JSON to a Feed, builds a FeedsListViewModel on
 * it and compares the ready fields; love, comment, reward and follow calls then change the same
 * row. The results also rest on shared state, namely the text measurer, the screen, the stored
 * aliases, the location permission and the device position, so a test sets these before it builds
 * a row. The last test archives a changed row and compares what is read back.
 */
#include "app/AppTest.h"

#include "AliasManagerMethod.h"
#include "AppDelegate.h"
#include "Models/FeedsListViewModel.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "services/map/LocationManager.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class FeedsListViewModelTest : public AppTest {
protected:
    // The base set-up runs first, then the shared state is put on top of it. The fixed measurer
    // gives characters known widths, so the expected heights do not hang on installed fonts. The
    // token set here is also the key under which the alias test stores its alias.
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        MySelfSingleton::sharedInstance().setToken("viewer-token");
        MySelfSingleton::sharedInstance().setUser_token("viewer-token");
    }
    // Permission and device position are process-wide. Without this reset, a fix set by the
    // distance test would still be there when a later test builds its rows.
    void TearDown() override
    {
        svc::map::PositionSource::reset();
        AppDelegate::shared().setLocationCoordinate2D({});
        AppTest::TearDown();
    }

    static std::shared_ptr<Feed> feedRowFeed(const nlohmann::json& fields) { return KvrModelMapper::modelFromJson<Feed>(fields); }
    static std::shared_ptr<FeedListComment> feedRowComment(const nlohmann::json& fields)
    {
        return KvrModelMapper::modelFromJson<FeedListComment>(fields);
    }
    // The ids run from "0" in list order, so a test can tell from the first and last id which
    // entries stayed. Name and text are one character each, which keeps a comment on a single
    // line.
    static nlohmann::json feedRowComments(int count)
    {
        auto list = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{"reply_id", std::to_string(i)}, {"replyer_nickname", "鹿"}, {"content", "好"}});
        return list;
    }
};

TEST_F(FeedsListViewModelTest, CountTexts)
{
    // `built` is the text straight after construction, `afterLove` the one after `lovedTimes`
    // calls. The two are spelled differently for thousands: 10000 is built as "10.0k ", but 9999
    // loved once becomes "10.0 k". At a million million the plain digits come back, and "abc" is
    // shown as sent but counts as 0 when a love is added.
    struct Case {
        std::string loveCount;
        std::string built;
        int lovedTimes;
        std::string afterLove;
    };
    const Case cases[] = {
        {"0", " ", 0, " "},
        {"9999", "9999 ", 1, "10.0 k"},
        {"10000", "10.0k ", 1, "10.0 k"},
        {"2500000", "2.5m ", 1, "2.5m "},
        {"1000000000000", "1000000000000 ", 1, "1000000000001 "},
        {"abc", "abc ", 1, "1 "},
        {"5", "5 ", 2, "7 "},
    };
    for (const auto& c : cases) {
        FeedsListViewModel row(feedRowFeed({{"love_count", c.loveCount}, {"is_loved", "0"}}));
        EXPECT_EQ(row.feedLoveCountText, c.built) << c.loveCount;
        // A repeated call adds again even though the row is already loved: "5" loved twice gives
        // 7.
        for (int i = 0; i < c.lovedTimes; ++i)
            row.setFeedLoved(true);
        EXPECT_EQ(row.feedLoveCountText, c.afterLove) << c.loveCount;
    }
    // Taking back the single love leads to 0, which is shown as a blank and not as "0 ". The flag
    // is written to the feed as well as being reported by the row.
    FeedsListViewModel unloved(feedRowFeed({{"love_count", "1"}}));
    unloved.setFeedLoved(false);
    EXPECT_EQ(unloved.feedLoveCountText, " ");
    EXPECT_EQ(unloved.feed->is_loved, "0");
    EXPECT_FALSE(unloved.isLoved());

    FeedsListViewModel counts(feedRowFeed({{"comment_count", "0"}, {"dashang_count", "x"}}));
    EXPECT_EQ(counts.feedCommentsCountText, " ");
    counts.addCommentCount();
    EXPECT_EQ(counts.feedCommentsCountText, "1 ");
    // Not a number: counts as 0 when added to.
    counts.addRewardCount();
    EXPECT_EQ(counts.feedRewardCountText, "1 ");
    // Adding a comment writes plain digits, so 9999 becomes "10000 " and not a shortened form as
    // with loves.
    FeedsListViewModel many(feedRowFeed({{"comment_count", "9999"}}));
    many.addCommentCount();
    EXPECT_EQ(many.feedCommentsCountText, "10000 ");
}

TEST_F(FeedsListViewModelTest, PictureHeightsOnA375PointScreen)
{
    // The height is the screen width times the picture's ratio: 375 * 480 / 640 = 281.25. It is
    // capped at 1.25 widths, 468.75, which 640x1200 (703.125) and a zero width both reach. A size
    // that is absent or has a zero, negative or unreadable height falls back to 320.
    const std::pair<std::string, double> cases[] = {
        {"", 320},        {"640", 320},          {"640x0", 320},      {"640x480", 281.25},
        {"640x1200", 468.75}, {"0x10", 468.75},  {"640x-5", 320},     {"640xabc", 320},
    };
    for (const auto& [size, height] : cases) {
        const FeedsListViewModel row(feedRowFeed({{"img_size", size}}));
        EXPECT_DOUBLE_EQ(row.feedImageHeight, height) << size;
        EXPECT_DOUBLE_EQ(row.feedCellHeight, height + 58) << size;
    }
}

TEST_F(FeedsListViewModelTest, HeadLineTexts)
{
    // An age of 0, below 0 or above 99 is shown as 99, while 25 passes unchanged. The sign in
    // front comes from the birthday, as 25 March lies in Aries.
    const std::pair<std::string, std::string> ages[] = {{"0", "99"}, {"-3", "99"}, {"99", "99"}, {"120", "99"}, {"25", "25"}};
    for (const auto& [age, shown] : ages) {
        const FeedsListViewModel row(feedRowFeed({{"age", age}, {"birthday", "1990-03-25"}}));
        EXPECT_EQ(row.feedAgeText, "白羊座 " + shown) << age;
    }
    // The alias has to be stored before the row is built, because the name is settled during
    // construction. It belongs to "u-2", so that row shows it in place of the nickname, while
    // "u-3" below keeps its own.
    AliasManagerMethod::addAliasToAliasPlistFile("viewer-token", {{"u-2", "鹿鹿"}});
    const FeedsListViewModel named(feedRowFeed({{"user_token", "u-2"}, {"nickname", "小鹿"}, {"gender", "1"}, {"is_god", "1"},
                                                {"avatar", "http://x/a.jpg"}, {"dongtai_type", "2"}, {"is_follow_ta", "1"},
                                                {"god_icons", {"http://x/1.png", "http://x/2.png"}}}));
    EXPECT_EQ(named.feedUserNameText, "鹿鹿");
    EXPECT_EQ(named.feedUserAvatarURL, "http://x/a.jpg?imageView2/0/w/160/h/160");
    EXPECT_EQ(named.gender, 1U);
    EXPECT_TRUE(named.isGod());
    // The feed type is not the number as sent: "2" comes out as 1.
    EXPECT_EQ(named.feedType, 1U);
    EXPECT_EQ(named.isFollowTa, "1");
    EXPECT_EQ(named.genderColor, ui::Color::rgb(0, 0x9B, 0xDD));
    EXPECT_EQ(named.gameIconURLs.size(), 2U);
    const FeedsListViewModel plain(feedRowFeed({{"user_token", "u-3"}, {"nickname", "小鹿"}, {"gender", "0"}}));
    EXPECT_EQ(plain.feedUserNameText, "小鹿");
    EXPECT_EQ(plain.genderColor, ui::Color::rgb(0xFF, 0x88, 0xA0));
    EXPECT_TRUE(plain.isLoved()); // no "is_loved": loved
}

TEST_F(FeedsListViewModelTest, ExtraInfoByPermissionPositionFixAndHideFlags)
{
    using Status = svc::map::AuthorizationStatus;
    struct Case {
        Status status;
        bool fixed;
        std::string hideDistance, hideTime, expected;
    };
    // Before the first fix the device stands at 0, 0: no distance is shown, as without permission.
    const Case cases[] = {
        {Status::AuthorizedWhenInUse, true, "0", "0", "1.2km|3分钟前"}, {Status::AuthorizedWhenInUse, true, "1", "0", "隐身|3分钟前"},
        {Status::AuthorizedWhenInUse, true, "0", "1", "1.2km|隐身"},    {Status::AuthorizedWhenInUse, true, "1", "1", "隐身"},
        {Status::Denied, true, "1", "0", "3分钟前"},                     {Status::Denied, true, "0", "1", "隐身"},
        {Status::AuthorizedAlways, false, "0", "0", "3分钟前"},          {Status::AuthorizedWhenInUse, false, "0", "1", "隐身"},
    };
    // Hidden distance and hidden time together give one 隐身, not two joined by a bar. Where no
    // distance can be shown, its hide flag has no effect: with permission denied, "1" and "0" give
    // just the time.
    for (const auto& c : cases) {
        svc::map::PositionSource::setAuthorizationStatus(c.status);
        // The feed lies 0.011 degrees north of the fix at the same longitude. At about 111 km a
        // degree that is 1.2 km.
        AppDelegate::shared().setLocationCoordinate2D(c.fixed ? svc::map::Coordinate{30, 120} : svc::map::Coordinate{0, 0});
        const FeedsListViewModel row(feedRowFeed({{"lat", "30.011"}, {"lng", "120"}, {"times", "3分钟前"},
                                                  {"is_hidden_distance", c.hideDistance}, {"is_hidden_time", c.hideTime}}));
        EXPECT_EQ(row.extraInfoText, c.expected) << c.fixed << c.hideDistance << c.hideTime;
    }
}

TEST_F(FeedsListViewModelTest, PreviewKeepsWhatWasSentAndAddsNewestFirst)
{
    // W = 375: a line wraps past 333 points, 14 pt a Chinese character; one line is 25 high.
    for (const int count : {3, 5}) {
        FeedsListViewModel row(feedRowFeed({{"latest_comment_list", feedRowComments(count)}, {"img_size", "100x100"}}));
        ASSERT_EQ(row.latestThreeComments.size(), static_cast<std::size_t>(count));
        // Three comments take 25 * 3 + 17 = 92 points and five take 142. The 17 is added once for
        // the whole block.
        EXPECT_DOUBLE_EQ(row.latestThreeCommentsHeight, 25.0 * count + 17);
        EXPECT_DOUBLE_EQ(row.feedCellHeight, 375 + 58 + row.latestThreeCommentsHeight);
        const auto comment = feedRowComment({{"reply_id", "new"}, {"content", std::string(30, 'x')}});
        row.addComment(comment);
        // The list and the height are brought up to date by separate calls, the second one taking
        // the measured line of the new comment. The total stays the same, since one line of 25
        // replaces another.
        row.reCountCommentsHeight(std::make_shared<CommentInFeedListViewModel>(comment));
        EXPECT_EQ(row.latestThreeComments.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(row.latestThreeComments.front()->reply_id, "new");
        // The newest goes in front and the oldest drops out, so the length stays as sent. With
        // three, "0", "1", "2" becomes "new", "0", "1", and the last id is 3 - 2 = 1.
        EXPECT_EQ(row.latestThreeComments.back()->reply_id, std::to_string(count - 2));
        EXPECT_DOUBLE_EQ(row.feedCellHeight, 375 + 58 + 25.0 * count + 17);
    }
    FeedsListViewModel four(feedRowFeed({{"latest_comment_list", feedRowComments(4)}}));
    four.addComment(feedRowComment({{"reply_id", "new"}}));
    EXPECT_EQ(four.latestThreeComments.size(), 4U);
    four.addComment(nullptr);
    EXPECT_EQ(four.latestThreeComments.size(), 4U);
    // Entries that are no objects are left out.
    const FeedsListViewModel mixed(feedRowFeed({{"latest_comment_list", {1, "x", {{"content", "好"}}}}}));
    EXPECT_EQ(mixed.latestThreeComments.size(), 1U);
}

TEST_F(FeedsListViewModelTest, PreviewLineNamesAndHeights)
{
    struct Case {
        ui::Size screen;
        double scale;
        std::string shownName;
    };
    // Twelve characters are enough to be cut to six on a 320 point screen and to ten at 375, yet
    // still fit whole at 414.
    const std::string twelve = "一二三四五六七八九十壹贰";
    const Case cases[] = {
        {{320, 480}, 2, "一二三四五六..."},
        {{320, 568}, 2, "一二三四五六..."},
        {{375, 667}, 2, "一二三四五六七八九十..."},
        {{414, 736}, 3, twelve},
    };
    for (const auto& c : cases) {
        // The name is cut while the line is built, so the screen must be set first.
        ui::Screen::main().set(c.screen, c.scale);
        const CommentInFeedListViewModel line(feedRowComment({{"replyer_nickname", twelve}, {"content", "好"}}));
        EXPECT_EQ(line.userNameText, c.shownName) << c.screen.height;
    }
    // The heights below count on the 333 point limit of the 375 point screen; the loop leaves a
    // 414 point one behind.
    ui::Screen::main().reset();
    const CommentInFeedListViewModel reply(feedRowComment({{"replyer_nickname", "鹿"}, {"to_user_nickname", "熊"}, {"content", "好"},
                                                            {"is_dashang", "1"}}));
    EXPECT_EQ(reply.commentTextForlist, "回复熊:好");
    EXPECT_TRUE(reply.isReward());
    EXPECT_DOUBLE_EQ(reply.commentCellHeightForlist, 25);
    // 24 characters of 14 points pass 333 points: a second line.
    const CommentInFeedListViewModel longer(feedRowComment({{"content", std::string(24 * 3, 'a')}}));
    // The second line adds 17 points to the 25 of the first.
    EXPECT_DOUBLE_EQ(longer.commentCellHeightForlist, 42);
}

TEST_F(FeedsListViewModelTest, ArchiveRestoresWithoutRecomputing)
{
    FeedsListViewModel row(feedRowFeed({{"id", "7"}, {"content", "今天"}, {"latest_comment_list", feedRowComments(1)},
                                        {"love_count", "9999"}, {"is_loved", "1"}}));
    row.setFeedLoved(true);
    row.changeIsFollowed(true);
    const auto path = ns::DataRoot::documents() / "feedRow";
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(row, path));
    const auto read = ns::KeyedArchiver::unarchiveObjectWithFile<FeedsListViewModel>(path);
    ASSERT_TRUE(read);
    // This spelling shows that the text itself was restored. Rebuilding it from a count of 10000
    // would give "10.0k ".
    EXPECT_EQ(read->feedLoveCountText, "10.0 k");
    EXPECT_DOUBLE_EQ(read->loveCount, 10000);
    EXPECT_EQ(read->isFollowTa, "1");
    // Following changes the row and the feed it holds, so both have to come back.
    EXPECT_EQ(read->feed->is_follow_ta, "1");
    EXPECT_DOUBLE_EQ(read->feedCellHeight, row.feedCellHeight);
    EXPECT_DOUBLE_EQ(read->latestThreeCommentsHeight, row.latestThreeCommentsHeight);
    ASSERT_EQ(read->latestThreeComments.size(), 1U);
    EXPECT_EQ(read->genderColor, row.genderColor);
}

} // namespace
} // namespace kvr::test
