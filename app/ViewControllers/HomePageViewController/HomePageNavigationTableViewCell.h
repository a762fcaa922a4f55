#pragma once
// The first row of the home tab: the displayed city's categories as tappable items (an icon over the
// name), ten to a page in two rows of five, on a horizontally paged strip with a page control from
// the eleventh item on. The home screen keeps one such row and hands it the home view model each
// time the table asks for it; every configuration rebuilds the items.
#include "Models/HomePageViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/ScrollView.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

/// One category item (50 × 58 points): a 40-point icon and the name 5 points under it.
class HomePageScrollItemView : public ui::View {
public:
    static constexpr double kWidth = 50;
    static constexpr double kHeight = 58;

    HomePageScrollItemView();
    /// Fills the item; the name is cut with its tail truncated when wider than `nameRoom`.
    void configWithHomePageCategoryViewModel(const HomePageCategoryViewModel& model, double nameRoom);
    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& categoryIconImageView() const { return categoryIconImageView_; }
    const ui::LabelPtr& categoryNameLabel() const { return categoryNameLabel_; }

private:
    std::shared_ptr<ui::ImageView> categoryIconImageView_;
    ui::LabelPtr categoryNameLabel_;
    double nameRoom_ = kWidth;
};

/// Where the pager row puts its items, for a screen `width` points wide.
struct HomePageCategoryGrid {
    static constexpr size_t kItemsPerPage = 10;
    static constexpr size_t kItemsPerLine = 5;
    static constexpr double kEdge = 38;
    static constexpr double kLineInset = 18;
    static constexpr double kPageDotWidth = 15;

    double width = 0;

    /// The distance between the centres of neighbouring columns.
    double columnStep() const { return (width - 2 * kEdge) / 4; }
    /// The horizontal centre of item `index` on the strip.
    double centreX(size_t index) const;
    /// Whether item `index` lies in the lower line of its page.
    static bool inLowerLine(size_t index) { return index % kItemsPerPage >= kItemsPerLine; }
    static size_t pages(size_t items) { return (items + kItemsPerPage - 1) / kItemsPerPage; }
    /// The page whose middle is nearest to the strip's horizontal offset.
    long pageAt(double offsetX) const;
};

class HomePageNavigationTableViewCell : public ui::TableViewCell, public ui::ScrollViewDelegate {
public:
    using CategoryBlock = std::function<void(const HomePageCategoryViewModel&)>;

    HomePageNavigationTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configWithHomePageViewModel(const HomePageViewModel& model);
    /// The tap on the item of `tag`: the all-categories block for the "all" item, else the select block.
    void itemTapAction(long tag);
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void layoutSubviews() override;

    CategoryBlock homePageNavigationCollectionViewAllBlock;
    CategoryBlock homePageNavigationCollectionViewDidSelectBlock;

    const std::vector<std::shared_ptr<HomePageCategoryViewModel>>& homePageCategoryViewModelList() const { return list_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::View>& scrollContentView() const { return scrollContentView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }

private:
    void generateContent();

    std::vector<std::shared_ptr<HomePageCategoryViewModel>> list_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::View> scrollContentView_;
    std::shared_ptr<ui::PageControl> pageControl_;
};

} // namespace kvr
