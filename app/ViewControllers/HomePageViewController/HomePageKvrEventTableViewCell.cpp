#include "ViewControllers/HomePageViewController/HomePageKvrEventTableViewCell.h"

#include "Views/KvrEventCollectionViewCell/KvrEventCollectionViewCell.h"

#include "ui/CollectionViewFlowLayout.h"
#include "ui/Screen.h"

namespace kvr {

HomePageKvrEventTableViewCell::HomePageKvrEventTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Horizontal;
    layout->sectionInset = {kTileSpacing, kTileSpacing, kTileSpacing, kTileSpacing};
    layout->minimumLineSpacing = kTileSpacing;
    collectionView_ = std::make_shared<ui::CollectionView>(ui::Rect{}, layout);
    collectionView_->setBackgroundColor(ui::Color::white(0.973));
    collectionView_->showsHorizontalScrollIndicator = false;
    collectionView_->scrollsToTop = false;
    collectionView_->bounces = false;
    collectionView_->registerCellClass<KvrEventCollectionViewCell>(KvrEventCollectionViewCell::kReuseIdentifier);
    contentView()->addSubview(collectionView_);
}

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
    auto self = std::static_pointer_cast<HomePageKvrEventTableViewCell>(shared_from_this());
    collectionView_->setDataSource(self);
    collectionView_->setDelegate(self);
    homePageViewModel_ = std::move(model);
    collectionView_->reloadData();
    // A strip that lost events keeps no offset beyond its end.
    const double lastOffset = collectionView_->maximumContentOffset().x;
    if (collectionView_->contentOffset().x > lastOffset)
        collectionView_->setContentOffset({lastOffset, collectionView_->contentOffset().y});
}

void HomePageKvrEventTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    collectionView_->setFrame(contentView()->bounds());
}

const std::vector<std::shared_ptr<HomePageKvrEventViewModel>>& HomePageKvrEventTableViewCell::events() const
{
    static const std::vector<std::shared_ptr<HomePageKvrEventViewModel>> none;
    return homePageViewModel_ ? homePageViewModel_->homePageKvrEventViewModelList : none;
}

long HomePageKvrEventTableViewCell::numberOfItems(ui::CollectionView&, long) { return static_cast<long>(events().size()); }

std::shared_ptr<ui::CollectionViewCell> HomePageKvrEventTableViewCell::cellForItem(ui::CollectionView& view,
                                                                                   ui::IndexPath path)
{
    auto tile = std::static_pointer_cast<KvrEventCollectionViewCell>(
        view.dequeueReusableCell(KvrEventCollectionViewCell::kReuseIdentifier, path));
    const auto& event = events()[static_cast<size_t>(path.item())];
    if (event)
        tile->configWithHomePageKvrEvent(*event, events().size() > 1);
    return tile;
}

std::optional<ui::Size> HomePageKvrEventTableViewCell::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    return ui::Size{tileWidth(events().size(), ui::Screen::main().bounds().width()), kTileHeight};
}

void HomePageKvrEventTableViewCell::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    const auto& list = events();
    if (path.item() < 0 || static_cast<size_t>(path.item()) >= list.size() || !list[static_cast<size_t>(path.item())])
        return;
    if (homePageKvrEventBlock)
        homePageKvrEventBlock(*list[static_cast<size_t>(path.item())]);
}

} // namespace kvr
