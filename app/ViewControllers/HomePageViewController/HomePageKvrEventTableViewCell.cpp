/*
 * Shows the home page's events as a horizontal strip of tiles. A fill stores the view model and
 * reloads the strip; `items` and the tile size both read that stored model, so the number of tiles
 * and their width follow the same list.
 */
#include "ViewControllers/HomePageViewController/HomePageKvrEventTableViewCell.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

std::shared_ptr<ui::CollectionViewFlowLayout> homePageEventsLayout()
{
    constexpr double spacing = HomePageKvrEventTableViewCell::kTileSpacing;
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Horizontal;
    // With the inset above and below, a tile 90 high needs 110 points.
    layout->sectionInset = {spacing, spacing, spacing, spacing};
    layout->minimumLineSpacing = spacing;
    return layout;
}

} // namespace

HomePageKvrEventTableViewCell::HomePageKvrEventTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : EventTileStripCell(style, std::move(reuseIdentifier), homePageEventsLayout(), ui::Color::white(0.973))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
}

// On a 320-point screen the widths are 299, 144 and 93.3. Three tiles with two gaps and both
// insets come to exactly 320; one or two stay 1 or 2 points below it.
double HomePageKvrEventTableViewCell::tileWidth(size_t count, double width)
{
    if (count <= 1)
        return width - 21;
    if (count == 2)
        return (width - 30) / 2 - 1;
    return (width - 40) / 3;
}

void HomePageKvrEventTableViewCell::configWithHomePageViewModel(std::shared_ptr<HomePageViewModel> model)
{
    feedStrip();
    // Stored before the reload, because `items` reads it.
    homePageViewModel_ = std::move(model);
    collectionView_->reloadData();
    // A strip that lost events keeps no offset beyond its end.
    const double lastOffset = collectionView_->maximumContentOffset().x;
    if (collectionView_->contentOffset().x > lastOffset)
        collectionView_->setContentOffset({lastOffset, collectionView_->contentOffset().y});
}

const std::vector<std::shared_ptr<HomePageKvrEventViewModel>>& HomePageKvrEventTableViewCell::items() const
{
    // Static, so that the returned reference stays valid when there is no model.
    static const std::vector<std::shared_ptr<HomePageKvrEventViewModel>> none;
    return homePageViewModel_ ? homePageViewModel_->homePageKvrEventViewModelList : none;
}

std::optional<ui::Size> HomePageKvrEventTableViewCell::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    return ui::Size{tileWidth(items().size(), ui::Screen::main().bounds().width()), kTileHeight};
}

void HomePageKvrEventTableViewCell::itemSelected(const HomePageKvrEventViewModel& event)
{
    if (homePageKvrEventBlock)
        homePageKvrEventBlock(event);
}

} // namespace kvr
