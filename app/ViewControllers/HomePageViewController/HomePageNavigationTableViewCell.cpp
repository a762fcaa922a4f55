/*
 * Turns the home view model's categories into a paged strip of tappable icons and reports taps
 * through two blocks. Configuring the row stores the list, sets up the page control, rebuilds the
 * item views and requests a layout; frames are set later, in layoutSubviews. An item's tag is its
 * index in list_, and that number ties view, position and tapped model together.
 * HomePageCategoryGrid turns an index into a place on the strip and a scroll offset back into a
 * page.
 */
#include "ViewControllers/HomePageViewController/HomePageNavigationTableViewCell.h"

#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kItemIconSide = 40;
constexpr double kItemNameGap = 5;
constexpr double kPageControlBottom = 5;
constexpr double kPageControlHeight = 10;
constexpr const char* kAllCategoriesIcon = "homepage_cate_all";

// Column spacing, strip width and page index all take this one width, so they agree with one
// another whatever width the row has at the moment.
double homePageScreenWidth() { return ui::Screen::main().bounds().width(); }

} // namespace

// Splits the index into page and column. On a 375-point screen the column step is (375 - 76) / 4 =
// 74.75, so item 12 is column 2 of page 1 and its centre is 38 + 149.5 + 375 = 562.5.
double HomePageCategoryGrid::centreX(size_t index) const
{
    const auto page = static_cast<double>(index / kItemsPerPage);
    const auto column = static_cast<double>(index % kItemsPerPage % kItemsPerLine);
    return kEdge + column * columnStep() + page * width;
}

long HomePageCategoryGrid::pageAt(double offsetX) const
{
    // Adding half a page before flooring switches pages at the midpoint: with width 375, offset
    // 187 gives page 0 and offset 188 gives page 1. A zero width returns page 0 instead of
    // dividing by zero.
    return width > 0 ? static_cast<long>(std::floor((offsetX + width / 2) / width)) : 0;
}

// The item.

HomePageScrollItemView::HomePageScrollItemView()
    : ui::View({{0, 0}, {kWidth, kHeight}}),
      categoryIconImageView_(std::make_shared<ui::ImageView>()),
      categoryNameLabel_(std::make_shared<ui::Label>())
{
    categoryNameLabel_->setFont(ui::Font::systemFont(12));
    categoryNameLabel_->setTextColor(ui::Color::white(0.29));
    categoryNameLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(categoryIconImageView_);
    addSubview(categoryNameLabel_);
}

void HomePageScrollItemView::configWithHomePageCategoryViewModel(const HomePageCategoryViewModel& model, double nameRoom)
{
    categoryIconImageView_->setHidden(false);
    categoryNameLabel_->setHidden(false);
    // The icon field holds either a URL or this one image name, which is loaded as a local image
    // and never sent to the web loader.
    if (model.homePageCategoryIconURL == kAllCategoriesIcon)
        categoryIconImageView_->setImage(ui::Image::named(kAllCategoriesIcon));
    else
        ui::WebImage::shared().setImage(*categoryIconImageView_, model.homePageCategoryIconURL, ui::Image::named("touxiang_moren.png"),
                                        nullptr, {.progressive = true, .fadeIn = true});
    categoryNameLabel_->setText(model.homePageCategoryNameText);
    nameRoom_ = nameRoom;
    setNeedsLayout();
}

void HomePageScrollItemView::layoutSubviews()
{
    const double centre = bounds().width() / 2;
    categoryIconImageView_->setFrame({{centre - kItemIconSide / 2, 0}, {kItemIconSide, kItemIconSide}});
    const auto fitting = categoryNameLabel_->sizeThatFits({0, 0});
    // nameRoom_ is the column step, which can exceed the item's own width. With a step of 74.75 a
    // long name may overhang a 50-point item by about 12 points on both sides, yet names in
    // neighbouring columns at most touch.
    const double width = std::min(fitting.width, nameRoom_);
    categoryNameLabel_->setFrame({{centre - width / 2, kItemIconSide + kItemNameGap}, {width, fitting.height}});
}

// The row.

HomePageNavigationTableViewCell::HomePageNavigationTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      scrollView_(std::make_shared<ui::ScrollView>()),
      scrollContentView_(std::make_shared<ui::View>()),
      pageControl_(std::make_shared<ui::PageControl>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    scrollView_->setPagingEnabled(true);
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->showsVerticalScrollIndicator = false;
    scrollView_->bounces = false;
    scrollView_->addSubview(scrollContentView_);
    contentView()->addSubview(scrollView_);
    pageControl_->currentPageIndicatorTintColor = ui::Color::rgb(0, 185, 239);
    pageControl_->pageIndicatorTintColor = *hexcolor::colorWithHexString("E5E5E5");
    pageControl_->setHidden(true);
    contentView()->addSubview(pageControl_);
}

