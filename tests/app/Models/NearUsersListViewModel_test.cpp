/*
 * Checks how a near-user row turns a User into display texts: distance with last online time, star
 * sign with age, name or remark, and gender colour. The fixture signs a viewer in first, because
 * remarks are filed under the viewer's token and replace the nickname. Each row computes its texts
 * when it is built, so the tests change the user or the remark first and then build a new row. The
 * last test also archives a row and reads it back.
 */
#include "app/AppTest.h"

#include "AliasManagerMethod.h"
#include "Models/NearUsersListViewModel.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

namespace kvr::test {
namespace {

constexpr const char* kViewerToken = "9f86d081884c7d659a2feaa0c55ad015";

class NearUsersListViewModelTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Both tokens equal the one under which the remarks are filed below, so that a row built
        // in these tests can find them.
        MySelfSingleton::sharedInstance().setToken(kViewerToken);
        MySelfSingleton::sharedInstance().setUser_token(kViewerToken);
    }

    static std::shared_ptr<User> user(std::optional<std::string> distance, std::optional<std::string> times)
    {
        auto row = std::make_shared<User>();
        row->user_token = "u-7";
        row->nickname = "小鹿";
        row->distance = std::move(distance);
        row->times = std::move(times);
        return row;
    }
};

TEST_F(NearUsersListViewModelTest, DistanceAndLastOnlineText)
{
    struct Case {
        std::optional<std::string> distance;
        std::optional<std::string> times;
        std::string expected;
    };
    // The two halves are joined by a bar. An empty time or a missing distance shows as 隐身 in its
    // own half, and when both are missing the word stands once, without a bar. A distance that is
    // not a number counts as zero, so "far" gives 0.0km, and 1049 metres round to 1.0km.
    const Case cases[] = {
        {"2500", "3分钟前", "2.5km|3分钟前"},
        {"2500", "", "2.5km|隐身"},
        {std::nullopt, "3分钟前", "隐身|3分钟前"},
        {"", std::nullopt, "隐身"},
        {"far", "1小时前", "0.0km|1小时前"},
        {"1049", "x", "1.0km|x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearUsersListViewModel(user(c.distance, c.times)).extraInfoText, c.expected)
            << c.distance.value_or("(unset)");
}

TEST_F(NearUsersListViewModelTest, AgeTextCapsTheAgeAfterTheSign)
{
    struct Case {
        std::optional<std::string> birthday;
        std::optional<std::string> age;
        std::string expected;
    };
    // The sign comes from the birthday and the number from the age field; neither is worked out
    // from the other. 120 is capped at 99, an empty age leaves just the sign and a space, and a
    // missing birthday gives 未知.
    const Case cases[] = {
        {"1990-04-01", "35", "白羊座 35"},
        {"1990-04-01", "120", "白羊座 99"},
        {"1990-04-01", "", "白羊座 "},
        {std::nullopt, std::nullopt, "未知 "},
    };
    for (const auto& c : cases) {
        auto row = user("1", "t");
        row->birthday = c.birthday;
        row->age = c.age;
        EXPECT_EQ(NearUsersListViewModel(row).ageText, c.expected);
        EXPECT_TRUE(row->birthday) << "a missing birthday becomes the empty text on the user itself";
    }
}

TEST_F(NearUsersListViewModelTest, RowTextsGenderAndRemark)
{
    auto row = user("10", "t");
    row->avatar = "http://img.example.test/a.jpg";
    row->gender = "0";
    row->sign = "周末开黑";
    row->god_icons = {"http://img.example.test/1.png", "http://img.example.test/2.png"};
    row->is_friend = "1";
    row->is_star_friend = "0";

    NearUsersListViewModel female(row);
    EXPECT_EQ(female.nickNameText, "小鹿");
    EXPECT_EQ(female.avatarImageUrl, "http://img.example.test/a.jpg?imageView2/0/w/160/h/160");
    EXPECT_EQ(female.gender, 0U);
    EXPECT_EQ(hexcolor::HEXString(female.genderColor), "#FF88A0");
    EXPECT_EQ(female.signatureText, "周末开黑");
    EXPECT_EQ(female.gameIconURLs, row->god_icons);
    EXPECT_EQ(female.is_friend, "1");
    EXPECT_EQ(female.is_star_friend, "0");

    // Gender "2" reads as 1 and takes the male colour, so a value need not be "1" to count as
    // male.
    row->gender = "2";
    AliasManagerMethod::addAliasToAliasPlistFile(kViewerToken, {{"u-7", "鹿鹿"}});
    // The remark is read while the row is being built, so it has to be stored before this point.
    NearUsersListViewModel male(row);
    EXPECT_EQ(male.gender, 1U);
    EXPECT_EQ(hexcolor::HEXString(male.genderColor), "#009BDD");
    EXPECT_EQ(male.nickNameText, "鹿鹿");
    AliasManagerMethod::addAliasToAliasPlistFile(kViewerToken, {{"u-7", ""}});
    EXPECT_EQ(NearUsersListViewModel(row).nickNameText, "小鹿") << "an empty remark falls back to the nickname";

    // A list screen keeps its rows in an archive and shows them again.
    const auto path = ns::DataRoot::documents() / ".nearUsersArchiver";
    // This row was built before the remark was blanked, so its archive must bring back 鹿鹿. Working
    // the name out again on reading would give 小鹿.
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(std::vector{male}, path));
    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<NearUsersListViewModel>>(path);
    ASSERT_TRUE(restored && restored->size() == 1);
    EXPECT_EQ(restored->front().nickNameText, "鹿鹿");
    EXPECT_EQ(restored->front().user->user_token, "u-7");
    EXPECT_EQ(hexcolor::HEXString(restored->front().genderColor), "#009BDD");
    EXPECT_EQ(restored->front().extraInfoText, "0.0km|t");
}

} // namespace
} // namespace kvr::test
