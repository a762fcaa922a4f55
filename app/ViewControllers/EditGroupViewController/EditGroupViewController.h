#pragma once
// The group's owner edits the group on one page: four picture tiles (the avatar and up to three
// album photos) above the name, tag, place and description. A picture picked for the avatar or as a
// new photo is uploaded and handed to the server at once ("UpdateGroupAvatar", "UploadGroupPhoto");
// a photo tile offers to delete its photo ("DeleteGroupPhoto"). The description is edited in the
// description editor and sent, with the name as loaded, on Save ("UpdateGroupInfo"), which closes
// the page; leaving with an unsent description asks first. Whenever the page is about to
// disappear it tells its opener whether the server took any change, so the group can be loaded
// again. Replies that arrive after the page has gone change nothing, except that a save in flight
// still finishes.
#include "ViewControllers/EditGroupViewController/EditGroupAvatarCell.h"
#include "ViewControllers/EditGroupViewController/EditGroupPhotosCell.h"
#include "ViewControllers/EditGroupViewController/EditGroupTextCells.h"
#include "ViewControllers/EditGroupViewController/EditGroupViewModel.h"

#include "ui/ImagePickerController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class EditGroupViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::ImagePickerControllerDelegate {
public:
    enum Section : long { PhotosSection = 0, InfoSection = 1 };
    enum InfoRow : long { NameRow = 0, TagRow = 1, PositionRow = 2, DescriptionRow = 3 };
    static constexpr double kInfoHeaderHeight = 22;
    static constexpr double kRefusalSeconds = 0.5;

    /// `initWithGroupDetail:`: the group with its `id`, `image`, `photo_list`, `name`, `tag`,
    /// `poi_name`, `distance` and `group_desc`. The page changes its `photo_list` as photos come and go.
    explicit EditGroupViewController(std::shared_ptr<GroupDetail> groupDetail) : groupDetail_(std::move(groupDetail)) {}

    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    const std::shared_ptr<EditGroupViewModel>& editGroupViewModel();
    /// The server took a change made here.
    bool groupDetailNeedFresh() const { return groupDetailNeedFresh_; }
    /// The description was edited and not sent yet.
    bool isUpload() const { return isUpload_; }
    /// Hears `groupDetailNeedFresh` each time the page is about to disappear.
    std::function<void(bool needFresh)> groupDetailNeedRefreshBlock;

    const std::shared_ptr<ui::TableView>& tableView();
    const std::shared_ptr<EditGroupPhotosCell>& editGroupPhotosCell();
    const std::shared_ptr<EditGroupNameCell>& editGroupNameCell();
    const std::shared_ptr<EditGroupTagCell>& editGroupTagCell();
    const std::shared_ptr<EditGroupPositionCell>& editGroupPositionCell();
    const std::shared_ptr<EditGroupDescriptionCell>& editGroupDescriptionCell();
    /// Made on demand with a tap that offers a new avatar; the page shows the avatar as tile 0.
    const std::shared_ptr<EditGroupAvatarCell>& editGroupAvatarCell();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;

    /// Sends the name as loaded and the description as shown.
    void saveLoad();
    void backBarButtonItemAction();
    /// Tile 0 offers a new avatar, the add tile a new photo, a photo tile the deletion of its photo.
    void photoTileTapped(const ui::Button& tile);

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override { return section == PhotosSection ? 1 : 4; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;

private:
    enum class PictureTarget { Avatar, Photo };

    void showSourceSheet(PictureTarget target);
    void pictureStored(PictureTarget target, const ui::ImagePtr& picture, const std::optional<std::string>& key);
    void avatarAnswered(const ui::ImagePtr& picture, const std::shared_ptr<net::Request>& request);
    void photoAnswered(const std::string& key, const std::shared_ptr<net::Request>& request);
    void pictureRequestFailed(const std::shared_ptr<net::Request>& request);
    void deletePhoto(std::string photoId);
    void deleteAnswered(const std::string& photoId, const std::shared_ptr<net::Request>& request);
    void saveAnswered(const std::shared_ptr<net::Request>& request);
    void descriptionEdited(const std::string& text);
    /// Marks the group changed on the server and shows the rows again.
    void changeAccepted();
    /// The reply's message for `kRefusalSeconds`.
    void showRefusal(const std::string& msg);

    std::shared_ptr<GroupDetail> groupDetail_;
    std::shared_ptr<EditGroupViewModel> editGroupViewModel_;
    bool groupDetailNeedFresh_ = false;
    bool isUpload_ = false;
    /// What the picker on screen picks for.
    PictureTarget pickerTarget_ = PictureTarget::Avatar;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<EditGroupPhotosCell> photosCell_;
    std::shared_ptr<EditGroupNameCell> nameCell_;
    std::shared_ptr<EditGroupTagCell> tagCell_;
    std::shared_ptr<EditGroupPositionCell> positionCell_;
    std::shared_ptr<EditGroupDescriptionCell> descriptionCell_;
    std::shared_ptr<EditGroupAvatarCell> avatarCell_;
};

} // namespace kvr
