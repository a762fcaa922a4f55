#pragma once
// The gods of one category in a pager of lists: the smart list first, one ranking list per
// sub-category, the newcomers last. Opened from the home tab's categories, from the all-categories
// screen (a whole category or one sub-category) and from a coupon limited to a sub-category. The
// gender filter in the navigation bar goes to every list; the tab last shown is remembered per
// signed-in user and category.
#include "Models/CategoryModels.h"
#include "Models/HomePageCategory.h"
#include "Vender/ZpPagerTabStrip/ZpButtonBarPagerTabStripViewController.h"
#include "Views/KvrGradientView/KvrGradientView.h"

#include "ui/ActionSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class CategoryGodListViewController;

/// One tab of the pager: the list's title, type (0, 1, 2) and category ids.
struct GodZpTab {
    std::string title;
    int godListType = 0;
    std::string parentCategoryID;
    std::string subCategoryID;

    friend bool operator==(const GodZpTab&, const GodZpTab&) = default;
};

/// The look of the two tab labels of a move at progress `p` (0 to 1): the current tab bold at
/// `currentSize` points in the theme blue, the others 3 points smaller in grey, in between by `p`.
struct GodZpTabLabelStyle {
    static constexpr double kGodZpCurrentTabSize = 15;

    double fontSize = 0;
    ui::Color color;

    /// The tab being left.
    static GodZpTabLabelStyle leaving(double p, double currentSize = kGodZpCurrentTabSize);
    /// The tab being reached.
    static GodZpTabLabelStyle reaching(double p, double currentSize = kGodZpCurrentTabSize);
    /// The strip's progressive restyling by these looks.
    static ZpButtonBarPagerTabStripViewController::ProgressiveChangeBlock progressiveBlock(double currentSize);
};

class GodZpViewController : public ZpButtonBarPagerTabStripViewController {
public:
    enum GodFilterType { All = 0, MenOnly = 1, WomenOnly = 2 };

    /// `initWithHomePageCategory:`: the sub-categories come from the cached city categories.
    explicit GodZpViewController(std::shared_ptr<HomePageCategory> homePageCategory);
    /// `initWithCityCategory:`
    explicit GodZpViewController(std::shared_ptr<CityCategory> cityCategory);
    /// `initWithSubCityCategory:`
    explicit GodZpViewController(std::shared_ptr<SubCityCategory> subCityCategory);

    const std::shared_ptr<HomePageCategory>& homePageCategory() const { return homePageCategory_; }
    const std::shared_ptr<CityCategory>& cityCategory() const { return cityCategory_; }
    const std::shared_ptr<SubCityCategory>& subCityCategory() const { return subCityCategory_; }
    const std::vector<std::shared_ptr<SubCityCategory>>& subCityCategoryList() const { return subCityCategoryList_; }
    /// The tabs in order.
    std::vector<GodZpTab> tabs() const;
    /// The key under which the last tab is remembered.
    std::string categoryKey() const;
    int godFilterType() const { return godFilterType_; }
    const std::shared_ptr<KvrGradientView>& rightShadowLayerView();

    std::vector<ui::ViewControllerPtr> childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController& pager) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;

    /// The filter button: the gender sheet.
    void filterBarButtonAction();
    /// The sheet's choice among "全部", "只看 女", "只看 男" (0, 1, 2).
    void actionSheetClickedButtonIndex(long index);
    void changeChildViewControllersGodFilterType();
    void readInfoFromRLM();
    void saveInfoToRLM() const;

    /// The sheet on screen, while it shows.
    const std::shared_ptr<ui::ActionSheet>& filterSheet() const { return filterSheet_; }

private:
    void setupView();
    void showFilterImage(bool filtered);

    std::shared_ptr<HomePageCategory> homePageCategory_;
    std::shared_ptr<CityCategory> cityCategory_;
    std::shared_ptr<SubCityCategory> subCityCategory_;
    std::vector<std::shared_ptr<SubCityCategory>> subCityCategoryList_;
    int godFilterType_ = All;
    std::shared_ptr<KvrGradientView> rightShadowLayerView_;
    std::shared_ptr<ui::ActionSheet> filterSheet_;
};

} // namespace kvr
