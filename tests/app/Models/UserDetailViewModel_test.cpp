/*
 * Builds user detail view models from JSON records and compares their ready-made texts, colours,
 * counts and row heights with values worked out by hand. A record passes through the mapper into
 * the view model's constructor; the later setters tested here change one value and leave the photo
 * row's height alone. The results also depend on shared state that has to be in place before
 * construction: the text measurer, the signed-in viewer and that viewer's stored remarks.
 */
#include "app/AppTest.h"

#include "AliasManagerMethod.h"
#include "Models/KvrModelMapper.h"
#include "Models/UserDetailViewModel.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The photo test stores remarks under this token and SetUp signs in with it, so that the view
// model finds them.
constexpr const char* kUserDetailViewer = "viewer-token";

class UserDetailViewModelTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Makes text sizes predictable: a line is 1.2 times the font size, 18 for 15 points and
        // 14.4 for 12. The expected row heights below rest on it.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        MySelfSingleton::sharedInstance().setToken(kUserDetailViewer);
        MySelfSingleton::sharedInstance().setUser_token(kUserDetailViewer);
    }

    static UserDetailViewModel model(const nlohmann::json& fields)
    {
        return UserDetailViewModel(KvrModelMapper::modelFromJson<UserDetail>(fields));
    }
};

TEST_F(UserDetailViewModelTest, DistanceAndTimeLine)
{
    struct Case {
        nlohmann::json record;
        const char* line;
    };
    // The distance is in metres, so 800 gives 0.8km. A missing or empty part is replaced by 隐身,
    // but when both are missing the word stands once, without a bar.
    const Case cases[] = {
        {{{"time_hint", "3分钟前"}}, "隐身|3分钟前"},
        {{{"distance", "800"}}, "0.8km|隐身"},
        {{{"distance", ""}, {"time_hint", ""}}, "隐身"},
        {nlohmann::json::object(), "隐身"},
        {{{"distance", "1234"}, {"time_hint", "刚刚"}}, "1.2km|刚刚"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model(c.record).extraInfoText, c.line) << c.record.dump();
}

TEST_F(UserDetailViewModelTest, GenderBadgeAndColourFollowTwoRules)
{
    struct Case {
        nlohmann::json gender;
        unsigned badge;
        const char* colour;
    };
    // Badge 0 is for "1" alone, while the pink colour is for "0" and for no gender. The two rules
    // part at "2", which gets badge 1 with the blue colour.
    const Case cases[] = {{"1", 0, "#009BDD"}, {"0", 1, "#FF88A0"}, {"2", 1, "#009BDD"}, {nullptr, 1, "#FF88A0"}};
    for (const auto& c : cases) {
        // null here means that the key is left out of the record, not sent as null.
        const auto record = c.gender.is_null() ? nlohmann::json::object() : nlohmann::json{{"gender", c.gender}};
        const auto m = model(record);
        EXPECT_EQ(m.userDetailGender, c.badge) << c.gender.dump();
        EXPECT_EQ(hexcolor::HEXString(m.genderColor), c.colour) << c.gender.dump();
    }
}

TEST_F(UserDetailViewModelTest, AvailableCategoriesAreCountedAndListedWhenTheirLogoFormsAURL)
{
    const nlohmann::json withLogo = {{"status", "1"}, {"cat_logo", "http://img/logo a.png"}, {"cat_name", "王者荣耀"}};
    const nlohmann::json noLogo = {{"status", "1"}, {"cat_logo", ""}, {"cat_name", "唱歌"}};
    const nlohmann::json refused = {{"status", "0"}, {"cat_logo", "http://img/x.png"}};
    struct Case {
        nlohmann::json cats;
        const char* isGod;
        std::size_t count, listed;
        bool showList;
        double iconRow;
        bool detailRow;
    };
    // The count takes categories with status 1; the lists also need a logo URL, so withLogo and
    // noLogo give 2 and 1. The list shows for a count of 2 but not of 1, even with one entry
    // listed and whatever is_god says. The icon row needs that and is_god 1; the detail row needs
    // is_god 1 and at least one counted category.
    const Case cases[] = {
        {nlohmann::json::array({refused}), "1", 0, 0, false, 0, false},
        {nlohmann::json::array({withLogo, refused}), "1", 1, 1, false, 0, true},
        {nlohmann::json::array({withLogo, noLogo}), "1", 2, 1, true, 41, true},
        {nlohmann::json::array({withLogo, noLogo}), "0", 2, 1, true, 0, false},
        {"not a list", "1", 0, 0, false, 0, false},
    };
    for (const auto& c : cases) {
        const auto m = model({{"is_god", c.isGod}, {"cat_list", c.cats}});
        const auto label = c.cats.dump() + " god " + c.isGod;
        EXPECT_EQ(m.availableCategoryCount, c.count) << label;
        EXPECT_EQ(m.godCategoryIconArray.size(), c.listed) << label;
        EXPECT_EQ(m.godCategoryViewModelArray.size(), c.listed) << label;
        EXPECT_EQ(m.isShowGodCategoryList(), c.showList) << label;
        EXPECT_EQ(m.userDetailGodCategoryCellHeight, c.iconRow) << label;
        // Two lines of "评价" in 15 points (18 each) and the row's 41.
        EXPECT_EQ(m.userDetailGodCategoryDetailCellHeight, c.detailRow ? 2 * 18.0 + 41 : 0) << label;
    }
    const auto two = model({{"is_god", "1"}, {"cat_list", {withLogo, noLogo}}});
    EXPECT_EQ(two.godCategoryIconArray.front(), "http://img/logo%20a.png");
    EXPECT_EQ(two.godCategoryViewModelArray.front()->nameText, "王者荣耀");
}

TEST_F(UserDetailViewModelTest, FeedRowHidesOnlyForACountOfZero)
{
    const nlohmann::json feeds = {{{"pic_urls", "http://img/f.jpg"}, {"content", "开黑"}, {"times", "1小时前"}}};
    const auto zero = model({{"dongtai_count", "0"}, {"dongtai_list", feeds}});
    EXPECT_EQ(zero.userDetailFeedCellHeight, 0);
    EXPECT_EQ(zero.feedContentText, "开黑") << "the feed is still read";
    EXPECT_EQ(zero.feedContentImageURL, "http://img/f.jpg?imageView2/0/w/320/h/320");
    EXPECT_EQ(zero.feedExtraInfoText, "0.0km|1小时前") << "no Invisible rule for the feed";
    EXPECT_DOUBLE_EQ(zero.userDetailFeedCellFeedContentWidth, 375 - 8 - 75 - 8 - 64 - 22.5);

    // A missing count is not a count of zero: the row keeps its 81 points, even with no feed to
    // show.
    const auto absent = model({{"dongtai_list", feeds}});
    EXPECT_EQ(absent.userDetailFeedCellHeight, 81);
    const auto none = model(nlohmann::json::object());
    EXPECT_EQ(none.userDetailFeedCellHeight, 81);
    EXPECT_FALSE(none.feedContentImageURL);
    EXPECT_EQ(none.userDetailFeedCellFeedContentWidth, 0);
}

TEST_F(UserDetailViewModelTest, PhotosNameAndRowHeights)
{
    AliasManagerMethod::addAliasToAliasPlistFile(kUserDetailViewer, {{"u-9", ""}});
    const auto m = model({{"token", "u-9"}, {"nickname", "小鹿"}, {"avatar", "http://img/a.jpg"},
                          {"photo_urls", {"http://img/1.jpg", "http://img/2 b.jpg"}}, {"birthday", "1996-05-02"},
                          {"sign", "周末开黑"}, {"citys", {"上海", "北京"}}, {"position", "设计师"},
                          {"group_list", {{{"name", "一"}}, {{"name", "二"}}, {{"name", "三"}}}}});
    EXPECT_EQ(m.nameText, "小鹿") << "an empty remark falls back to the nickname";
    // The avatar comes first, then the photos in their order, each with the thumbnail suffix; the
    // space becomes %20.
    EXPECT_EQ(m.photoURLArray, (std::vector<std::string>{"http://img/a.jpg?imageView2/0/w/160/h/160",
                                                         "http://img/1.jpg?imageView2/0/w/160/h/160",
                                                         "http://img/2%20b.jpg?imageView2/0/w/160/h/160"}));
    // rfind from position 0 tests for a prefix. The age changes with the current date, so it is
    // not compared.
    EXPECT_EQ(m.ageText.rfind(m.constellationText + " ", 0), 0U) << m.ageText;
    // A 4.7-inch screen: side 80, gap 11; the age line is 12 × 1.2 high.
    EXPECT_EQ(m.userDetailPhotoListCellGapWidth, 11);
    // Four photos and five gaps fill the width: 4 × 80 + 5 × 11 = 375.
    EXPECT_EQ(m.userDetailPhotoListCellPhotoWidth, 80);
    EXPECT_DOUBLE_EQ(m.userDetailPhotoListCellHeight, 80 + 8 + 8 + 14.4 + 8 + 1);
    EXPECT_EQ(m.cityText, "上海");
    EXPECT_DOUBLE_EQ(m.userDetailSignatureCellHeight, 18 + 17);
    EXPECT_GT(m.userDetailCityCellHeight, 17);
    EXPECT_DOUBLE_EQ(m.userDetailJobCellHeight, 18 + 17);
    EXPECT_EQ(m.userDetailSchoolCellHeight, 0) << "no school";
    EXPECT_EQ(m.userDetailHobbyCellHeight, 0) << "no hobbies";
    // 52 points for each of the three groups plus 9, so 165.
    EXPECT_EQ(m.userDetailGroupCellHeight, 52 * 3 + 9);

    AliasManagerMethod::addAliasToAliasPlistFile(kUserDetailViewer, {{"u-9", "鹿鹿"}});
    // A new model is built after the remark has changed, and the remark now wins over the
    // nickname.
    const auto bare = model({{"token", "u-9"}, {"nickname", "小鹿"}});
    EXPECT_EQ(bare.nameText, "鹿鹿");
    EXPECT_EQ(bare.photoURLArray.size(), 1U) << "the avatar entry is always first";
    for (double height : {bare.userDetailSignatureCellHeight, bare.userDetailCityCellHeight, bare.userDetailGroupCellHeight})
        EXPECT_EQ(height, 0);
}

TEST_F(UserDetailViewModelTest, ChangesSetOneValueAndRecomputeNothing)
{
    auto m = model({{"is_loved", "0"},
                    {"cat_list", {{{"status", "1"}, {"cat_logo", "http://img/1.png"}}, {{"status", "1"}, {"cat_logo", "http://img/2.png"}}}}});
    const double photoRow = m.userDetailPhotoListCellHeight;
    m.changeCurrentCategory(1);
    EXPECT_EQ(m.currentCategoryIndex, 1U);
    // Two categories allow the indices 0 and 1; 2 equals their count and is ignored.
    m.changeCurrentCategory(2);
    EXPECT_EQ(m.currentCategoryIndex, 1U) << "an index at the bound changes nothing";
    m.changeLoveGod(true);
    m.changeFollow(true);
    EXPECT_TRUE(m.isLoved());
    EXPECT_TRUE(m.isFollowed());
    EXPECT_EQ(m.userDetailPhotoListCellHeight, photoRow);
}

} // namespace
} // namespace kvr::test
