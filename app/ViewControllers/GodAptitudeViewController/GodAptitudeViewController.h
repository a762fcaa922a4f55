#pragma once
// A god's aptitudes as swipeable pages under a tab strip: one page per approved category of the
// profile's "cat_list" ("status" "1"), opened first at the view model's category when there is such
// a page. The strip shows only when the list holds more than one category; the current tab reads
// bold 16 pt in the theme blue, the others bold 13 pt in grey, restyled step by step as the pages
// scroll. The button at the bottom reads "Play Together" on a free category, else "Order TA", and
// opens the direct order to the god (a visitor gets the login screen); the god's own aptitudes have
// no button.
#include "Models/UserDetailViewModel.h"
#include "Vender/ZpPagerTabStrip/ZpButtonBarPagerTabStripViewController.h"

#include "ui/Button.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kvr {

class GodAptitudeViewController : public ZpButtonBarPagerTabStripViewController {
public:
    static constexpr double kCurrentTabFontSize = 16;
    static constexpr double kOrderButtonHeight = 44;
    static constexpr long kMostTabsInView = 7;

    /// `initWithUserDetail:`
    explicit GodAptitudeViewController(std::shared_ptr<UserDetailViewModel> userDetailViewModel);

    /// Each tab's width on a screen `screenWidth` wide: the width shared by the god's category icons
    /// (at most seven) less a point; without icons, by the pages (at least one).
    static double aptitudeTabWidth(double screenWidth, size_t iconCount, size_t pageCount);

    const std::shared_ptr<UserDetailViewModel>& userDetailViewModel() const { return userDetailViewModel_; }
    const std::shared_ptr<UserDetail>& userDetail() const { return userDetail_; }
    size_t currentCategoryIndex() const { return currentCategoryIndex_; }
    const std::shared_ptr<ui::Button>& orderTAButton();

    std::vector<ui::ViewControllerPtr> childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController& pager) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void pagerTabStripViewController(ZpPagerTabStripViewController& pager, long fromIndex, long toIndex, double progressPercentage,
                                     bool indexWasChanged) override;
    using ZpButtonBarPagerTabStripViewController::pagerTabStripViewController;
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView&, long) override { return 1; }

    void clickOrderTAButton();

private:
    bool showsTabStrip() const;
    bool isOwnAptitude() const;
    void updateOrderTAButtonTitle();

    std::shared_ptr<UserDetailViewModel> userDetailViewModel_;
    std::shared_ptr<UserDetail> userDetail_;
    size_t currentCategoryIndex_ = 0;
    std::vector<std::shared_ptr<GodCategory>> approvedCategories_;
    std::shared_ptr<ui::Button> orderTAButton_;
};

} // namespace kvr
