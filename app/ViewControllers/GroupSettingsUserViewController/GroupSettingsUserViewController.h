#pragma once
// The owner's settings of a group: avatar, name, tag, place, description and album (section 0 to 2),
// the notify, hidden and nickname switches (section 3) and the dissolve button under them. The
// owner changes the avatar, adds and deletes album photos and edits the description on the server,
// sets the team's notify mode through the chat service, hides the group on the server and switches
// member nicknames on the phone. Every reply hides the spinner. `done` gets whether the group page
// must load the group again (YES after a changed avatar or album, or a dissolve), at every
// disappearance of the screen.
#include "Models/GroupDetail.h"
#include "ViewControllers/GroupSettingsParts/GroupTeamNotify.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewModel.h"

#include "net/Request.h"
#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

class GroupSettingsUserViewController : public ui::ViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate,
                                        public ui::ImagePickerControllerDelegate {
public:
    /// The picker marks of the avatar and of a new album photo.
    static constexpr long kAvatarPickerMark = 55;
    static constexpr long kAlbumPickerMark = 66;

    explicit GroupSettingsUserViewController(std::shared_ptr<GroupDetail> groupDetail);

    /// The group page's record; this screen writes its changes into it.
    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    const GroupSettingsUserViewModel& groupSettingsUserViewModel() const { return groupSettingsUserViewModel_; }
    bool needRefresh() const { return needRefresh_; }
    /// Called with YES when the group changed and the group page must load it again.
    std::function<void(bool changed)> done;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Switch>& groupMessageIsNotificationSwitch() const { return groupMessageIsNotificationSwitch_; }
    const std::shared_ptr<ui::Switch>& groupIsHiddenSwitch() const { return groupIsHiddenSwitch_; }
    const std::shared_ptr<ui::Switch>& groupIsShowMemberNickNameSwitch() const { return groupIsShowMemberNickNameSwitch_; }
    const std::shared_ptr<ui::Button>& dissolveGroupButton() const { return dissolveGroupButton_; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    long numberOfSections(ui::TableView&) override { return 4; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView&, long section) override;
    bool shouldHighlightRow(ui::TableView&, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    void groupMessageIsNotificationSwitchAction();
    void groupIsHiddenSwitchAction();
    void groupIsShowMemberNickNameAction();
    void dissolveGroupButtonAction();

    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;

private:
    enum class SettingsRow { Avatar, Name, Tag, Address, Description, Album, Notify, Hidden, Nickname };
    static SettingsRow rowAt(ui::IndexPath path);

    void buildRows();
    std::shared_ptr<ui::Switch> switchRow(SettingsRow row, const char* captionKey, void (GroupSettingsUserViewController::*action)());
    void refreshSwitches();
    bool recordIsHidden() const;

    // Pictures (GroupSettingsUserViewControllerPictures.cpp)
    void showPhotoSourceSheetMarked(long mark);
    void photoSlotTapped(size_t slot);
    void deletePhoto(const std::shared_ptr<GroupPhoto>& photo);
    void photoDeleted(const std::shared_ptr<GroupPhoto>& photo, const std::shared_ptr<net::Request>& request);
    void pictureStored(long mark, const std::string& key);
    void avatarChanged(const std::string& key, const std::shared_ptr<net::Request>& request);
    void albumPhotoAdded(const std::string& key, const std::shared_ptr<net::Request>& request);
    void changed();

    // Description, hiding and dissolving (GroupSettingsUserViewControllerActions.cpp)
    void editDescription();
    void saveDescription(const std::string& text);
    void descriptionSaved(const std::string& text, const std::shared_ptr<net::Request>& request);
    void hiddenGroup(bool hidden);
    void hiddenAnswered(bool hidden, const std::shared_ptr<net::Request>& request);
    void dissolveGroup();
    void dissolveAnswered(const std::shared_ptr<net::Request>& request);

    void hideHuds();
    void showReplyText(const std::string& text, double seconds);

    std::shared_ptr<GroupDetail> groupDetail_;
    GroupSettingsUserViewModel groupSettingsUserViewModel_;
    std::shared_ptr<GroupTeamNotify> notify_;
    bool needRefresh_ = false;

    std::shared_ptr<ui::TableView> tableView_;
    std::array<std::shared_ptr<ui::TableViewCell>, 9> cells_;
    std::shared_ptr<ui::Switch> groupMessageIsNotificationSwitch_;
    std::shared_ptr<ui::Switch> groupIsHiddenSwitch_;
    std::shared_ptr<ui::Switch> groupIsShowMemberNickNameSwitch_;
    std::shared_ptr<ui::View> footerView_;
    std::shared_ptr<ui::Button> dissolveGroupButton_;
};

} // namespace kvr
