/*
 * Joins several emoticon catalogs into one run of pages, with dots for the pages of the catalog in
 * view and a tab for each catalog. setConfig() builds the three subviews and loads the catalogs;
 * the tab view then holds the catalog list, and all page arithmetic reads it from there. A tab tap
 * scrolls the page view to the catalog's first page, and a page coming to rest updates dots and
 * tab in return. Taps on emoticons, the delete key and the send button go out through the
 * delegate. A new width lays out the catalogs and builds the tabs again.
 */
#include "ZazInputEmoticonContainerView.h"

#include "ui/WeakCall.h"

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

constexpr const char* kDefaultEmoticonCatalogID = "default";
constexpr double kEmoticonDeleteKeySide = 43;

/// The catalog's pages with its layout: the emoticons divided by the items of a page, rounded up.
void layOutEmoticonCatalog(ZazInputEmoticonCatalog& catalog, const ZazInputEmoticonLayout& layout)
{
    // Stored with the page count because emoticonPage() later cuts the catalog up by this same
    // layout; the two must always change together.
    catalog.layout = layout;
    const auto count = static_cast<long>(catalog.emoticons.size());
    // With 20 items a page, 45 emoticons give 64 / 20 = 3 pages and 40 give 59 / 20 = 2. An empty
    // catalog, or a layout without room for items, gets no pages.
    catalog.pagesCount = layout.itemCountInPage > 0 ? (count + layout.itemCountInPage - 1) / layout.itemCountInPage : 0;
}

} // namespace

ZazInputEmoticonContainerView::ZazInputEmoticonContainerView(ui::Rect frame) : ui::View(frame)
{
    setBackgroundColor(ui::Color::clearColor());
}

// Must be called on a view already owned by a shared_ptr, since the subviews take it as their
// delegate. It may be called again: each old subview is removed before its replacement is added.
void ZazInputEmoticonContainerView::setConfig(std::weak_ptr<ZazSessionConfig> config)
{
    config_ = std::move(config);
    const auto self = std::static_pointer_cast<ZazInputEmoticonContainerView>(shared_from_this());
    if (emoticonPageView_)
        emoticonPageView_->removeFromSuperview();
    emoticonPageView_ = std::make_shared<ZazPageView>(ui::Rect{0, 0, bounds().width(), kPageViewHeight});
    emoticonPageView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    emoticonPageView_->setBackgroundColor(ui::Color::whiteColor());
    emoticonPageView_->setDataSource(self);
    emoticonPageView_->setPageViewDelegate(self);
    addSubview(emoticonPageView_);

    if (emotPageController_)
        emotPageController_->removeFromSuperview();
    emotPageController_ = std::make_shared<ui::PageControl>(ui::Rect{0, 0, bounds().width(), kDotsHeight});
    emotPageController_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    emotPageController_->pageIndicatorTintColor = ui::Color::lightGrayColor();
    emotPageController_->currentPageIndicatorTintColor = ui::Color::grayColor();
    emotPageController_->setBackgroundColor(ui::Color::whiteColor());
    emotPageController_->setUserInteractionEnabled(false);
    addSubview(emotPageController_);

    // The tab view has to exist before the first scrollToPage(): the page view asks for the page
    // count at once, which is summed over the tab view's catalogs, and then reports its resting
    // page, which selects a tab.
    buildTabView(reloadData());
    if (currentCatalogData_ && currentCatalogData_->pagesCount > 0) {
        emotPageController_->setNumberOfPages(currentCatalogData_->pagesCount);
        emotPageController_->setCurrentPage(0);
        emoticonPageView_->scrollToPage(0);
    }
    setNeedsLayout();
}

void ZazInputEmoticonContainerView::buildTabView(std::vector<ZazInputEmoticonCatalogPtr> catalogs)
{
    if (tabView_)
        tabView_->removeFromSuperview();
    tabView_ = std::make_shared<ZazInputEmoticonTabView>(bounds(), std::move(catalogs));
    tabView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    tabView_->setDelegate(std::static_pointer_cast<ZazInputEmoticonContainerView>(shared_from_this()));
    // The send button belongs to the tab view, which is replaced on a new width, so the action has
    // to be added to each new one.
    tabView_->sendButton()->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ZazInputEmoticonContainerView::didPressSend));
    addSubview(tabView_);
}

const std::vector<ZazInputEmoticonCatalogPtr>& ZazInputEmoticonContainerView::catalogs() const
{
    // A static empty list gives the returned reference something to refer to before the tab view
    // exists.
    static const std::vector<ZazInputEmoticonCatalogPtr> none;
    return tabView_ ? tabView_->emoticonCatalogs() : none;
}

