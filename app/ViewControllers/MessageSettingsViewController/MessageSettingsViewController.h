#pragma once
// Whether a god receives messages from users who are not verified or have no successful order: one
// switch, on while the god profile's "is_chat" is not "1". Nothing is sent until Save
// ("SetGodChatInfo" "is_chat" "1" to accept everyone, else "0"); "8000" writes the flag into the
// god profile (in memory), shows "设置成功" and leaves. A refused save shows the god profile's
// value again. Leaving after any change of the switch asks whether to save.
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>

namespace net {
class Request;
}

namespace kvr {

class MessageSettingsViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr char kShieldTitle[] = "屏蔽未认证用户的消息";

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    long numberOfRows(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override { return shieldMessageTableViewCell_; }
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 44; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    std::shared_ptr<ui::View> viewForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override { table.deselectRow(path, true); }

    void switchValueChanged();
    void saveSettingAction();
    void backBarButtonItemAction();

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TableViewCell>& shieldMessageTableViewCell() const { return shieldMessageTableViewCell_; }
    const std::shared_ptr<ui::Switch>& systemSwitch() const { return systemSwitch_; }
    bool isChat() const { return isChat_; }
    bool shouldSaveWhenBack() const { return shouldSaveWhenBack_; }

private:
    /// The god profile's flag: "1" accepts messages from everyone.
    static bool godAcceptsEveryone();
    void showIsChat(bool isChat);
    void saveAnswered(const std::shared_ptr<net::Request>& request);
    void saveFailed(const std::shared_ptr<net::Request>& request);
    void leave();

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TableViewCell> shieldMessageTableViewCell_;
    std::shared_ptr<ui::Switch> systemSwitch_;
    bool isChat_ = false;
    bool shouldSaveWhenBack_ = false;
};

} // namespace kvr
