// The group page's view model: the relation, the texts, the owner and the row heights, on the
// fixed-metric measurer (a 12-pt line is 14.4 high; a CJK character is as wide as the point size).
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"

#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvr::test {
namespace {

/// The members grid's top: the caption 8 from the row's top, its 15-pt line (18 on the fixed
/// measurer) and 8 under it.
constexpr double kMembersGridTop = 8 + 18 + 8;

// Each test here feeds JSON through the mapper into a group record, wraps it in the view model,
// and compares the texts, image URLs and heights with numbers worked out by hand. The base set-up
// has to run first, then the fixed-metric measurer replaces the shared one, so a height is plain
// arithmetic on point sizes. Tests that change the main screen's size or the description do so
// after that.
class GroupDetailViewModelTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }

    // Builds the record the way a server answer would, so loosely typed fields go through the
    // mapper's conversions. The expectation is not fatal: if mapping fails, the null group is
    // still returned and the test goes on with it.
    static std::shared_ptr<GroupDetail> detail(nlohmann::json fields)
    {
        auto group = KvrModelMapper::modelFromJson<GroupDetail>(fields);
        EXPECT_TRUE(group);
        return group;
    }

    // Nicknames count up from m0, and each role is "0", so a list has no owner until a test sets a
    // role to "1".
    static nlohmann::json membersNamed(size_t count)
    {
        auto members = nlohmann::json::array();
        for (size_t index = 0; index < count; ++index)
            members.push_back({{"nickname", "m" + std::to_string(index)}, {"avatar", "https://img.test/" + std::to_string(index)},
                               {"role", "0"}});
        return members;
    }
};

