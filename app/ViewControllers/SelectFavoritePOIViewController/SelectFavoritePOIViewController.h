#pragma once
// The sheet of the user's favourite places for an order: a panel at the bottom listing them, with
// "Cancel" under the list. A row hands its place to `selectPOIBlock` and then asks to close; "Cancel"
// and a tap above the panel only ask to close. The sheet never closes itself: its opener does, in
// the cancel block.
#include "Models/KVRMapPOIViewModel.h"

#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class SelectFavoritePOIViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Place = std::shared_ptr<KVRMapPOIViewModel>;
    static constexpr double kRowHeight = 50;
    static constexpr double kCancelHeight = 50;

    SelectFavoritePOIViewController(std::vector<Place> dataSource, std::function<void()> cancelBlock);
    /// Opens the sheet of `places` as a popup over `opener`; a chosen place goes to `choose`, and a
    /// choice, "Cancel" or a tap above the panel closes the popup.
    static void presentOver(ui::ViewController& opener, std::vector<Place> places, std::function<void(const Place&)> choose);

    const std::vector<Place>& dataSource() const { return dataSource_; }
    std::function<void(const Place&)> selectPOIBlock;
    void setSelectPOIBlock(std::function<void(const Place&)> block) { selectPOIBlock = std::move(block); }

    const std::shared_ptr<ui::View>& topView();
    const std::shared_ptr<ui::View>& bottomView();
    const std::shared_ptr<ui::TableView>& tableView();
    const ui::ButtonPtr& cancelButton();
    /// The panel's height: rows x 50 + 60, at most half the screen.
    double panelHeight() const;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void cancelButtonAction();
    void backgroundViewTapAction();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    std::vector<Place> dataSource_;
    std::function<void()> selectCancelBlock_;
    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::TableView> tableView_;
    ui::ButtonPtr cancelButton_;
};

} // namespace kvr
