/*
 * Tests the texts, flags and heights that the profile, category and feed view models derive from
 * mapped JSON. Most expectations are worked out by hand from a 375 point wide screen and a fixed
 * text measurer, so they don't depend on fonts. The distance line also reads the location
 * permission and the device position, which are shared by the whole process and must be set before
 * a model is built. Archive tests then check that derived values are read back as stored, even
 * when the measurer or the position has changed since.
 */
#include "app/AppTest.h"

#include "AppDelegate.h"
#include "Models/CategoryDetailViewModel.h"
#include "Models/FeedsListViewModel.h"
#include "Models/KvrModelMapper.h"
#include "Models/UserProfileViewModel.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "services/map/LocationManager.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The helpers take brace lists as JSON and send them through the real mapper, so a case needs to
// name just the fields it is about.
class UserProfileViewModelTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fresh measurer is installed for each test, so a test may replace the shared one, as
        // the category archive test does, without affecting the next.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        MySelfSingleton::sharedInstance().setToken("viewer-token");
        MySelfSingleton::sharedInstance().setUser_token("viewer-token");
    }
    void TearDown() override
    {
        // The permission and the coordinate outlive a test. Left in place, they would put a
        // distance into the texts of later tests.
        svc::map::PositionSource::reset();
        AppDelegate::shared().setLocationCoordinate2D({});
        AppTest::TearDown();
    }

    static std::shared_ptr<UserProfile> profile(const nlohmann::json& fields)
    {
        return KvrModelMapper::modelFromJson<UserProfile>(fields);
    }
    static std::shared_ptr<GodCategory> category(const nlohmann::json& fields)
    {
        return KvrModelMapper::modelFromJson<GodCategory>(fields);
    }
    static std::vector<std::shared_ptr<Feed>> feeds(const nlohmann::json& list)
    {
        return KvrModelMapper::modelsFromJson<Feed>(list);
    }
};

TEST_F(UserProfileViewModelTest, CategoryRowTextsPictureAndHeights)
{
    // W = 375; the fixed measurer: a Chinese character is one point size wide, a line 1.2 sizes high.
    struct Case {
        nlohmann::json category;
        std::string imageURL, count, price;
        double descriptionHeight, cellHeight;
    };
    const std::string longMemo(40, 'a'); // 40 × 6 = 240 points at 12 pt: one line within 335
    const std::string longerMemo(120, 'a'); // 720 points: three lines
    // The picture is the first of img_urls, then default_cover_img, then an empty string. A
    // missing or empty unit leaves the price ending in a bare slash. A memo adds its own height
    // plus 10 points to the cell: 232 without one, 14.4 + 242 = 256.4 with one line and 43.2 + 242
    // = 285.2 with three.
    const Case cases[] = {
        {{{"img_urls", nlohmann::json::array()}, {"default_cover_img", "http://x/cover.jpg"}, {"unit_count", "12"}, {"price", "30"}},
         "http://x/cover.jpg", "接单 12", "单价 30元/", 0, 232},
        {{{"img_urls", {"http://x/a.jpg", "http://x/b.jpg"}}, {"unit", "局"}, {"unit_count", "7"}, {"price", "15"}, {"memo", longMemo}},
         "http://x/a.jpg", "接单 7局", "单价 15元/局", 14.4, 14.4 + 242},
        {{{"unit", ""}, {"memo", longerMemo}}, "", "接单 ", "单价 元/", 3 * 14.4, 3 * 14.4 + 242},
    };
    for (const auto& c : cases) {
        const CategoryDetailViewModel model(category(c.category));
        EXPECT_EQ(model.imageURL, c.imageURL);
        EXPECT_EQ(model.userProfileCategoryCount, c.count);
        EXPECT_EQ(model.userProfileCategoryPrice, c.price);
        EXPECT_DOUBLE_EQ(model.descriptionHeight, c.descriptionHeight) << c.category.dump();
        EXPECT_DOUBLE_EQ(model.categoryCellHeight, c.cellHeight);
    }
    const CategoryDetailViewModel rated(category({{"rate_count", "9"}, {"is_free", "1"}, {"property_value", "钻石"}}));
    EXPECT_EQ(rated.godCategoryRateHeaderText, "全部评论 (9次)");
    EXPECT_DOUBLE_EQ(rated.godCategoryRateHeaderCellHeight, 18 + 17);
    EXPECT_EQ(rated.is_free, "1");
    EXPECT_EQ(rated.categoryPropertyName, "钻石");
}

