// The user rows of the people lists: what the reuse identifier decides, icons rebuilt on every
// fill, and the new-friend row's follow button.
#include "Views/NearUsersTableViewCell/NearUsersTableViewCell.h"
#include "Views/NewFriendTableViewCell/NewFriendTableViewCell.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"

#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Builds a row model from JSON through the same mapper type as other user data. Without isFriend
// the key is left out altogether, which is a different case from a value of "0".
std::shared_ptr<NearUsersListViewModel> rowModel(int icons, std::optional<std::string> isFriend = std::nullopt)
{
    nlohmann::json user = {{"user_token", "u-1"}, {"nickname", "小鹿"}, {"sign", "一起玩"}, {"god_icons", nlohmann::json::array()}};
    for (int i = 0; i < icons; ++i)
        user["god_icons"].push_back("http://127.0.0.1:1/files/icon-" + std::to_string(i) + ".png");
    if (isFriend)
        user["is_friend"] = *isFriend;
    return std::make_shared<NearUsersListViewModel>(KvrModelMapper::modelFromJson<User>(user));
}

template <class Cell>
long iconCount(Cell& cell)
{
    long count = 0;
    // Icons carry tags from 9527 upwards, so three of them are 9527 to 9529. The count relies on
    // the other subviews having lower tags.
    for (const auto& view : cell.contentView()->subviews())
        count += view->tag() >= 9527 ? 1 : 0;
    return count;
}

class UserRowsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }

    // Layout is forced here because the tests read frames straight away, with no window or run
    // loop to trigger it.
    template <class Cell>
    std::shared_ptr<Cell> laidOut(const std::string& identifier)
    {
        auto cell = std::make_shared<Cell>(ui::TableViewCellStyle::Default, identifier);
        cell->setFrame({0, 0, 375, 88});
        cell->layoutIfNeeded();
        return cell;
    }
};

TEST_F(UserRowsTest, TheIdentifierDecidesAvatarAndSignature)
{
    struct Case {
        const char* identifier;
        double nearAvatar;
        double newFriendAvatar;
        bool nearSignature;
    };
    // The two cells react to the identifier in opposite ways: the near-users row has the 70-point
    // avatar for the following and followers lists, and the new-friend row has it for the
    // near-users list.
    for (const auto& [identifier, nearAvatar, newFriendAvatar, nearSignature] :
         {Case{"FollowingCellId", 70, 68, false}, Case{"FollowersCellId", 70, 68, false}, Case{"NearUsersCellId", 68, 70, true}}) {
        auto near = laidOut<NearUsersTableViewCell>(identifier);
        auto newFriend = laidOut<NewFriendTableViewCell>(identifier);
        EXPECT_EQ(near->cellID(), identifier);
        EXPECT_EQ(near->avatarImageView()->frame().width(), nearAvatar) << identifier;
        EXPECT_EQ(newFriend->userAvatarImageView()->frame().width(), newFriendAvatar) << identifier;
        // Without a signature the label is not created at all, so the accessor gives an empty
        // pointer and must be tested before use. The new-friend row has the label under all three
        // identifiers.
        EXPECT_EQ(static_cast<bool>(near->userSignatureLabel()), nearSignature) << identifier;
        EXPECT_TRUE(newFriend->userSignatureLabel()) << identifier;
    }
}

TEST_F(UserRowsTest, EveryFillRebuildsTheIcons)
{
    auto near = laidOut<NearUsersTableViewCell>("NearUsersCellId");
    auto newFriend = laidOut<NewFriendTableViewCell>("FollowersCellId");
    // This row receives the model by dereferencing a temporary that is gone after the statement,
    // while the new-friend row is handed the shared pointer.
    near->configWithNearUsersListViewModel(*rowModel(3));
    newFriend->configWithNearUsersListViewModel(rowModel(3));
    EXPECT_EQ(iconCount(*near), 3);
    EXPECT_EQ(iconCount(*newFriend), 3);
    EXPECT_TRUE(near->contentView()->viewWithTag(9529));
    // Going from three icons to none and to one shows that the old ones are removed first. Adding
    // to them would give 3 and 4.
    near->configWithNearUsersListViewModel(*rowModel(0));
    newFriend->configWithNearUsersListViewModel(rowModel(1));
    EXPECT_EQ(iconCount(*near), 0);
    EXPECT_EQ(iconCount(*newFriend), 1);
}

TEST_F(UserRowsTest, TheFollowButtonShowsTheRelationAndAsksTheOwnerUnlessMutual)
{
    struct Case {
        std::optional<std::string> isFriend;
        const char* image;
        bool asks;
    };
    // The picture and the right to ask are decided separately. "1" and "2" show the same picture,
    // yet only "1" stops the request, and a missing value behaves like "0".
    for (const auto& [isFriend, image, asks] : {Case{"1", "huxiangguanzhu copy", false}, Case{"0", "dongtai_newfriend_guanzhu", true},
                                                Case{std::nullopt, "dongtai_newfriend_guanzhu", true}, Case{"2", "huxiangguanzhu copy", true}}) {
        auto cell = laidOut<NewFriendTableViewCell>("FollowersCellId");
        cell->configWithNearUsersListViewModel(rowModel(0, isFriend));
        EXPECT_EQ(cell->followButton()->image(ui::ControlState::Normal)->name(), image) << isFriend.value_or("absent");
        // Called before a block is set, to show that a press with nobody listening is harmless,
        // even where the relation would allow asking.
        cell->followButtonAction(); // no block: nothing
        std::vector<std::string> asked;
        cell->followBlock = [&](const std::string& token) { asked.push_back(token); };
        cell->followButtonAction();
        // The token is the user_token from the row model, so the block learns which user to follow
        // without seeing the cell.
        EXPECT_EQ(asked, asks ? std::vector<std::string>{"u-1"} : std::vector<std::string>{}) << isFriend.value_or("absent");
    }
}

} // namespace
} // namespace kvr::test
