#pragma once
// A page of actions on another user, built on the user's detail: set a remark (while followed),
// send the user's card to a friend, share (a god only; it does nothing yet), black-list, black-list
// and report, and, while followed, stop following. A page without a user detail closes itself.
#include "Models/UserModels.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace net {
class Request;
}

namespace kvr {

class UserDetailMoreViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 45;

    explicit UserDetailMoreViewController(std::shared_ptr<UserDetail> userDetail);
    ~UserDetailMoreViewController() override;

    const std::shared_ptr<UserDetail>& userDetail() const { return userDetail_; }
    bool isFollowed() const { return follow_; }
    /// Told whether the viewer still follows the user, when the page is about to go.
    std::function<void(bool isFollowed)> done;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TableViewCell>& remarkCell() const { return remarkCell_; }
    const std::shared_ptr<ui::TableViewCell>& shareToFriendCell() const { return shareToFriendCell_; }
    const std::shared_ptr<ui::TableViewCell>& shareCell() const { return shareCell_; }
    const std::shared_ptr<ui::TableViewCell>& unfriendCell() const { return unfriendCell_; }
    const std::shared_ptr<ui::TableViewCell>& unfriendAndReportCell() const { return unfriendAndReportCell_; }
    const std::shared_ptr<ui::View>& footerView() const { return footerView_; }
    const std::shared_ptr<ui::Button>& unfollowButton() const { return unfollowButton_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void unfollowButtonAction();
    /// The Share row: nothing yet.
    void shareGod() {}

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override { return section == 0 ? 1 : 4; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::optional<double> heightForFooter(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void buildViews();
    std::shared_ptr<ui::TableViewCell> makeRow(const char* key, ui::TableViewCellStyle style) const;
    void askToBlackList();
    void blackList();
    void blackListArrived(const std::shared_ptr<net::Request>& request);
    void unfollow();
    void unfollowArrived(const std::shared_ptr<net::Request>& request);
    /// Marks the new-friends screen for a refresh when it is the third screen of the stack.
    void flagNewFriends();
    void push(const ui::ViewControllerPtr& screen);

    std::shared_ptr<UserDetail> userDetail_;
    bool follow_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TableViewCell> remarkCell_;
    std::shared_ptr<ui::TableViewCell> shareToFriendCell_;
    std::shared_ptr<ui::TableViewCell> shareCell_;
    std::shared_ptr<ui::TableViewCell> unfriendCell_;
    std::shared_ptr<ui::TableViewCell> unfriendAndReportCell_;
    std::shared_ptr<ui::View> footerView_;
    std::shared_ptr<ui::Button> unfollowButton_;
};

} // namespace kvr
