#pragma once
// The god's grab-order settings, "抢单设置": a switch per category the god grabs orders in (while
// working; categories with grabbing on and "status" "1", as listed when the screen opens), silent
// mode and shielding the orders of unverified users. A switch sends its change at once; the state
// sent is the opposite of the stored one, never the switch's position. "8000" stores it (categories
// in the session's list in memory; silent mode and shielding in the god profile, archived); a
// refusal shows the server's message and a failure is logged, and the switch shows the stored
// state again. While its request is open a switch takes no touches, across table reloads too.
#include "Models/GodModels.h"

#include "ui/Label.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvr {

class KVRZPRRequest;

class CompeteOrderSettingsViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr char kCellIdentifier[] = "CompeteOrderSettingsCellID";
    /// A category switch's tag is this plus its row.
    static constexpr long kCategorySwitchTag = 8888;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 50; }
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override { table.deselectRow(path, true); }

    void cometeOrderItemSwitchAction(ui::Switch& sender);
    void remindSettingSwitchAction(ui::Switch& sender);
    void sheildUnauthSwitchAction(ui::Switch& sender);

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::vector<std::shared_ptr<GodCategory>>& catListArray() const { return catListArray_; }
    const std::string& slienceStatus() const { return slienceStatus_; }
    const std::string& shieldStatus() const { return shieldStatus_; }
    const ui::LabelPtr& footerTipsLabel() const { return footerTipsLabel_; }

private:
    /// A switch's open request: the key of its row and the state it sent.
    using PendingKey = const void*;

    std::shared_ptr<ui::Switch> makeSwitch(bool stored, PendingKey key, void (CompeteOrderSettingsViewController::*action)(ui::Switch&));
    /// Sends `request` for the row of `key` with the state `sent` (`what` names it in the log);
    /// `stored` runs on "8000". Either way the row then shows the stored state again.
    void send(const std::shared_ptr<KVRZPRRequest>& request, PendingKey key, std::string sent, const std::string& what,
              std::function<void()> stored);
    const std::string& godId();
    /// A reminder switch's `state` stored: in the screen's `status`, in the god profile's `flag`
    /// (archived), and told in a HUD (the first text for off, the second for on).
    void storeReminder(std::string CompeteOrderSettingsViewController::*status, std::optional<std::string> GodInfo::*flag,
                       const std::string& state, std::pair<const char*, const char*> offAndOnTexts);

    std::shared_ptr<ui::TableView> tableView_;
    std::vector<std::shared_ptr<GodCategory>> catListArray_;
    std::string slienceStatus_;
    std::string shieldStatus_;
    ui::LabelPtr footerTipsLabel_;
    std::map<PendingKey, std::string> pending_;
};

} // namespace kvr