TEST_F(UserProfileViewModelTest, ArchivedCategoryKeepsItsStoredHeights)
{
    // Three characters at 12 points take 36 points, which is one line, so the stored heights are
    // 14.4 and 256.4. Both are nonzero, and a field lost in the archive would show up.
    const CategoryDetailViewModel model(category({{"memo", "一二三"}, {"cat_name", "王者"}}));
    const auto path = ns::DataRoot::documents() / "category";
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(model, path));
    // Another measurer would give other heights; reading back measures nothing.
    ui::TextMeasurer::setShared(nullptr);
    const auto read = ns::KeyedArchiver::unarchiveObjectWithFile<CategoryDetailViewModel>(path);
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->descriptionHeight, model.descriptionHeight);
    EXPECT_DOUBLE_EQ(read->categoryCellHeight, model.categoryCellHeight);
    EXPECT_EQ(read->cat_name, "王者");
    ASSERT_TRUE(read->godCategory);
    EXPECT_EQ(read->godCategory->memo, "一二三");
}

TEST_F(UserProfileViewModelTest, JudgeTextOfNobodyRatedIsZero)
{
    struct Case {
        const char* score;
        const char* count;
        const char* judge;
    };
    // The score is a sum, divided by the number of ratings: 9 / 2 gives "4.5". A count of zero or
    // one that isn't a number gives a plain "0" and avoids the division, while a real average of
    // zero keeps its decimal as "0.0".
    const Case cases[] = {{"9", "2", "4.5"}, {"9", "0", "0"}, {"9", "x", "0"}, {"0", "3", "0.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(GodCategoryDetailInUserDetailViewModel(category({{"rate_score", c.score}, {"rate_count", c.count}})).judgeText, c.judge)
            << c.count;
    const GodCategoryDetailInUserDetailViewModel texts(category({{"order_count", "5"}, {"price", "20"}, {"unit", "小时"}}));
    EXPECT_EQ(texts.orderCountText, "5次");
    EXPECT_EQ(texts.priceText, "20/小时");
}

TEST_F(UserProfileViewModelTest, LoveCountText)
{
    // Pairs sit on both sides of each limit. The unit is chosen before rounding, so 999999 is
    // still counted in thousands and reads "1000.0k", not "1.0m". Values below 10000, negative
    // ones, text that isn't a number and 1000000000000 are shown as they were sent.
    const std::pair<const char*, const char*> cases[] = {
        {"9999", "9999"},      {"10000", "10.0k"},       {"999999", "1000.0k"},          {"1000000", "1.0m"},
        {"999999999", "1000.0m"}, {"1000000000", "1.0b"}, {"1000000000000", "1000000000000"}, {"-5", "-5"},
        {"0", "0"},            {"x", "x"},
    };
    for (const auto& [sent, shown] : cases)
        EXPECT_EQ(UserProfileViewModel(profile({{"god_model", {{"love_count", sent}}}})).godLoveCountText, shown) << sent;
}

TEST_F(UserProfileViewModelTest, LovingTheGodWritesIntoTheSharedGodPart)
{
    // The test keeps its own pointer to the profile, because the view model must change that same
    // object and not a copy. Starting at 9999 makes the single step cross the limit for short
    // forms, which proves that the text is derived again from the new count.
    auto user = profile({{"god_model", {{"love_count", "9999"}, {"is_loved", "0"}}}});
    UserProfileViewModel model(user);
    model.changeLoveCount();
    EXPECT_TRUE(model.isGodLoved);
    EXPECT_EQ(user->god_model->love_count, "10000");
    EXPECT_EQ(user->god_model->is_loved, "1");
    EXPECT_EQ(model.godLoveCountText, "10.0k");
}

TEST_F(UserProfileViewModelTest, DistanceAndTimeLine)
{
    using Status = svc::map::AuthorizationStatus;
    // 0.011 degrees of latitude is about 1223 m; 0.00044 about 49 m; 0.00045 about 50 m.
    struct Case {
        Status status;
        svc::map::Coordinate device;
        const char* lat;
        const char* hideDistance;
        const char* hideTime;
        const char* expected;
    };
    const svc::map::Coordinate here{30, 120};
    // The longitudes are equal, so latitude alone decides the distance. Each half of the line is a
    // value or the hidden mark, and two hidden halves collapse into one mark. Without permission
    // or a first fix the distance half is dropped altogether, even its hidden mark, as the Denied
    // row shows.
    const Case cases[] = {
        {Status::AuthorizedWhenInUse, here, "30.011", "0", "0", "1.2km|3分钟前"},
        {Status::AuthorizedAlways, here, "30.00044", "0", "0", "0.0km|3分钟前"},
        {Status::AuthorizedAlways, here, "30.00045", "0", "0", "0.1km|3分钟前"},
        {Status::AuthorizedAlways, here, "30.011", "0", "1", "1.2km|隐身"},
        {Status::AuthorizedAlways, here, "30.011", "1", "0", "隐身|3分钟前"},
        {Status::AuthorizedAlways, here, "30.011", "1", "1", "隐身"},
        {Status::Denied, here, "30.011", "1", "0", "3分钟前"},
        {Status::NotDetermined, here, "30.011", "0", "1", "隐身"},
        // Before the first fix the device is at (0, 0): no distance from there.
        {Status::AuthorizedAlways, {}, "30.011", "0", "0", "3分钟前"},
    };
    for (const auto& c : cases) {
        // Permission and position come first because the model composes this text while it is
        // constructed; setting them afterwards would not change it.
        svc::map::PositionSource::setAuthorizationStatus(c.status);
        AppDelegate::shared().setLocationCoordinate2D(c.device);
        const UserProfileViewModel model(profile({{"lat", c.lat}, {"lng", "120"}, {"time_hint", "3分钟前"},
                                                  {"is_hidden_distance", c.hideDistance}, {"is_hidden_time", c.hideTime}}));
        EXPECT_EQ(model.distanceAndTimeText, c.expected) << c.lat << " " << c.hideDistance << c.hideTime;
    }
}

TEST_F(UserProfileViewModelTest, NamesFlagsAndPictureAddresses)
{
    // The space in the avatar address must be escaped before the size suffix is added. Avatars ask
    // for 160 pixels a side and covers for 640. The flag is_god is "1" here, but the category list
    // is empty.
    const UserProfileViewModel model(profile({{"token", "u-1"}, {"nickname", "小鹿"}, {"avatar", "http://x/a b.jpg"},
                                              {"cover_image", "http://x/c.jpg"}, {"gender", "0"}, {"is_god", "1"},
                                              {"god_model", {{"cat_list", nlohmann::json::array()}}}, {"is_auth", "1"}}));
    EXPECT_EQ(model.nickNameText, "小鹿");
    EXPECT_EQ(model.avatarImageURL, "http://x/a%20b.jpg?imageView2/0/w/160/h/160");
    EXPECT_EQ(model.coverImageURL, "http://x/c.jpg?imageView2/0/w/640/h/640");
    EXPECT_EQ(model.gender, 0U);
    EXPECT_FALSE(model.isGod) << "a god needs a category";
    EXPECT_TRUE(model.isAuth);
    EXPECT_EQ(model.cityStaticText, "城市");
}

TEST_F(UserProfileViewModelTest, DetailHeights)
{
    // "城市" and the other captions are two Chinese characters: 14 × 1.2 = 16.8 high.
    const nlohmann::json group = {{"name", "开黑群"}, {"image", "http://x/g.jpg"}};
    struct Case {
        const char* name;
        nlohmann::json user;
        double unfolded, folded;
    };
    // A group row counts 42 points and the block around the rows 32, so one group gives 74 and
    // three give 158. The folded height matters from the fourth group on: 200 points unfolded
    // against 13.2 + 168 = 181.2 folded. Up to three groups it isn't smaller, and for a city alone
    // it is 32 points larger, 65.8 against 33.8.
    const Case cases[] = {
        {"nothing", nlohmann::json::object(), 0, 0},
        {"one group", {{"group_list", {group}}}, 74, 116},
        {"a city", {{"user_poi_city", "杭州"}}, 16.8 + 17, 16.8 + 17 + 32},
        {"a sign", {{"sign", "hi"}}, 16.8 + 36, 16.8 + 36 + 32},
        {"three groups", {{"group_list", {group, group, group}}}, 3 * 42 + 32, 3 * 42 + 32},
        {"four groups", {{"group_list", {group, group, group, group}}}, 4 * 42 + 32, 11 * 1.2 + 168},
    };
    for (const auto& c : cases) {
        const UserProfileViewModel model(profile(c.user));
        // The sums contain fractions such as 16.8 that have no exact binary form, hence the small
        // tolerance.
        EXPECT_NEAR(model.extraInfoCellHeight, c.unfolded, 1e-4) << c.name;
        EXPECT_NEAR(model.extraInfoHiddenGroupCellHeight, c.folded, 1e-4) << c.name;
    }
    const UserProfileViewModel withGroups(profile({{"group_list", {group}}}));
    ASSERT_EQ(withGroups.groupInUserDetailList.size(), 1U);
    EXPECT_EQ(withGroups.groupInUserDetailList[0]->groupAvatarURL, "http://x/g.jpg?imageView2/0/w/160/h/160");
}

TEST_F(UserProfileViewModelTest, CategoryGridHeight)
{
    const nlohmann::json one = {{"cat_name", "王者"}};
    // Two tiles share a row: (375 - 15) / 2 = 180 wide, 180 × 5 / 6 = 150 high, plus 55 for the
    // texts, makes 205. The number of rows is rounded up, so one or two categories need 210 points
    // and three need 415. An empty grid keeps its 5 points.
    const double tileRow = (375.0 - 15) / 2 * 5 / 6 + 55;
    const std::pair<int, double> cases[] = {{0, 5}, {1, tileRow + 5}, {2, tileRow + 5}, {3, 2 * tileRow + 5}};
    for (const auto& [count, height] : cases) {
        // Starting from an explicit array makes the zero case send an empty list and not null.
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(one);
        const UserProfileViewModel model(profile({{"is_god", "1"}, {"god_model", {{"cat_list", list}}}}));
        EXPECT_DOUBLE_EQ(model.categoryCellHeight, height) << count;
        EXPECT_EQ(model.isGod, count > 0);
    }
}

TEST_F(UserProfileViewModelTest, FurtherFeedPagesSkipHiddenAndListedFeeds)
{
    UserProfileViewModel model(profile(nlohmann::json::object()));
    model.changeFeedList(feeds({{{"id", "1"}}, {{"id", "2"}, {"is_show", "0"}}}));
    ASSERT_EQ(model.feedViewModelList.size(), 2U) << "the first page is taken whole";
    // Feed 2 is already listed and feed 4 is hidden, so both are skipped. The two copies of feed 3
    // both stay, because a page is compared with the rows listed before it and not with itself. A
    // feed without an id can't be matched and is added.
    model.updateFeedList(feeds({{{"id", "2"}}, {{"id", "3"}}, {{"id", "3"}}, {{"id", "4"}, {"is_show", "0"}}, {{"content", "no id"}}}));
    std::vector<std::string> ids;
    for (const auto& row : model.feedViewModelList)
        ids.push_back(row->feed->id.value_or("-"));
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "3", "-"}));
    // Both feeds are listed by now, so a page of repeats leaves the five rows as they were.
    model.updateFeedList(feeds({{{"id", "3"}}, {{"id", "1"}}}));
    EXPECT_EQ(model.feedViewModelList.size(), 5U);
}

