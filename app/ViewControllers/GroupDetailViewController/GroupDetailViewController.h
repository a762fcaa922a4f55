#pragma once
// The page of one group: loads it with "GetGroupDetail" at every opening and shows its card, its
// owner and its members. Below them a bottom button by the viewer's relation: "Request Join" for an
// outsider, the chat button for the owner and the members, who also get the more sheet (invite app
// friends, share to WeChat, the group settings). The page holds the loaded record and hands that
// very object to every screen it opens, which write their changes into it.
//
// Loading: "8000" fills the page; "8082" (the group is gone) shows the message, then closes the
// page; another code shows the message and keeps the page; no answer shows a notice and closes it.
// The spinner ends on every answer. It reloads after a guest's login, when the owner's settings
// report a change, and when it shows again after the owner removed members in the member list.
#include "ViewControllers/GroupDetailViewController/GroupAllMembersAvatarCell.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailCreateUserCell.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailMainInfoTableViewCell.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"

#include "ui/Button.h"
#include "ui/Image.h"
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

struct Group;
class KVRGroupMoreViewController;

class GroupDetailViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    /// `initWithGroupId:`: the page of a group id.
    explicit GroupDetailViewController(std::optional<std::string> groupId) : groupId_(std::move(groupId)) {}
    /// `initWithGroup:`: the page of a group taken from a list; its id is read when the view loads.
    static std::shared_ptr<GroupDetailViewController> initWithGroup(std::shared_ptr<const Group> group);

    const std::optional<std::string>& groupId() const { return groupId_; }
    const std::shared_ptr<const Group>& group() const { return group_; }
    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    const std::shared_ptr<GroupDetailViewModel>& groupDetailViewModel() const { return groupDetailViewModel_; }
    const ui::ImagePtr& shareImage() const { return shareImage_; }
    /// Opened from the group's own chat: the chat button goes back to it.
    bool isFromChat = false;
    /// Given by the nearby-groups list; the page never calls it.
    std::function<void(bool changed)> done;

    const std::shared_ptr<ui::TableView>& tableView();
    const std::shared_ptr<ui::View>& bottomView();
    const std::shared_ptr<ui::Button>& requestJoinGroupButton();
    const std::shared_ptr<ui::Button>& sendMessageButton();
    const std::shared_ptr<GroupDetailMainInfoTableViewCell>& groupDetailMainInfoTableViewCell();
    const std::shared_ptr<GroupDetailCreateUserCell>& groupDetailCreateUserCell();
    const std::shared_ptr<GroupAllMembersAvatarCell>& groupAllMembersAvatarCell();

    void fetchGroupDetail();
    void requestJoinGroupButtonAction();
    void sendMessageButtonAction();
    void moreActionButtonAction();
    /// True for a guest, who is sent to the login screen of the main tab bar.
    bool mainTabBarControllerShowLoginViewController();
    /// Shares the group to a WeChat chat (mode 1) or the timeline (mode 2) on the next turn of the
    /// main queue: with state 1 the cached `shareImage`, with state 0 `image`; nothing without a
    /// picture or for another mode.
    void shareGroup(int mode, int shareImageState, ui::ImagePtr image, std::string shareTitle, std::string shareLink);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    long numberOfSections(ui::TableView&) override { return groupDetailViewModel_ ? 1 : 0; }
    long numberOfRows(ui::TableView&, long) override { return 3; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void groupDetailArrived(const std::shared_ptr<net::Request>& request);
    void groupDetailFailed(const std::shared_ptr<net::Request>& request);
    void showGroupDetail(std::shared_ptr<GroupDetail> groupDetail);
    /// Shows `text` for `seconds`, then takes the page off its stack (if it is still on one).
    void showTextAndPop(const std::string& text, double seconds);
    void pushScreen(const std::shared_ptr<ui::ViewController>& screen);
    void configMainInfoCell();
    void configCreateUserCell();
    void configMembersCell();
    void openProfile(const std::shared_ptr<UserInGroup>& member);
    /// The group's share title, link and thumbnail address.
    std::string shareTitle() const;
    std::string shareLink() const;
    std::string shareThumbnailURL() const;
    void setShareBlocks(KVRGroupMoreViewController& sheet, int shareImageState, const ui::ImagePtr& image);
    void dismissMoreSheet();
    void openGroupSettings();

    std::optional<std::string> groupId_;
    std::shared_ptr<const Group> group_;
    std::shared_ptr<GroupDetail> groupDetail_;
    std::shared_ptr<GroupDetailViewModel> groupDetailViewModel_;
    ui::ImagePtr shareImage_;
    /// The member list removed someone: the page loads again when it shows.
    bool membersChanged_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Button> requestJoinGroupButton_;
    std::shared_ptr<ui::Button> sendMessageButton_;
    std::shared_ptr<GroupDetailMainInfoTableViewCell> mainInfoCell_;
    std::shared_ptr<GroupDetailCreateUserCell> createUserCell_;
    std::shared_ptr<GroupAllMembersAvatarCell> membersCell_;
};

} // namespace kvr
