#pragma once
// Reporting someone else's feed: the author's name, the feed's picture, eight fixed reasons of
// which exactly one is chosen (the first at load), an optional description, and "ComplainDongTai"
// with the reason, the description and the storage key of the feed's picture. An accepted report
// shows "提交成功" and pops the screen once it has gone; a refused one shows the server's message
// and keeps everything for another try. The screen stores nothing.
#include "Models/FeedsListViewModel.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ReportFeedViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr std::array<const char*, 8> kReasonTagArray{"垃圾营销", "不实信息", "有害信息", "违法信息",
                                                                "淫秽信息", "被人身攻击", "抄袭我的内容", "违规有奖活动"};
    static constexpr double kRowHeight = 40;
    static constexpr double kSubmitHeight = 40;
    static constexpr const char* kReasonCellId = "cell";

    /// `initWithFeedsListViewModel:`
    explicit ReportFeedViewController(std::shared_ptr<FeedsListViewModel> feedsListViewModel);

    /// The storage key of a picture address: what follows the settings' image host prefix, else the
    /// path after the host, up to the query and without a leading "/" (an address without a host
    /// gives its path); nothing for an address without one.
    static std::optional<std::string> storageKey(const std::string& pictureURL);

    const std::shared_ptr<FeedsListViewModel>& feedsListViewModel() const { return feedsListViewModel_; }
    std::size_t selectedIndex() const { return selectedIndex_; }
    /// The pictures the report sends: the feed picture's key, or none without a picture.
    const std::vector<std::string>& imageArray() const { return imageArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::View>& tableViewHeadView() const { return tableViewHeadView_; }
    const ui::LabelPtr& reportUserStaticLabel() const { return reportUserStaticLabel_; }
    const std::shared_ptr<ui::ImageView>& reportFeedImageView() const { return reportFeedImageView_; }
    const std::shared_ptr<ui::View>& addContentView() const { return addContentView_; }
    const std::shared_ptr<ui::TextView>& addContentTextView() const { return addContentTextView_; }
    const ui::ButtonPtr& submitButton() const { return submitButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void submitButtonAction();

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(kReasonTagArray.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 20.0; }
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 10.0; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewWillBeginDragging(ui::ScrollView&) override;

private:
    void buildHeader();
    void buildFooter();
    void reportAnswered(const std::shared_ptr<net::Request>& request);

    std::shared_ptr<FeedsListViewModel> feedsListViewModel_;
    std::size_t selectedIndex_ = 0;
    std::vector<std::string> imageArray_;
    double keyboardHeight_ = 0;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> tableViewHeadView_;
    ui::LabelPtr reportUserStaticLabel_;
    std::shared_ptr<ui::ImageView> reportFeedImageView_;
    std::shared_ptr<ui::View> addContentView_;
    std::shared_ptr<ui::TextView> addContentTextView_;
    ui::ButtonPtr submitButton_;
};

} // namespace kvr