TEST_F(UserProfileViewModelTest, ArchiveKeepsRemarkNameAndDistanceLine)
{
    svc::map::PositionSource::setAuthorizationStatus(svc::map::AuthorizationStatus::AuthorizedAlways);
    AppDelegate::shared().setLocationCoordinate2D({30, 120});
    UserProfileViewModel model(profile({{"token", "u-1"}, {"nickname", "小鹿"}, {"lat", "30.011"}, {"lng", "120"},
                                        {"time_hint", "刚刚"}, {"group_list", {{{"name", "群"}}}}}));
    model.changeUserAliasName("鹿鹿");
    model.changeFeedList(feeds({{{"id", "7"}, {"content", "今天"}}}));
    const auto path = ns::DataRoot::documents() / "profile";
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(model, path));
    // The device moves back to (0, 0) before reading. A distance worked out anew would vanish, so
    // "1.2km" can only come from the archive.
    AppDelegate::shared().setLocationCoordinate2D({});
    auto read = ns::KeyedArchiver::unarchiveObjectWithFile<UserProfileViewModel>(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->nickNameText, "鹿鹿");
    EXPECT_EQ(read->distanceAndTimeText, "1.2km|刚刚");
    EXPECT_DOUBLE_EQ(read->extraInfoCellHeight, model.extraInfoCellHeight);
    ASSERT_EQ(read->feedViewModelList.size(), 1U);
    EXPECT_EQ(read->feedViewModelList[0]->feedContentText, "今天");
    ASSERT_EQ(read->groupInUserDetailList.size(), 1U);
    EXPECT_EQ(read->groupInUserDetailList[0]->groupNameText, "群");
    // The remark name replaces just the displayed text. The profile inside the archive still holds
    // the nickname, which is what this call brings back.
    read->changeUserOriginalNickName();
    EXPECT_EQ(read->nickNameText, "小鹿");
}

