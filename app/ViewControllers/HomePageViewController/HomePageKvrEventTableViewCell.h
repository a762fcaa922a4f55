#pragma once
// The second row of the home tab: the city's events as picture tiles (90 points high) on a
// horizontal strip; a tap hands the event to the home screen. One tile takes the row's width, two
// share it, from three on three fill the screen and the rest are reached by scrolling.
#include "Models/HomePageViewModel.h"
#include "Views/KvrEventCollectionViewCell/EventTileStripCell.h"

#include <functional>
#include <memory>

namespace kvr {

class HomePageKvrEventTableViewCell : public EventTileStripCell<HomePageKvrEventViewModel> {
public:
    static constexpr double kTileHeight = 90;
    static constexpr double kTileSpacing = 10;

    HomePageKvrEventTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// The width of each of `count` tiles on a screen `width` points wide.
    static double tileWidth(size_t count, double width);

    void configWithHomePageViewModel(std::shared_ptr<HomePageViewModel> model);

    std::function<void(const HomePageKvrEventViewModel&)> homePageKvrEventBlock;

    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;

private:
    const std::vector<std::shared_ptr<HomePageKvrEventViewModel>>& items() const override;
    void fillTile(KvrEventCollectionViewCell& tile, const HomePageKvrEventViewModel& event, bool named) override
    {
        tile.configWithHomePageKvrEvent(event, named);
    }
    void itemSelected(const HomePageKvrEventViewModel& event) override;

    std::shared_ptr<HomePageViewModel> homePageViewModel_;
};

} // namespace kvr
