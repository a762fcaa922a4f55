#pragma once
// The seat screen of one store: the store (opens its map), its phone (the call offer), the time
// ("Now") and the store's seat areas with the price of the hour; the confirm button at the bottom.
//
// The areas are asked once when the view loads ("GetShopSeat", no spinner). The chosen area is the
// first one with a machine available until the user taps another. Confirming checks, in order, the
// member card, a cash balance of at least 30 and the choice, then asks "确认占座"; "确定" sends
// "ReserveSeat" under a spinner and, on success, opens the new reservation's detail after
// "占座成功". Replies and the pushes they lead to hold the screen weakly.
#include "Models/ShopSeatViewModel.h"
#include "Models/VURNShopViewModel.h"

#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

struct KvrResult;

class OccupySeatViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::AlertViewDelegate {
public:
    static constexpr long kConfirmAlertTag = 1000;

    explicit OccupySeatViewController(std::shared_ptr<const VURNShopViewModel> vURNShopViewModel);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    /// The confirm button: the card, balance and choice checks, then the confirmation alert.
    void placeholdButtonAction();
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

    long numberOfRows(ui::TableView&, long) override { return 4; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::shared_ptr<const VURNShopViewModel>& vURNShopViewModel() const { return vURNShopViewModel_; }
    const std::vector<std::shared_ptr<ShopSeatViewModel>>& dataSource() const { return dataSource_; }
    const std::optional<std::string>& currentId() const { return currentId_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& occupySeatButton() const { return occupySeatButton_; }
    const ui::LabelPtr& footLabel() const { return footLabel_; }

private:
    void getShopSeat();
    void shopSeatArrived(const KvrResult& reply);
    void reserveSeat();
    void reserveArrived(const KvrResult& reply);
    void reserveFailed();
    void buildFooter();
    std::shared_ptr<ui::TableViewCell> storeCell();
    std::shared_ptr<ui::TableViewCell> valueCell(std::shared_ptr<ui::TableViewCell>& cell, const std::string& key);

    std::shared_ptr<const VURNShopViewModel> vURNShopViewModel_;
    std::vector<std::shared_ptr<ShopSeatViewModel>> dataSource_;
    std::optional<std::string> currentId_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> occupySeatButton_;
    std::shared_ptr<ui::View> footView_;
    ui::LabelPtr footLabel_;
    std::shared_ptr<ui::TableViewCell> shopCell_;
    std::shared_ptr<ui::TableViewCell> contactShopCell_;
    std::shared_ptr<ui::TableViewCell> timeCell_;
};

} // namespace kvr