// Lays out the catalogs for the present width and returns them in tab order, the default one first
// and the stickers after it. It also resets the current catalog to the first, but the list takes
// effect only when buildTabView() receives it.
std::vector<ZazInputEmoticonCatalogPtr> ZazInputEmoticonContainerView::reloadData()
{
    std::vector<ZazInputEmoticonCatalogPtr> list;
    const double width = bounds().width();
    auto& manager = ZazInputEmoticonManager::sharedManager();
    if (auto emoticons = manager.emoticonCatalog(kDefaultEmoticonCatalogID)) {
        layOutEmoticonCatalog(*emoticons, ZazInputEmoticonLayout::initEmojiLayout(width));
        list.push_back(std::move(emoticons));
    }
    const auto config = config_.lock();
    if (!sessionconfig::disableCharlet(config.get())) {
        for (auto& stickers : manager.loadChartletEmoticonCatalog()) {
            layOutEmoticonCatalog(*stickers, ZazInputEmoticonLayout::initCharletLayout(width));
            list.push_back(std::move(stickers));
        }
    }
    currentCatalogData_ = list.empty() ? nullptr : list.front();
    return list;
}

void ZazInputEmoticonContainerView::selectCatalog(const ZazInputEmoticonCatalogPtr& catalog)
{
    currentCatalogData_ = catalog;
    const auto& list = catalogs();
    // Found by pointer, not by id. A catalog that is not in the tab view's list, or a null one,
    // becomes current without moving the pages.
    const auto found = std::find(list.begin(), list.end(), catalog);
    if (found != list.end() && emoticonPageView_)
        emoticonPageView_->scrollToPage(firstPageOf(found - list.begin()));
}

// Adds up the pages of the catalogs before this one: with 3, 2 and 4 pages, catalog 2 starts at
// page 5.
long ZazInputEmoticonContainerView::firstPageOf(long catalogIndex) const
{
    long first = 0;
    for (long index = 0; index < catalogIndex; ++index)
        first += catalogs()[static_cast<size_t>(index)]->pagesCount;
    return first;
}

ZazInputEmoticonContainerView::CatalogPage ZazInputEmoticonContainerView::catalogPageOf(long globalPage) const
{
    long first = 0;
    for (size_t index = 0; index < catalogs().size(); ++index) {
        const long pages = catalogs()[index]->pagesCount;
        // With catalogs of 3, 2 and 4 pages, page 4 is not below 3 but is below 5, so it is page 1
        // of catalog 1. A catalog without pages never matches and is passed over.
        if (globalPage < first + pages)
            return {static_cast<long>(index), globalPage - first};
        first += pages;
    }
    // The page lies beyond the last catalog; callers test for a negative catalogIndex.
    return {};
}

ZazInputEmoticonCatalogPtr ZazInputEmoticonContainerView::nextCatalogData() const
{
    const auto& list = catalogs();
    const auto found = std::find(list.begin(), list.end(), currentCatalogData_);
    // There is no next catalog when none is current, when the current one is no longer listed, or
    // when it is the last.
    if (!currentCatalogData_ || found == list.end() || found + 1 == list.end())
        return nullptr;
    return *(found + 1);
}

std::vector<ZazInputEmoticonPtr> ZazInputEmoticonContainerView::allEmoticons() const
{
    std::vector<ZazInputEmoticonPtr> all;
    for (const auto& catalog : catalogs())
        all.insert(all.end(), catalog->emoticons.begin(), catalog->emoticons.end());
    return all;
}

long ZazInputEmoticonContainerView::numberOfPages(ZazPageView&)
{
    long pages = 0;
    for (const auto& catalog : catalogs())
        pages += catalog->pagesCount;
    return pages;
}

std::shared_ptr<ui::View> ZazInputEmoticonContainerView::pageView(ZazPageView&, long viewInPage)
{
    const auto at = catalogPageOf(viewInPage);
    if (at.catalogIndex < 0)
        return std::make_shared<ui::View>();
    return emoticonPage(*catalogs()[static_cast<size_t>(at.catalogIndex)], at.page);
}