void HomePageNavigationTableViewCell::configWithHomePageViewModel(const HomePageViewModel& model)
{
    // Set here and not in the constructor, because shared_from_this() works only once a shared_ptr
    // owns the row.
    scrollView_->setScrollDelegate(std::static_pointer_cast<HomePageNavigationTableViewCell>(shared_from_this()));
    list_ = model.homePageCategoryViewModelList;
    // Rounds up: 10 items give one page, 11 give two, and an empty list gives none.
    const auto pages = HomePageCategoryGrid::pages(list_.size());
    pageControl_->setHidden(list_.size() <= HomePageCategoryGrid::kItemsPerPage);
    pageControl_->setNumberOfPages(static_cast<long>(pages));
    // Reads list_, so the new list must already be stored.
    generateContent();
    setNeedsLayout();
}

void HomePageNavigationTableViewCell::generateContent()
{
    // Loops over a copy of the subview list, since removing an item changes the content view's own
    // list.
    for (const auto& item : std::vector(scrollContentView_->subviews()))
        item->removeFromSuperview();
    const HomePageCategoryGrid grid{homePageScreenWidth()};
    for (size_t index = 0; index < list_.size(); ++index) {
        auto item = std::make_shared<HomePageScrollItemView>();
        // layoutSubviews places the item by this tag and itemTapAction looks up its model by it,
        // so it must stay the index in list_.
        item->setTag(static_cast<long>(index));
        item->configWithHomePageCategoryViewModel(*list_[index], grid.columnStep());
        // The row owns the content view, which holds the items and their recognizers. A strong
        // pointer in the tap closure would close that ring and keep the row alive for good.
        std::weak_ptr<ui::View> weakRow = weak_from_this();
        item->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakRow](ui::GestureRecognizer& tap) {
            const auto row = weakRow.lock();
            if (row && tap.view())
                static_cast<HomePageNavigationTableViewCell&>(*row).itemTapAction(tap.view()->tag());
        }));
        scrollContentView_->addSubview(item);
    }
}

void HomePageNavigationTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const HomePageCategoryGrid grid{homePageScreenWidth()};
    scrollView_->setFrame(bounds);
    const double stripWidth = static_cast<double>(HomePageCategoryGrid::pages(list_.size())) * grid.width;
    scrollContentView_->setFrame({{0, 0}, {stripWidth, bounds.height()}});
    // The content is as wide as its whole pages, so a last page with a single item still scrolls
    // as a full page.
    scrollView_->setContentSize({stripWidth, bounds.height()});
    // A strip that lost pages keeps no offset beyond its end.
    const double lastOffset = std::max(0.0, stripWidth - bounds.width());
    if (scrollView_->contentOffset().x > lastOffset)
        scrollView_->setContentOffset({lastOffset, 0});
    for (const auto& item : scrollContentView_->subviews()) {
        const auto index = static_cast<size_t>(item->tag());
        // Upper items hang from the top edge and lower ones stand on the bottom edge, so a change
        // of row height widens or narrows the gap between the lines. In a row 180 points high,
        // item 7 gets top 180 - 18 - 58 = 104.
        const double top = HomePageCategoryGrid::inLowerLine(index)
                               ? bounds.height() - HomePageCategoryGrid::kLineInset - HomePageScrollItemView::kHeight
                               : HomePageCategoryGrid::kLineInset;
        item->setFrame({{grid.centreX(index) - HomePageScrollItemView::kWidth / 2, top},
                        {HomePageScrollItemView::kWidth, HomePageScrollItemView::kHeight}});
    }
    // The control's width follows the page count, 45 points for three pages, which keeps the dots
    // centred.
    const double dotsWidth = static_cast<double>(pageControl_->numberOfPages()) * HomePageCategoryGrid::kPageDotWidth;
    pageControl_->setFrame({{(bounds.width() - dotsWidth) / 2,
                             bounds.height() - kPageControlBottom - kPageControlHeight},
                            {dotsWidth, kPageControlHeight}});
}

void HomePageNavigationTableViewCell::itemTapAction(long tag)
{
    // The sign is tested before the cast, because a negative tag would become a huge unsigned
    // index. The upper bound covers a tag that no longer fits the current list.
    if (tag < 0 || static_cast<size_t>(tag) >= list_.size())
        return;
    const auto& item = *list_[static_cast<size_t>(tag)];
    const auto& block = item.catID == "all" ? homePageNavigationCollectionViewAllBlock
                                            : homePageNavigationCollectionViewDidSelectBlock;
    // Calling an empty std::function throws, so a tap with no block set does nothing.
    if (block)
        block(item);
}

void HomePageNavigationTableViewCell::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    pageControl_->setCurrentPage(HomePageCategoryGrid{homePageScreenWidth()}.pageAt(scrollView.contentOffset().x));
}

} // namespace kvr
