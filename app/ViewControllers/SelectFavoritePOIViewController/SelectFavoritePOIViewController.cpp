/*
 * Shows a list of places in a panel at the bottom of the screen and reports the chosen one. The
 * views are made on first use by their getters, put together in viewDidLoad and sized in
 * viewDidLayoutSubviews from panelHeight. The ways out all run through cancelButtonAction, which
 * calls the block given to the constructor; a chosen row calls selectPOIBlock before that.
 */
#include "ViewControllers/SelectFavoritePOIViewController/SelectFavoritePOIViewController.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/SelectFavoritePOIViewController/SelectFavoritePOICell.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kListToCancelGap = 10;

} // namespace

SelectFavoritePOIViewController::SelectFavoritePOIViewController(std::vector<Place> dataSource, std::function<void()> cancelBlock)
    : dataSource_(std::move(dataSource)), selectCancelBlock_(std::move(cancelBlock))
{
}

void SelectFavoritePOIViewController::presentOver(ui::ViewController& opener, std::vector<Place> places,
                                                  std::function<void(const Place&)> choose)
{
    // The block holds the opener weakly, so an open sheet does not keep it alive; if the opener
    // has gone by the time the sheet asks to close, nothing is dismissed.
    auto sheet = std::make_shared<SelectFavoritePOIViewController>(std::move(places), [weakOpener = opener.weak_from_this()] {
        if (const auto openerNow = weakOpener.lock())
            popup::dismissPopupViewControllerAnimated(*openerNow, true, nullptr);
    });
    sheet->setSelectPOIBlock(std::move(choose));
    popup::presentPopupViewController(opener, sheet, true, nullptr);
}

const std::shared_ptr<ui::View>& SelectFavoritePOIViewController::topView()
{
    if (!topView_) {
        topView_ = std::make_shared<ui::View>();
        topView_->setBackgroundColor(ui::Color::clearColor());
    }
    return topView_;
}

const std::shared_ptr<ui::View>& SelectFavoritePOIViewController::bottomView()
{
    if (!bottomView_) {
        bottomView_ = std::make_shared<ui::View>();
        bottomView_->setBackgroundColor(ui::Color::white(0.973));
    }
    return bottomView_;
}

const std::shared_ptr<ui::TableView>& SelectFavoritePOIViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>();
        // shared_from_this needs the controller to be owned by a shared_ptr already, so this
        // getter must not be called from the constructor. The table is given a weak pointer
        // because the controller owns the table, and a strong one back would be a cycle.
        std::weak_ptr<SelectFavoritePOIViewController> self =
            std::static_pointer_cast<SelectFavoritePOIViewController>(shared_from_this());
        tableView_->setDataSource(self);
        tableView_->setDelegate(self);
        tableView_->setBackgroundColor(ui::Color::whiteColor());
        tableView_->showsVerticalScrollIndicator = false;
        tableView_->separatorColor = ui::Color::white(0.898);
        tableView_->separatorInset = ui::EdgeInsets{};
    }
    return tableView_;
}

const ui::ButtonPtr& SelectFavoritePOIViewController::cancelButton()
{
    if (!cancelButton_) {
        cancelButton_ = std::make_shared<ui::Button>();
        cancelButton_->setBackgroundColor(ui::Color::whiteColor());
        cancelButton_->setTitle(localizedString("Cancel"));
        cancelButton_->setTitleColor(ui::Color::blackColor());
        cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { cancelButtonAction(); });
    }
    return cancelButton_;
}

double SelectFavoritePOIViewController::panelHeight() const
{
    const double half = ui::Screen::main().bounds().height() / 2;
    // On a screen 667 high, 3 places want 3 x 50 + 50 + 10 = 210 and get it; 6 want 360 and are
    // cut to 333.5, so the list has to scroll.
    const double wanted = static_cast<double>(dataSource_.size()) * kRowHeight + kCancelHeight + kListToCancelGap;
    return wanted >= half ? half : wanted;
}

// Load.

void SelectFavoritePOIViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clearColor());
    // The tap is attached to the clear area above the panel and not to the whole view, so that
    // touches on the list or the gap do not close the sheet.
    topView()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        backgroundViewTapAction();
    }));
    view()->addSubview(bottomView());
    view()->addSubview(topView());
    bottomView()->addSubview(cancelButton());
    bottomView()->addSubview(tableView());
}

void SelectFavoritePOIViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double panel = panelHeight();
    // With 3 places on a view 667 high the panel starts at 457. Inside it the list takes 0 to 150,
    // the gap 150 to 160 shows the panel's grey, and "Cancel" takes 160 to 210. The clear view
    // fills the 457 above, so the two never overlap.
    bottomView()->setFrame({{0, bounds.height() - panel}, {bounds.width(), panel}});
    topView()->setFrame({{0, 0}, {bounds.width(), bounds.height() - panel}});
    cancelButton()->setFrame({{0, panel - kCancelHeight}, {bounds.width(), kCancelHeight}});
    tableView()->setFrame({{0, 0}, {bounds.width(), std::max(0.0, panel - kCancelHeight - kListToCancelGap)}});
}

// The list.

long SelectFavoritePOIViewController::numberOfRows(ui::TableView&, long) { return static_cast<long>(dataSource_.size()); }

std::shared_ptr<ui::TableViewCell> SelectFavoritePOIViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    auto cell = std::make_shared<SelectFavoritePOICell>();
    // A null place leaves the row without texts, and a missing name or address becomes an empty
    // string.
    if (const auto& place = dataSource_[static_cast<std::size_t>(path.row)])
        cell->configWithName(place->vurnShopNameText.value_or(""), place->vurnShopAddressText.value_or(""));
    return cell;
}

void SelectFavoritePOIViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // The row is checked before it is used as an index; a row outside the list is deselected, but
    // chooses nothing and leaves the sheet open.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    // The place is handed over before the request to close, so the receiver has it by the time the
    // opener starts dismissing the sheet.
    if (selectPOIBlock)
        selectPOIBlock(dataSource_[static_cast<std::size_t>(path.row)]);
    cancelButtonAction();
}

// Closing.

void SelectFavoritePOIViewController::cancelButtonAction()
{
    if (selectCancelBlock_)
        selectCancelBlock_();
}

void SelectFavoritePOIViewController::backgroundViewTapAction() { cancelButtonAction(); }

} // namespace kvr
