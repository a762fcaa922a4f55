#pragma once
// One user's feeds, twenty a page in the order the server sends them: each feed a section of one
// feed row (without its author header) under a thin band with the feed's distance and time. A row
// opens the feed's detail; its buttons comment (the detail with the keyboard), reward and love the
// feed. The viewer's own list, the one the Me tab opens, has a menu to publish a photo feed and to
// open the feed messages; in developer mode publishing also offers a micro video and a GIF picture,
// which is uploaded and posted from here. Scrolling down hides the navigation and status bars,
// scrolling back up shows them.
//
// Pages go through the paged-load bookkeeping: a refresh's page replaces the rows when it arrives
// (a failed refresh keeps them), a reply to a load that a refresh overtook only ends its control,
// and an empty further page leaves the page number, so the same page is asked again. A refresh
// comes from the first load, a pull, a tap on the status bar, a feed created anywhere, a feed
// deleted in its detail and a GIF feed posted here.
//
// Split by concern: the list (this file's .cpp), the row buttons (…Rows.cpp) and publishing
// (…Publish.cpp).
#include "Models/FeedsListViewModel.h"
#include "Models/UserModels.h"
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "ViewControllers/UserFeedListViewController/PickerPageTouchBlock.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/MnpMenuPopover/MnpMenuPopover.h"

#include "foundation/NotificationCenter.h"
#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}
namespace svc::upload {
struct PutResult;
}

namespace kvr {

class UserFeedListViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public SLAssetPickerControllerDelegate,
                                   public ui::ImagePickerControllerDelegate {
public:
    static constexpr const char* kCellIdentifier = "UserFeedsListCellId";
    static constexpr const char* kPageSize = "20";
    static constexpr const char* kEmptyImageName = "wodedongtai";
    static constexpr double kTimeBandHeight = 22;
    /// How far a drag goes before the bars hide or show.
    static constexpr double kBarsScrollDistance = 50;
    /// The menu's indexes.
    enum MenuItem : long { Publish = 0, Messages = 1 };
    /// The developer-mode publishing sheet's indexes.
    enum PublishChoice : long { CancelChoice = 0, PhotoChoice = 1, MicroVideoChoice = 2, GifChoice = 3 };

    /// `initWithIsFromAboutMe:`: the viewer's own list when true.
    explicit UserFeedListViewController(bool isFromAboutMe);
    /// `initWithUserDetail:`: the list of that user.
    explicit UserFeedListViewController(std::shared_ptr<UserDetail> userDetail);

    bool isFromAboutMe() const { return isFromAboutMe_; }
    const std::shared_ptr<UserDetail>& userDetail() const { return userDetail_; }
    /// The viewer's own list: opened from the Me tab or for the viewer's own record.
    bool isOwnList() const;
    const std::shared_ptr<ui::TableView>& tableView();
    const std::vector<std::shared_ptr<FeedsListViewModel>>& dataSource() const { return dataSource_; }
    /// The last page that arrived (-1 before any).
    int pageIndex() const { return pages_.pageIndex(); }
    bool isRewardHidden() const { return isRewardHidden_; }
    bool statusBarHidden() const { return statusBarHidden_; }
    double lastContentOffset() const { return lastContentOffset_; }
    const std::shared_ptr<MnpMenuPopover>& menuPopover() const { return menuPopover_; }
    const PickerPageTouchBlock& pickerTouchBlock() const { return pickerTouchBlock_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    bool prefersStatusBarHidden() const override { return statusBarHidden_; }
    ui::StatusBarAnimation preferredStatusBarUpdateAnimation() const override { return ui::StatusBarAnimation::Fade; }

    // The pages.
    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    /// `getUserFeedsList:`: true reloads from page 0, false asks the page after the last that came.
    void getUserFeedsList(bool reload);
    /// A feed was created somewhere: a refresh.
    void newFeedCreated();

    // The row buttons (UserFeedListViewControllerRows.cpp); the argument is the tapped button.
    void commentButtonAction(ui::Button& button);
    void rewardButtonAction(ui::Button& button);
    void loveButtonAction(ui::Button& button);

    // Publishing (UserFeedListViewControllerPublish.cpp).
    /// Opens the menu, or closes it while it is open.
    void showMenuPopOver();
    void selectMenuItem(long index);
    /// The photo picker in create-feed mode: one photo, finishing into the photo-feed screen.
    void intoPhoto();
    /// Asks for the upload token once at load, so that a refusal can be told while the screen shows.
    void fetchQiNiuToken();
    void assetPickerControllerDidCancel(SLAssetPickerController& picker) override;
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
    void imagePickerWillShowPage(ui::ImagePickerController& picker, bool animated) override;
    void imagePickerDidShowPage(ui::ImagePickerController& picker, bool animated) override;

    // The table.
    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    /// A tap on the status bar: a refresh.
    bool scrollViewShouldScrollToTop(ui::ScrollView& scrollView) override;

private:
    UserFeedListViewController(bool isFromAboutMe, std::shared_ptr<UserDetail> userDetail);
    void setUpTitle();
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    std::shared_ptr<FeedsListViewModel> feedAt(long section) const;

    // Rows.
    /// The section of the row holding `button`; none when the button lies in no row.
    std::optional<long> sectionOfButton(const ui::Button& button);
    void openFeed(long section, bool withKeyboard);

    // Publishing.
    void showPublishSheet();
    void intoSystemPicker(const std::string& mediaType);
    void postPickedGif(const std::string& referenceURL);
    void gifUploaded(const svc::upload::PutResult& result);
    void gifFeedAnswered(const std::shared_ptr<net::Request>& request);

    bool isFromAboutMe_ = false;
    std::shared_ptr<UserDetail> userDetail_;
    std::shared_ptr<ui::TableView> tableView_;
    std::vector<std::shared_ptr<FeedsListViewModel>> dataSource_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
    std::shared_ptr<MnpMenuPopover> menuPopover_;
    bool isRewardHidden_ = false;
    bool statusBarHidden_ = false;
    double lastContentOffset_ = 0;
    ns::ObserverToken feedCreatedObserver_;
    PickerPageTouchBlock pickerTouchBlock_;
};

} // namespace kvr
