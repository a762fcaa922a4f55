// The walk of the nearby groups: the list by place from the exploration tab, a group's page, and a
// new group made in three steps, which ends back on the list.
#include "KestrovaWalk.h"

#include <string>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, TheNearbyGroupsListByPlaceAndANewGroupIsMadeInThreeSteps)
{
    // Only the last directory level is created here, so dataRoot() must already exist; a directory
    // that is already there is no error.
    std::filesystem::create_directory(dataRoot() / "shots");
    // The same "select 0.0" opens the first group on the list and later picks the first place on
    // the place screen. That second use follows a fixed "wait 3", because the screen's name alone
    // does not tell that its rows are there. Picking a place leads back to step one, which is why
    // that screen is awaited twice.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 发现\n"
                               "wait 5 for screen: ExplorationViewController\n"
                               "tap 附近的群组\n"
                               "wait 5 for screen: NearGroupsViewController\n"
                               "wait 5 for 人民广场(11)\n"
                               "outline\n"
                               "snapshot shots/near-groups.png\n"
                               "select 0.0\n"
                               "wait 5 for screen: GroupDetailViewController\n"
                               "wait 5 for 周末台球\n"
                               "back\n"
                               "wait 3 for screen: NearGroupsViewController\n"
                               "tap [tianjia]\n"
                               "wait 5 for screen: CreateGroupStepOneViewController\n"
                               "tap 商用楼\n"
                               "tap 选择群地点\n"
                               "wait 5 for screen: ChoosePOIViewController\n"
                               "wait 3\n"
                               "select 0.0\n"
                               "wait 5 for screen: CreateGroupStepOneViewController\n"
                               "outline\n"
                               "snapshot shots/create-group-place.png\n"
                               "tap 下一步\n"
                               "wait 5 for screen: CreateGroupStepTwoViewController\n"
                               "tap 桌游\n"
                               "outline\n"
                               "snapshot shots/create-group-tag.png\n"
                               "tap 下一步\n"
                               "wait 5 for screen: CreateGroupStepThreeViewController\n"
                               "tap [avatar_bg]\n"
                               "wait 2 for 从相册选择\n"
                               "tap 从相册选择\n"
                               "wait 3 for 照片1\n"
                               "tap 照片1\n"
                               "wait 2\n"
                               "outline\n"
                               "tap 请输入群组名称\n"
                               "type 周五桌游局\n"
                               "outline\n"
                               "snapshot shots/create-group-info.png\n"
                               "tap 创建\n"
                               "wait 10 for screen: NearGroupsViewController\n"
                               "outline\n");
    // A failure here is recorded without ending the test, so the checks below still report how far
    // the walk came.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The counters in the titles, 1/3 to 3/3, show that an outline was taken on each step.
    for (const auto* line : {"Label \"人民广场(11)\"", "screen: CreateGroupStepOneViewController \"选择地点(1/3)\"",
                             "screen: CreateGroupStepTwoViewController \"选择标签(2/3)\"", "screen: CreateGroupStepThreeViewController \"群组信息(3/3)\""})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    const auto list = lastCall("GetNearGroupList");
    EXPECT_EQ(list["pagesize"], "20");
    // An array holding one empty string is expected, which differs from an empty array.
    EXPECT_EQ(list["tags"], nlohmann::json::array({""}));
    const auto created = lastCall("CreateGroup");
    EXPECT_EQ(created["group_name"], "周五桌游局");
    EXPECT_EQ(created["tag"], "桌游");
    // The place comes from whichever row stands first, so only its presence is checked, while the
    // typed name and the tapped tag are compared exactly.
    EXPECT_FALSE(created["poi_name"].get<std::string>().empty());
    EXPECT_TRUE(created["photo_key"].get<std::string>().starts_with("upload/"));
    for (const auto* shot : {"near-groups.png", "create-group-place.png", "create-group-tag.png", "create-group-info.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
