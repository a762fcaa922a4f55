#pragma once
// The god's hub, pushed from the Me tab: the god's aptitudes ("GetCertList", then the own aptitude
// list), the received orders (with a red dot while "notify_youshen_peiwan" counts unseen order
// notices), the category preferences and the message settings, plus the underlined "GodAssist"
// link to the service's help page for gods. On the first appearance after installation (whichever
// account) a guide over the key window leaves the message-settings row clear; a tap removes it.
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>

namespace net {
class Request;
}

namespace kvr {

class IAmGodViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    /// Set, once per installation, when the guide has been shown.
    static constexpr char kGuideShownKey[] = "FirstLoadMyselfMessageSettingPreferencesKey_3.1.1";
    static constexpr long kRedPointTag = 4100003;
    static constexpr char kGodHelpPath[] = "/mobile/help/god";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    /// Shows the red dot on the order row while the god has unseen order notices.
    void updateNotifyViews();
    void godHelpButtonClick();
    void guideImageViewTapAction();

    long numberOfSections(ui::TableView&) override { return 3; }
    long numberOfRows(ui::TableView&, long section) override { return section == 0 ? 2 : 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 44; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TableViewCell>& godAptitudeCell() const { return godAptitudeCell_; }
    const std::shared_ptr<ui::TableViewCell>& orderHistoryCell() const { return orderHistoryCell_; }
    const std::shared_ptr<ui::TableViewCell>& preferenceSettingCell() const { return preferenceSettingCell_; }
    const std::shared_ptr<ui::TableViewCell>& messageSettingCell() const { return messageSettingCell_; }
    const std::shared_ptr<ui::Label>& dashenRedPointView() const { return dashenRedPointView_; }
    const std::shared_ptr<ui::Button>& godHelpButton() const { return godHelpButton_; }
    const ui::ImageViewPtr& guideImageView() const { return guideImageView_; }

private:
    static std::shared_ptr<ui::TableViewCell> hubRow(const char* titleKey, const char* imageName);
    void buildGuide();
    void showGuideOnce();
    void fetchAptitudeList();
    void aptitudeListAnswered(const std::shared_ptr<net::Request>& request);
    void aptitudeListFailed(const std::shared_ptr<net::Request>& request);
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TableViewCell> godAptitudeCell_;
    std::shared_ptr<ui::TableViewCell> orderHistoryCell_;
    std::shared_ptr<ui::TableViewCell> preferenceSettingCell_;
    std::shared_ptr<ui::TableViewCell> messageSettingCell_;
    std::shared_ptr<ui::Label> dashenRedPointView_;
    std::shared_ptr<ui::Button> godHelpButton_;
    ui::ImageViewPtr guideImageView_;
};

} // namespace kvr
