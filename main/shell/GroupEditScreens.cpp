/*
 * Registers factories that build the group editor, the invite screen and the group rows from a
 * JSON fixture. Each factory passes its fixture through fixtureGroup, which falls back to a
 * built-in group, so a screen or row can be opened with no data at all. The row templates bind a
 * cell type to its configure method and to a height, either fixed or asked of the editor's model.
 * They return lambdas, so nothing is built until the registry calls one.
 */
#include "shell/GroupEditScreens.h"

#include "shell/Registry.h"

#include "Models/KvrModelMapper.h"
#include "Models/Upload/PictureUrl.h"
#include "ViewControllers/EditGroupViewController/EditGroupInfoCell.h"
#include "ViewControllers/EditGroupViewController/EditGroupViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailListRows.h"
#include "ViewControllers/InviteFriendsJoinGroupViewController/InviteFriendsJoinGroupViewController.h"

namespace kvr::shell {
namespace {

/// The stand-in's group 61 with the fields the editor and the list rows read.
nlohmann::json standInGroup()
{
    // The loop gives three photos with the ids "610" to "612" and the pictures group-61-1.jpg to
    // group-61-3.jpg.
    nlohmann::json photos = nlohmann::json::array();
    for (int photo = 1; photo <= 3; ++photo)
        photos.push_back({{"id", std::to_string(609 + photo)}, {"pic_url", pictureurl::imageUrl("upload/group-61-" + std::to_string(photo) + ".jpg")}});
    nlohmann::json members = nlohmann::json::array();
    // The role is worked out before the entry is added, so `members` is still empty for the first
    // one: 20031 gets role "1" and the other four get "0". Reordering the ids would change who
    // holds that role.
    for (const char* member : {"20031", "5301", "5302", "5303", "5304"})
        members.push_back({{"avatar", pictureurl::imageUrl(std::string("upload/avatar-") + member + ".jpg")}, {"role", members.empty() ? "1" : "0"}});
    return {{"id", "61"},
            {"image", pictureurl::imageUrl("upload/group-61.jpg")},
            {"name", "周末开黑"},
            {"tag", "王者荣耀"},
            {"poi_name", "五角场万达广场"},
            {"distance", "1234"},
            {"group_desc", "周末一起开黑，王者荣耀和英雄联盟都玩，欢迎各个段位的朋友加入"},
            {"member_count", "9"},
            {"user_group_relation", "1"},
            {"members", members},
            {"photo_list", photos}};
}

/// The fixture's group, or the stand-in's group 61 for an empty fixture.
std::shared_ptr<GroupDetail> fixtureGroup(const nlohmann::json& fixture)
{
    // It is one or the other, with no merging: a fixture that holds just a name yields a group
    // without the built-in photos or members. A fixture that is not an object counts as empty.
    const bool given = fixture.is_object() && !fixture.empty();
    return KvrModelMapper::modelFromJson<GroupDetail>(given ? fixture : standInGroup());
}

/// A row of `height` points filled from `model`.
template <class Cell, class Model>
std::shared_ptr<Cell> groupRow(const Model& model, double height, void (Cell::*configure)(const Model&))
{
    // The height is set before the cell is configured, so configuring can rely on it. The width
    // stays 0 here and is left to whoever shows the row.
    auto cell = std::make_shared<Cell>();
    cell->setFrame({0, 0, 0, height});
    ((*cell).*configure)(model);
    return cell;
}

/// A row of the group's list layout, `height` points high.
template <class Cell>
ViewRegistry::Factory groupListRow(double height)
{
    // The height is captured by value because the factory outlives this call.
    return [height](const nlohmann::json& fixture) {
        return groupRow<Cell>(GroupDetailViewModel(fixtureGroup(fixture)), height, &Cell::configWithGroupDetailViewModel);
    };
}

/// A row of the editor, as high as the editor's model makes it.
template <class Cell>
ViewRegistry::Factory groupEditorRow(double (EditGroupViewModel::*height)() const)
{
    // What is captured is a pointer to the height method, not a height, since the height is not
    // known until a fixture gives the model its group.
    return [height](const nlohmann::json& fixture) {
        // One model supplies both the height and the content, so the row's size matches the group
        // it shows.
        const EditGroupViewModel model(fixtureGroup(fixture));
        return groupRow<Cell>(model, (model.*height)(), &Cell::configWithEditGroupViewModel);
    };
}

} // namespace

void registerGroupEditScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    // A new controller and a new group are made on each opening, so nothing edited in an earlier
    // one carries over through this factory.
    screens.add("EditGroupViewController", [](const nlohmann::json& fixture) {
        auto editor = std::make_shared<EditGroupViewController>(fixtureGroup(fixture));
        editor->hidesBottomBarWhenPushed = true;
        return editor;
    });
    screens.add("InviteFriendsJoinGroupViewController", [](const nlohmann::json& fixture) {
        auto invite = std::make_shared<InviteFriendsJoinGroupViewController>(fixtureGroup(fixture));
        invite->hidesBottomBarWhenPushed = true;
        return invite;
    });
    // These rows have constant heights in points, whatever the group holds.
    views.add("GroupDetailMembersCell", groupListRow<GroupDetailMembersCell>(56));
    views.add("GroupDetailPositionCell", groupListRow<GroupDetailPositionCell>(50));
    views.add("GroupDetailPhotosCell", groupListRow<GroupDetailPhotosCell>(112));
    views.add("GroupDetailInfoCell", groupListRow<GroupDetailInfoCell>(110));
    // From here on the height comes from the model method named beside the cell. The two must be
    // paired correctly by hand: the compiler accepts any height method of the model with any
    // editor cell.
    views.add("EditGroupNameCell", groupEditorRow<EditGroupNameCell>(&EditGroupViewModel::groupNameCellHeight));
    views.add("EditGroupTagCell", groupEditorRow<EditGroupTagCell>(&EditGroupViewModel::groupTagCellHeight));
    views.add("EditGroupPositionCell", groupEditorRow<EditGroupPositionCell>(&EditGroupViewModel::groupPositionCellHeight));
    views.add("EditGroupDescriptionCell", groupEditorRow<EditGroupDescriptionCell>(&EditGroupViewModel::groupDescriptionCellHeight));
    views.add("EditGroupAvatarCell", groupEditorRow<EditGroupAvatarCell>(&EditGroupViewModel::avatarCellHeight));
    views.add("EditGroupPhotosCell", groupEditorRow<EditGroupPhotosCell>(&EditGroupViewModel::photosCellHeight));
    views.add("EditGroupInfoCell", groupEditorRow<EditGroupInfoCell>(&EditGroupViewModel::infoCellHeight));
}

} // namespace kvr::shell
