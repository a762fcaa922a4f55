#pragma once
// The seat reservation home: three store lists in a pager (the stores used often, the stores near
// the device on a map, the stores of an area), a records button and a search button in the
// navigation bar. Pages change only by their tabs. The nearby tab needs a GPS city, else the
// location alert shows and nothing moves; a tap on the area tab while its page is shown shows or
// hides its area panel.
#include "Vender/ZpPagerTabStrip/ZpButtonBarPagerTabStripViewController.h"

#include "ui/AlertView.h"

#include <memory>
#include <vector>

namespace kvr {

class ForthwithPlaceholderZpBViewController : public ZpButtonBarPagerTabStripViewController, public ui::AlertViewDelegate {
public:
    enum Page : long { OftenStorePage = 0, NearbyStoresPage = 1, AreaSelectionPage = 2 };
    static constexpr long kLocationAlertTag = 600;
    static constexpr double kPageScrollSeconds = 0.3;

    std::vector<ui::ViewControllerPtr> childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController&) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView&, long) override { return 1; }
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, long) override { return ui::EdgeInsets{}; }
    void didSelectItem(ui::CollectionView& collection, ui::IndexPath path) override;

    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

    /// The records button: the user's reservations.
    void recordButtonAction();
    /// The search button: stores of the GPS city by name.
    void searchForShop();

private:
    void push(const ui::ViewControllerPtr& screen);

    std::vector<ui::ViewControllerPtr> pages_;
};

} // namespace kvr
