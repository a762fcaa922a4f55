/*
 * Shows cached categories as a sectioned grid whose index paths map straight onto dataSource_: the
 * section picks a category, item 0 stands for the whole category, and item n for sub_cat_list[n -
 * 1]. readCache fills dataSource_ at load and on a pull; counts, cells, headers and taps then read
 * it by index, so a later change to it must be followed by reloadData. The cell and header classes
 * keep no model, only the views that their config methods fill.
 */
#include "ViewControllers/AllCategoryViewController/AllCategoryViewController.h"

#include "KvrNestCacheManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/GodZpViewController/GodZpViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "ui/CollectionViewFlowLayout.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kAllCategoryGridTop = 20;
constexpr double kAllCategoryItemHeight = 41;
constexpr double kAllCategoryHeaderHeight = 20;
constexpr double kAllCategoryIconSide = 20;
constexpr double kAllCategoryIconLeft = 13;
constexpr double kAllCategoryNameGap = 5;

} // namespace

// The item.

AllCategoryCollectionViewCell::AllCategoryCollectionViewCell(std::string reuseIdentifier)
    : ui::CollectionViewCell(std::move(reuseIdentifier)), titleLabel_(std::make_shared<ui::Label>())
{
    setBackgroundColor(ui::Color::whiteColor());
    contentView()->setBackgroundColor(ui::Color::whiteColor());
    titleLabel_->setFont(ui::Font::systemFont(15));
    titleLabel_->setTextColor(ui::Color::white(0.29));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(titleLabel_);
}

void AllCategoryCollectionViewCell::configWithSubCityCategory(const SubCityCategory& category)
{
    titleLabel_->setText(category.cat_name.value_or(""));
    setNeedsLayout();
}

// Sets the same label as configWithSubCityCategory, so a reused cell does not keep the text of its
// former item.
void AllCategoryCollectionViewCell::configToAllItem()
{
    titleLabel_->setText(localizedString("All"));
    setNeedsLayout();
}

void AllCategoryCollectionViewCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    titleLabel_->setFrame(contentView()->bounds());
}

// The header.

CategoryHeaderReusableView::CategoryHeaderReusableView(std::string reuseIdentifier)
    : ui::CollectionReusableView(std::move(reuseIdentifier)),
      categoryImageView_(std::make_shared<ui::ImageView>()),
      categoryNameLabel_(std::make_shared<ui::Label>())
{
    categoryNameLabel_->setFont(ui::Font::systemFont(16));
    categoryNameLabel_->setTextColor(ui::Color::white(0.29));
    addSubview(categoryImageView_);
    addSubview(categoryNameLabel_);
}

void CategoryHeaderReusableView::configWithCityCategory(const CityCategory& category)
{
    ui::WebImage::shared().setImage(*categoryImageView_, category.cat_logo.value_or(""), ui::Image::named("touxiang_moren.png"), nullptr, {.progressive = true, .fadeIn = true});
    categoryNameLabel_->setText(category.cat_name.value_or(""));
    // The label's frame follows the measured width of its text, so a reused header needs a new
    // layout even when its own size stays the same; otherwise the new name would sit in the old
    // name's width.
    setNeedsLayout();
}

void CategoryHeaderReusableView::layoutSubviews()
{
    const double middle = bounds().height() / 2;
    categoryImageView_->setFrame({kAllCategoryIconLeft, middle - kAllCategoryIconSide / 2, kAllCategoryIconSide, kAllCategoryIconSide});
    const auto fitting = categoryNameLabel_->sizeThatFits({0, 0});
    const double left = kAllCategoryIconLeft + kAllCategoryIconSide + kAllCategoryNameGap;
    // The name starts at 13 + 20 + 5 = 38 and ends at the right edge at the latest: in a header
    // 320 wide it gets at most 282. While the width is still below 38 the difference is negative,
    // and the outer max turns it into 0.
    categoryNameLabel_->setFrame({left, middle - fitting.height / 2, std::max(0.0, std::min(fitting.width, bounds().width() - left)),
                                  fitting.height});
}

// The screen.

void AllCategoryViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    const double width = ui::Screen::main().bounds().width();
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    // Four items share what the side insets (13 + 13 = 26) and the three gaps of 1 leave: at a
    // width of 320 that is (320 - 29) / 4 = 72.75. Change the insets or the spacing only together
    // with this formula, or a row may no longer hold four.
    layout->itemSize = {(width - 26 - 3) / 4, kAllCategoryItemHeight};
    layout->minimumInteritemSpacing = 1;
    layout->minimumLineSpacing = 1;
    layout->sectionInset = {8, 13, 17, 13};
    layout->headerReferenceSize = {width, kAllCategoryHeaderHeight};
    collectionView_ = std::make_shared<ui::CollectionView>(ui::Rect{}, layout);
    collectionView_->setBackgroundColor(ui::Color::white(0.973));
    auto self = std::static_pointer_cast<AllCategoryViewController>(shared_from_this());
    collectionView_->setDataSource(self);
    collectionView_->setDelegate(self);
    collectionView_->registerCellClass<AllCategoryCollectionViewCell>(kCellIdentifier);
    collectionView_->registerSupplementaryView(ui::CollectionViewDataSource::SectionHeader, kHeaderIdentifier,
                                               [](const std::string& id) { return std::make_shared<CategoryHeaderReusableView>(id); });
    view()->addSubview(collectionView_);
    collectionView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &AllCategoryViewController::tableViewHeaderRefresh));
    readCache();
}

void AllCategoryViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    collectionView_->setFrame({0, kAllCategoryGridTop, bounds.width(), std::max(0.0, bounds.height() - kAllCategoryGridTop)});
}

void AllCategoryViewController::readCache()
{
    dataSource_ = KvrNestCacheManager::defaultManager().getCityCategoryCache().cityCategoryList;
    // Null entries go here, once, because the section methods dereference their category without a
    // test. Removing them before the grid counts keeps section numbers and vector positions the
    // same.
    std::erase(dataSource_, nullptr);
}

void AllCategoryViewController::tableViewHeaderRefresh()
{
    // The grid is reloaded straight after the list is replaced, so that it does not go on with the
    // old counts. The header is ended only while it is refreshing, since this public method can
    // also be called without a pull.
    readCache();
    collectionView_->reloadData();
    if (const auto& header = collectionView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

long AllCategoryViewController::numberOfItems(ui::CollectionView&, long section)
{
    const auto& subs = dataSource_[static_cast<size_t>(section)]->sub_cat_list;
    // The extra one is the "All" item: three sub-categories give four items. A category without
    // sub-categories gives none, not even "All", so only its header is left.
    return subs.empty() ? 0 : static_cast<long>(subs.size()) + 1;
}

std::shared_ptr<ui::CollectionViewCell> AllCategoryViewController::cellForItem(ui::CollectionView& view, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<AllCategoryCollectionViewCell>(view.dequeueReusableCell(kCellIdentifier, path));
    const auto& subs = dataSource_[static_cast<size_t>(path.section)]->sub_cat_list;
    const auto item = static_cast<size_t>(path.item());
    // Item 0 is tested first because item - 1 would wrap around for an unsigned 0. A null
    // sub-category also falls back to the "All" text instead of being dereferenced.
    if (item == 0 || !subs[item - 1])
        cell->configToAllItem();
    else
        cell->configWithSubCityCategory(*subs[item - 1]);
    return cell;
}

std::shared_ptr<ui::CollectionReusableView> AllCategoryViewController::viewForSupplementaryElement(ui::CollectionView& view,
                                                                                                   const std::string& kind,
                                                                                                   ui::IndexPath path)
{
    auto header = std::static_pointer_cast<CategoryHeaderReusableView>(
        view.dequeueReusableSupplementaryView(kind, kHeaderIdentifier, path));
    if (header)
        header->configWithCityCategory(*dataSource_[static_cast<size_t>(path.section)]);
    return header;
}

void AllCategoryViewController::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    if (path.section < 0 || static_cast<size_t>(path.section) >= dataSource_.size())
        return;
    const auto& category = dataSource_[static_cast<size_t>(path.section)];
    const auto item = static_cast<size_t>(path.item());
    // An item equal to the size is still valid because item 0 is the whole category: with three
    // sub-categories 0 to 3 pass and 4 is refused. A negative item becomes a huge unsigned number
    // and is refused too.
    if (item > category->sub_cat_list.size())
        return;
    auto pager = item == 0 ? std::make_shared<GodZpViewController>(category)
                           : std::make_shared<GodZpViewController>(category->sub_cat_list[item - 1]);
    pager->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(pager, true);
}

} // namespace kvr