TEST_F(GroupDetailViewModelTest, RelationDistanceAndPlaceTexts)
{
    struct Case {
        nlohmann::json fields;
        unsigned long relation;
        std::string distance;
        std::string placeLine;
    };
    // The relation is read from text or number, and falls back to 2 when empty or absent.
    // Distances are metres shown with one decimal in kilometres, 1234 giving 1.2km. Empty,
    // non-numeric and out-of-range text (1e400 exceeds a double) gives 0.0km. Without a place name
    // the place line stays empty, even when a distance is known, as in the second case.
    const Case cases[] = {
        {{{"user_group_relation", "0"}, {"distance", "1234"}, {"poi_name", "人民广场"}}, 0, "1.2km", "人民广场 | 1.2km"},
        {{{"user_group_relation", 1}, {"distance", "600"}, {"poi_name", ""}}, 1, "0.6km", ""},
        {{{"user_group_relation", "2"}, {"distance", ""}}, 2, "0.0km", ""},
        {{{"user_group_relation", ""}, {"distance", "x"}}, 2, "0.0km", ""},
        {{{"distance", "1e400"}}, 2, "0.0km", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        const GroupDetailViewModel model(detail(c.fields));
        EXPECT_EQ(model.groupRelationship(), c.relation);
        EXPECT_EQ(model.groupDistanceText(), c.distance);
        EXPECT_EQ(model.groupPositionInfoText(), c.placeLine);
    }
}

TEST_F(GroupDetailViewModelTest, ThumbnailsTagCountAndTheLastOwnerNameTheCreatorRow)
{
    // Both ends of the list are owners, so a rule that takes the first owner and one that takes
    // the last give different names.
    auto members = membersNamed(3);
    members[0]["role"] = "1";
    members[2]["role"] = "1";
    // The stray 7 in the photo list must be skipped without losing the real photo beside it.
    const GroupDetailViewModel model(detail({{"image", "https://img.test/g"}, {"tag", "台球"}, {"member_count", 3}, {"members", members},
                                             {"photo_list", {{{"pic_url", "https://img.test/p"}}, 7}}}));
    EXPECT_EQ(model.groupAvatarImageURL(), "https://img.test/g?imageView2/0/w/160/h/160");
    EXPECT_EQ(model.photoURLsArray(), std::vector<std::string>{"https://img.test/p?imageView2/0/w/160/h/160"});
    EXPECT_EQ(model.membersAvatarURLs().at(1), "https://img.test/1?imageView2/0/w/160/h/160");
    EXPECT_EQ(model.groupTagText(), " 台球 ");
    // The tag text carries a blank on each side: two blanks of 6, two CJK characters of 12 and 6
    // extra make 42.
    EXPECT_DOUBLE_EQ(model.tagSize().width, 2 * 6 + 2 * 12 + 6);
    EXPECT_EQ(model.groupMemberCountInfoText(), "(3)");
    EXPECT_EQ(model.createUserNameText(), "m2");
    EXPECT_EQ(model.createUserAvatarURL(), "https://img.test/2?imageView2/0/w/160/h/160");
    // The creator row follows the last owner, m2, while this lookup stops at the first, m0, so the
    // two cannot stand in for each other.
    EXPECT_EQ(GroupDetailViewModel::firstOwner(*model.groupDetail())->nickname, "m0");

    const GroupDetailViewModel ownerless(detail({{"members", membersNamed(2)}}));
    EXPECT_EQ(ownerless.createUserNameText(), "");
    EXPECT_FALSE(GroupDetailViewModel::firstOwner(*ownerless.groupDetail()));
}

TEST_F(GroupDetailViewModelTest, MalformedListsGiveNoEntries)
{
    // Three wrong shapes: text instead of a list, a list without objects, and an object instead of
    // a list. The group itself must still map, since detail() expects a record.
    const GroupDetailViewModel model(detail({{"members", "none"}, {"photo_list", {1, "x"}}, {"activitys", {{"any", 1}}}}));
    EXPECT_TRUE(model.groupMembersViewModelArray().empty());
    EXPECT_TRUE(model.photoURLsArray().empty());
    EXPECT_DOUBLE_EQ(model.groupDetailAllUserCellHeight(), kMembersGridTop);
}

TEST_F(GroupDetailViewModelTest, MembersRowCountsAtMostThreeLines)
{
    // 4.7-inch: seven a line, a line is 40 pt plus the gap (375 − 45 − 280) / 6.
    const double line = 50.0 / 6 + 40;
    // The second number is the count of lines. At seven a line, 10 members need two and 15 need
    // three, while 40 would need six and stop at three. No members means no line at all, leaving
    // just the caption's 34.
    const std::pair<size_t, double> cases[] = {{0, 0}, {5, 1}, {10, 2}, {15, 3}, {40, 3}};
    for (const auto& [members, lines] : cases) {
        const GroupDetailViewModel model(detail({{"members", membersNamed(members)}}));
        EXPECT_NEAR(model.groupDetailAllUserCellHeight(), line * lines + kMembersGridTop, 1e-9) << members;
    }
    ui::Screen::main().set({320, 568}, 2);
    EXPECT_EQ(GroupDetailViewModel::membersInRow(), 6u);
    ui::Screen::main().set({414, 736}, 3);
    EXPECT_EQ(GroupDetailViewModel::membersInRow(), 8u);
    ui::Screen::main().set({768, 1024}, 2);
    EXPECT_EQ(GroupDetailViewModel::membersInRow(), 8u);
    // The main screen is shared state, so the default size is put back once the other sizes have
    // been tried.
    ui::Screen::main().reset();
}

TEST_F(GroupDetailViewModelTest, MainRowHeightWithAndWithoutPhotosAndAfterDescriptionChanges)
{
    const nlohmann::json base = {{"name", "周末台球"}, {"group_desc", "每周六"}, {"poi_name", "人民广场"}, {"distance", "850"}};
    auto withPhoto = base;
    withPhoto["photo_list"] = {{{"pic_url", "https://img.test/p"}}};
    const GroupDetailViewModel bare(detail(base));
    const GroupDetailViewModel pictured(detail(withPhoto));
    // One photo adds a strip as high as a quarter of the width left after 42, plus 8: 83.25 + 8 =
    // 91.25.
    EXPECT_DOUBLE_EQ(pictured.groupDetailMainInfoCellHeight() - bare.groupDetailMainInfoCellHeight(), (375.0 - 42) / 4 + 8);
    // Name 16 pt at 4.7 inch, address and description 12 pt, one line each.
    EXPECT_DOUBLE_EQ(bare.groupDetailMainInfoCellHeight(), 16 * 1.2 + 104 + 14.4 + 14.4 + 18 + 11);

    GroupDetailViewModel edited(detail(base));
    const double before = edited.groupDetailMainInfoCellHeight();
    const std::string threeLines(150, 'a'); // 6 pt each, wrapped at 333 pt
    edited.updateGroupDescriptionText(threeLines);
    EXPECT_EQ(edited.groupDescriptionText(), threeLines);
    // The edit lives in the view model alone; the group record keeps its old description.
    EXPECT_EQ(edited.groupDetail()->group_desc, "每周六");
    // Only the description's share may change. The 150 letters take 900 pt, so three lines at 333,
    // and the row grows by 43.2 − 14.4 = 28.8.
    EXPECT_DOUBLE_EQ(edited.groupDetailMainInfoCellHeight() - before, edited.groupDescriptionTextHeight() - 14.4);
    const double once = edited.groupDetailMainInfoCellHeight();
    // Setting the same text again must not add the difference a second time.
    edited.updateGroupDescriptionText(threeLines);
    EXPECT_DOUBLE_EQ(edited.groupDetailMainInfoCellHeight(), once);
}

TEST_F(GroupDetailViewModelTest, SheetHeightsComeFromOneLineOfEachFont)
{
    // An empty record is enough, because these heights depend on fonts and fixed margins and not
    // on the group. Worked through, the title is 47.2, the share row 141.6, the more row 108.4 and
    // the whole table 141.6 + 108.4 + 50 = 300.
    const GroupDetailViewModel model(detail(nlohmann::json::object()));
    EXPECT_DOUBLE_EQ(model.shareCellTitleHeight(), 16 * 1.2 + 28);
    EXPECT_DOUBLE_EQ(model.shareCellHeight(), model.shareCellTitleHeight() + 60 + 6 + 14.4 + 14);
    EXPECT_DOUBLE_EQ(model.moreActionCellHeight(), 14.4 + 94);
    EXPECT_DOUBLE_EQ(model.tableViewHeight(), model.shareCellHeight() + model.moreActionCellHeight() + 50);
    EXPECT_DOUBLE_EQ(model.groupCreaterCellHeight(), 16 * 1.2 + 64);
}

} // namespace
} // namespace kvr::test
