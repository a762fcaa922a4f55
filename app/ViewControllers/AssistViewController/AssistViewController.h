#pragma once
// Help and customer service: the help page (for gods or users), a chat with the matching
// customer-service account, product feedback, the app's rating page, and at the bottom the service
// phone, hours and version. Ten shakes on one screen instance flip developer mode (kept in memory
// only) and start the count again.
#include "ViewControllers/AssistViewController/AssistCells.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class AssistViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr unsigned kShakesToFlip = 10;

    AssistViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void motionBegan(ui::MotionType motion) override;

    void serviceTelButtonClick();

    long numberOfRows(ui::TableView&, long) override { return 8; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    bool shouldHighlightRow(ui::TableView&, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    /// The height of the spacer that pushes the last row to the bottom: screen height - 474.
    static double spacerHeight();
    unsigned count() const { return count_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

private:
    enum Row : long { kTopSpacer, kHelpPage, kCustomerService, kMiddleSpacer, kFeedback, kRating, kBottomSpacer, kServicePhone };

    static std::shared_ptr<ui::TableViewCell> spacer();
    static bool isGod();
    void openCustomerServiceChat();

    unsigned count_ = 0;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TableViewCell> blankCell_;
    std::shared_ptr<ui::TableViewCell> blankCell2_;
    std::shared_ptr<ui::TableViewCell> blankCell3_;
};

} // namespace kvr