std::shared_ptr<ui::View> ZazInputEmoticonContainerView::emoticonPage(const ZazInputEmoticonCatalog& catalog, long page)
{
    auto view = std::make_shared<ui::View>();
    // Without a layout there is nothing to place, and zero columns would divide by zero in
    // slotOrigin.
    if (!catalog.layout || catalog.layout->columes <= 0 || catalog.layout->itemCountInPage <= 0)
        return view;
    const auto& layout = *catalog.layout;
    const double pictureWidth = std::trunc(layout.imageWidth);
    const double pictureHeight = std::trunc(layout.imageHeight);
    // Centres the picture in its cell, then adds the page margin: a 30-point picture in a 40-point
    // cell starts at 5 + 8 = 13.
    const double startX = (layout.cellWidth - pictureWidth) / 2 + 8;
    const double startY = (layout.cellHeight - pictureHeight) / 2 + 14;
    const auto count = static_cast<long>(catalog.emoticons.size());
    const long begin = page * layout.itemCountInPage;
    // The last page may be short: 45 emoticons at 20 a page leave items 40 to 44 for page 2.
    const long end = std::min((page + 1) * layout.itemCountInPage, count);
    const auto self = std::static_pointer_cast<ZazInputEmoticonContainerView>(shared_from_this());
    // Slots run row by row: with 7 columns, slot 9 is column 2 of row 1.
    const auto slotOrigin = [&](long slot) {
        return ui::Point{startX + static_cast<double>(slot % layout.columes) * layout.cellWidth,
                         startY + static_cast<double>(slot / layout.columes) * layout.cellHeight};
    };
    for (long item = begin; item < end; ++item) {
        auto button = ZazInputEmoticonButton::iconButtonWithData(catalog.emoticons[static_cast<size_t>(item)], catalog.catalogID, self);
        // Slots count from the start of the page, so item 40 on a page beginning at 40 takes slot
        // 0.
        button->setFrame({slotOrigin(item - begin), {pictureWidth, pictureHeight}});
        view->addSubview(button);
    }
    // The delete key takes the slot after the last emoticon: slot 5 after five emoticons, slot 20
    // after a full page of 20. The layout therefore needs one cell more than itemCountInPage.
    // Sticker catalogs get no such key.
    if (catalog.catalogID == kDefaultEmoticonCatalogID && end > begin) {
        auto deleteKey = ZazInputEmoticonButton::deleteButton(self);
        deleteKey->setFrame({slotOrigin(end - begin), {kEmoticonDeleteKeySide, kEmoticonDeleteKeySide}});
        view->addSubview(deleteKey);
    }
    return view;
}

// Runs after a swipe and also after each reload of the page view, so jumping to a catalog by its
// tab updates the dots through here too.
void ZazInputEmoticonContainerView::pageViewScrollEnd(ZazPageView&, long currentIndex, long)
{
    const auto at = catalogPageOf(currentIndex);
    if (at.catalogIndex < 0)
        return;
    emotPageController_->setNumberOfPages(catalogs()[static_cast<size_t>(at.catalogIndex)]->pagesCount);
    emotPageController_->setCurrentPage(at.page);
    tabView_->selectTabIndex(at.catalogIndex);
}

void ZazInputEmoticonContainerView::tabView(ZazInputEmoticonTabView&, long didSelectTabIndex)
{
    if (didSelectTabIndex >= 0 && didSelectTabIndex < static_cast<long>(catalogs().size()))
        selectCatalog(catalogs()[static_cast<size_t>(didSelectTabIndex)]);
}

void ZazInputEmoticonContainerView::selectedEmoticon(const ZazInputEmoticonPtr& emoticon, const std::optional<std::string>& catalogID)
{
    const auto delegate = delegate_.lock();
    if (!delegate)
        return;
    // Both stay empty for the delete key, which is how the delegate tells it from an emoticon. An
    // empty tag is also passed on as no tag.
    std::optional<std::string> emoticonID;
    std::optional<std::string> tag;
    if (emoticon) {
        emoticonID = emoticon->emoticonID;
        if (!emoticon->tag.empty())
            tag = emoticon->tag;
    }
    delegate->selectedEmoticon(emoticonID, catalogID, tag);
}

void ZazInputEmoticonContainerView::didPressSend()
{
    if (const auto delegate = delegate_.lock())
        delegate->didPressSend();
}

void ZazInputEmoticonContainerView::setFrame(ui::Rect frame)
{
    const double oldWidth = bounds().width();
    ui::View::setFrame(frame);
    // Before setConfig() there is nothing to rebuild, and a change of height alone leaves the page
    // layouts valid.
    if (!tabView_ || frame.width() == oldWidth)
        return;
    buildTabView(reloadData());
    // reloadData() has just made the first catalog current, so a new width returns to page 0; the
    // old page number may mean another page now that the counts have changed.
    selectCatalog(currentCatalogData_);
}

void ZazInputEmoticonContainerView::layoutSubviews()
{
    ui::View::layoutSubviews();
    if (emotPageController_ && emoticonPageView_) {
        auto dots = emotPageController_->frame();
        // Lifts the dots 10 points over the lower edge of the pages. Only y is set here; the width
        // follows the autoresizing mask.
        dots.origin.y = emoticonPageView_->frame().maxY() - 10;
        emotPageController_->setFrame(dots);
    }
    if (tabView_) {
        auto tabs = tabView_->frame();
        tabs.origin.y = bounds().height() - tabs.height();
        tabView_->setFrame(tabs);
    }
}

} // namespace kvr
