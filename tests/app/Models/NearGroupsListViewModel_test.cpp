/*
 * Checks the texts that a near-group row derives from a Group: the distance in kilometres, the
 * picture URL with its resize suffix, and the fields copied through. rowGroup() builds the sample
 * group and expectTheGroupsOwnTexts() holds the texts it must give, so those two have to change
 * together. The first test builds rows straight from groups; the second sends a row through an
 * archive file and expects the same texts back.
 */
#include "app/AppTest.h"

#include "Models/NearGroupsListViewModel.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

std::shared_ptr<Group> rowGroup(std::optional<std::string> distance, std::optional<std::string> image)
{
    auto group = std::make_shared<Group>();
    group->id = "7";
    group->name = "周末台球";
    group->poi_name = "人民广场";
    group->game_name = "台球";
    group->member_count = "12";
    group->max_member_count = "200";
    group->tag = "桌游";
    group->group_count = "12";
    group->distance = std::move(distance);
    group->image = std::move(image);
    return group;
}

/// The texts that rowGroup() fixes, whatever its distance and picture.
void expectTheGroupsOwnTexts(const NearGroupsListViewModel& row)
{
    EXPECT_EQ(row.memberCountInfoText, "12/200");
    EXPECT_EQ(row.nameText, "周末台球");
    EXPECT_EQ(row.positionNameText, "人民广场");
    EXPECT_EQ(row.gameNameText, "台球");
    EXPECT_EQ(row.tagText, "桌游");
    EXPECT_EQ(row.group_count, "12");
}

TEST(NearGroupsListViewModelTest, TextsOfTheRow)
{
    struct Case {
        std::optional<std::string> distance;
        std::optional<std::string> image;
        std::string distanceText;
        std::optional<std::string> imageUrl;
    };
    // Distances are metres shown as kilometres with one decimal: 1500 gives 1.5km, 49 rounds down
    // to 0.0km, and a missing distance counts as zero. The resize suffix goes on a URL that is
    // already well formed: a%20b passes, while raw Chinese characters, a raw space or the broken
    // escape %zz leave imageUrl unset.
    const Case cases[] = {
        {"1500", "https://img.test/g.jpg", "1.5km", "https://img.test/g.jpg?imageView2/0/w/160/h/160"},
        {std::nullopt, "https://img.test/a%20b.jpg", "0.0km", "https://img.test/a%20b.jpg?imageView2/0/w/160/h/160"},
        {"49", "https://img.test/周末.jpg", "0.0km", std::nullopt},
        {"123456.7", "https://img.test/a b.jpg", "123.5km", std::nullopt},
        // 0.85 in single precision lies just above 0.85.
        {"850", "https://img.test/%zz.jpg", "0.9km", std::nullopt},
    };
    for (const auto& each : cases) {
        const NearGroupsListViewModel row(rowGroup(each.distance, each.image));
        EXPECT_EQ(row.distanceText, each.distanceText) << each.distance.value_or("none");
        EXPECT_EQ(row.imageUrl, each.imageUrl) << each.image.value_or("");
        expectTheGroupsOwnTexts(row);
    }
}

class NearGroupsListViewModelArchiveTest : public AppTest {};

TEST_F(NearGroupsListViewModelArchiveTest, ARowReadBackHasAllItsTextsAndItsGroup)
{
    const auto path = ns::DataRoot::documents() / "rows";
    // The row sits behind a shared pointer in a vector, so the archive has to restore the list,
    // the row and the nested group.
    const std::vector<std::shared_ptr<NearGroupsListViewModel>> rows{std::make_shared<NearGroupsListViewModel>(rowGroup("1500", "https://img.test/g.jpg"))};
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(rows, path));
    const auto back = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<NearGroupsListViewModel>>>(path);
    ASSERT_TRUE(back && back->size() == 1);
    const auto& row = *back->front();
    EXPECT_EQ(row.group->id, "7");
    EXPECT_EQ(row.imageUrl, rows.front()->imageUrl);
    EXPECT_EQ(row.distanceText, "1.5km");
    expectTheGroupsOwnTexts(row);
}

} // namespace
} // namespace kvr::test
