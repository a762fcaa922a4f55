#pragma once
// The second row of the home tab: the city's events as picture tiles (90 points high) on a
// horizontal strip; a tap hands the event to the home screen. One tile takes the row's width, two
// share it, from three on three fill the screen and the rest are reached by scrolling.
#include "Models/HomePageViewModel.h"

#include "ui/CollectionView.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace kvr {

class HomePageKvrEventTableViewCell : public ui::TableViewCell,
                                      public ui::CollectionViewDataSource,
                                      public ui::CollectionViewDelegate {
public:
    static constexpr double kTileHeight = 90;
    static constexpr double kTileSpacing = 10;

    HomePageKvrEventTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// The width of each of `count` tiles on a screen `width` points wide.
    static double tileWidth(size_t count, double width);

    void configWithHomePageViewModel(std::shared_ptr<HomePageViewModel> model);
    void layoutSubviews() override;

    std::function<void(const HomePageKvrEventViewModel&)> homePageKvrEventBlock;

    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

    long numberOfItems(ui::CollectionView&, long section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, ui::IndexPath path) override;
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override;

private:
    const std::vector<std::shared_ptr<HomePageKvrEventViewModel>>& events() const;

    std::shared_ptr<HomePageViewModel> homePageViewModel_;
    std::shared_ptr<ui::CollectionView> collectionView_;
};

} // namespace kvr