TEST_F(UserProfileViewModelTest, WrongTypedArchivedFieldIsLeftEmpty)
{
    const auto path = ns::DataRoot::documents() / "profile";
    // The archive is written by hand, with keys named after the model's fields. A number stored
    // for a text and a text stored for a number must each fall back to the empty value without
    // failing the whole read. nickNameText is not rebuilt from the nickname in userProfile either.
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(nlohmann::json{{"userProfile", {{"nickname", "小鹿"}}},
                                                                    {"nickNameText", 42},
                                                                    {"categoryCellHeight", "tall"},
                                                                    {"signText", "hi"}},
                                                     path));
    const auto read = ns::KeyedArchiver::unarchiveObjectWithFile<UserProfileViewModel>(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->nickNameText, "");
    EXPECT_EQ(read->categoryCellHeight, 0);
    EXPECT_EQ(read->signText, "hi");
}

TEST_F(UserProfileViewModelTest, FeedRowTextsAndHeights)
{
    struct Case {
        nlohmann::json feed;
        double imageHeight;
        std::string loveText;
    };
    // The picture is scaled to the width of 375: 750x900 gives 375 × 900 / 750 = 450. The height
    // is capped at 375 × 1.25 = 468.75, which cuts 100x1000 down from 3750 and also catches a
    // width of zero. A height of zero or an unreadable size falls back to 320. A love count of
    // zero or none shows a single space.
    const Case cases[] = {
        {{{"img_size", "750x900"}, {"love_count", "0"}}, 450, " "},
        {{{"img_size", "100x1000"}, {"love_count", "12"}}, 375 * 1.25, "12 "},
        {{{"img_size", "100x0"}, {"love_count", "12000"}}, 320, "12.0k "},
        {{{"img_size", "x"}}, 320, " "},
        {{{"img_size", "0x300"}}, 375 * 1.25, " "},
    };
    for (const auto& c : cases) {
        const FeedsListViewModel row(feeds(nlohmann::json::array({c.feed}))[0]);
        EXPECT_DOUBLE_EQ(row.feedImageHeight, c.imageHeight) << c.feed.dump();
        EXPECT_DOUBLE_EQ(row.feedCellHeight, c.imageHeight + 58);
        EXPECT_EQ(row.feedLoveCountText, c.loveText);
    }
    const FeedsListViewModel withText(KvrModelMapper::modelFromJson<Feed>({{"content", "好"}, {"pic_urls", "http://x/p.jpg"}}));
    // Text adds its line of 14 × 1.2 = 16.8 points and 14 points above and below it, which makes
    // 422.8 in all. No img_size was sent, so the picture takes the fallback height.
    EXPECT_DOUBLE_EQ(withText.feedCellHeight, 320 + 58 + 14 + 14 * 1.2 + 14);
    EXPECT_EQ(withText.feedImageURL, "http://x/p.jpg?imageMogr2/thumbnail/750.0x");
}

} // namespace
} // namespace kvr::test
