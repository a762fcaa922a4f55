#pragma once
// How the user is told about new chat messages. Two groups:
//   新消息提醒   three switches kept on the device ("SP_MSG_PUSH" notices, "SP_CHAT_SOUND" sound,
//               "SP_CHAT_VIBRATION" vibration; missing counts as on). With notices off the sound and
//               vibration rows fold away and keep their values.
//   do not disturb  all day (0–24), at night (22–7) or off: the quiet hours of the IM push setting,
//               sent to the IM service at once. The chosen row carries a check mark; hours that
//               match no row mark none.
// A switch change or a choice writes the held values into the IM push setting and sends it when
// they differ from it (`saveLoad`); the result of the send is not looked at.
#include "ui/ImageView.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include "services/im/ChatTypes.h"

#include <array>
#include <memory>
#include <optional>

namespace kvr {

class MessageRemindViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    /// The do-not-disturb rows.
    enum class NoDisturbChoice { AllDay, Night, Off };

    MessageRemindViewController();

    const ui::TableViewPtr& tableView() const { return tableView_; }
    const svc::im::PushSetting& setting() const { return setting_; }
    bool noDisturbingStatus() const { return noDisturbing_; }
    int noDisturbingStart() const { return noDisturbingStart_; }
    int noDisturbingEnd() const { return noDisturbingEnd_; }
    /// The row that carries the check mark; none when the held hours match no row.
    std::optional<NoDisturbChoice> checkedChoice() const;
    const std::shared_ptr<ui::Switch>& showNewMessageSwitch() const { return switches_[0]; }
    const std::shared_ptr<ui::Switch>& soundSwitch() const { return switches_[1]; }
    const std::shared_ptr<ui::Switch>& vibrateSwitch() const { return switches_[2]; }

    void viewDidLoad() override;

    void showNewMessageChanged(ui::Control& control);
    void soundDisplayChanged(ui::Control& control);
    void vibrateDisplayChanged(ui::Control& control);
    /// The display-style switch (on: sender and text, off: a bare notice); no row shows it.
    void displayStyleChanged(ui::Control& control);
    /// Writes changed held values into the IM push setting and sends it.
    void saveLoad();
    /// The same as saveLoad, under its other name; no control calls it.
    void savePushOptions() { saveLoad(); }
    /// The leave confirmation, which no control triggers: after a change asks whether to save.
    void backBarButtonItemAction();

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long) override { return 3; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 30; }
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void switchChanged(const char* key, const ui::Control& control);
    void choose(bool status, int start, int end);
    void leave();

    svc::im::PushSetting setting_;
    int type_ = 0;
    bool noDisturbing_ = false;
    int noDisturbingStart_ = -1;
    int noDisturbingEnd_ = -1;
    bool openingStatus_ = false;
    bool isUpload_ = false;
    ui::TableViewPtr tableView_;
    std::array<std::shared_ptr<ui::Switch>, 3> switches_;
    std::shared_ptr<ui::Switch> displayStyleSwitch_;
    std::array<std::shared_ptr<ui::TableViewCell>, 6> cells_;
};

} // namespace kvr
