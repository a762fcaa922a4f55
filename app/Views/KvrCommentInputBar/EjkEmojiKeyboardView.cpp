/*
 * Builds an emoji keyboard and keeps a small pool of page views filled around the visible page. A
 * category change or a new size leads to layoutSubviews, which counts the pages, drops the old
 * page views and calls setPage; scrolling then calls setPage again whenever the nearest page
 * changes. The page control's current page is the shared state: layout, scrolling and the reuse of
 * page views all read it, so it must be updated before setPage runs. Tapped emoji come back from
 * the page views, go into the stored recent list and are then passed to the delegate.
 */
#include "Views/KvrCommentInputBar/EjkEmojiKeyboardView.h"

#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "ui/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvr {
namespace {

constexpr std::array<const char*, 6> kEmojiCategoryNames = {"Recent", "People", "Objects", "Nature", "Places", "Symbols"};
constexpr const char* kEmojisListResource = "EmojisList.json";
constexpr double kEmojiBarExtraHeight = 5;
constexpr double kEmojiPagesTop = 10;
constexpr double kEmojiSeparatorWidth = 20;
constexpr long kEmojiIndicatorSamplePages = 3;
constexpr std::size_t kEmojisListMaxBytes = 256 * 1024;

// Reads the bundled lists, keyed by category name. A missing file becomes a null JSON value, so it
// takes the same path as unreadable content: a warning and an empty map. Entries that are not
// arrays, and items that are not strings, are skipped without dropping the rest.
std::map<std::string, std::vector<std::string>> readEmojisList()
{
    std::map<std::string, std::vector<std::string>> lists;
    const auto bytes = ns::Files::read(ZazKit::mainBundlePath() / kEmojisListResource);
    const auto json = bytes ? ns::JsonReader::parse(*bytes, {.maxBytes = kEmojisListMaxBytes}) : nlohmann::json();
    if (!json.is_object()) {
        KVR_LOGW("the emoji list is missing or unreadable: only the recent emoji");
        return lists;
    }
    for (const auto& [name, list] : json.items()) {
        if (!list.is_array())
            continue;
        auto& texts = lists[name];
        for (const auto& emoji : list)
            if (emoji.is_string())
                texts.push_back(emoji.get<std::string>());
    }
    return lists;
}

} // namespace

// Construction takes two steps because build() calls shared_from_this(), which works only once a
// shared_ptr owns the keyboard; it cannot be called from the constructor.
std::shared_ptr<EjkEmojiKeyboardView> EjkEmojiKeyboardView::initWithFrame(ui::Rect frame, std::weak_ptr<EjkEmojiKeyboardViewDataSource> dataSource)
{
    auto keyboard = std::make_shared<EjkEmojiKeyboardView>(frame);
    keyboard->build(std::move(dataSource));
    return keyboard;
}

EjkEmojiKeyboardView::EjkEmojiKeyboardView(ui::Rect frame) : ui::View(frame) {}

// Page views point back here through `delegate`, which is set from `this` and keeps nothing alive.
// Clearing it matters if a page view outlives the keyboard.
EjkEmojiKeyboardView::~EjkEmojiKeyboardView() { purgePageViews(); }

// The index is tested for being negative before the cast, since -1 as a size_t would be a huge
// number. Any index outside the table gives an empty name.
std::string EjkEmojiKeyboardView::categoryNameAtIndex(long index)
{
    return index >= 0 && static_cast<std::size_t>(index) < kEmojiCategoryNames.size() ? kEmojiCategoryNames[static_cast<std::size_t>(index)] : "";
}

void EjkEmojiKeyboardView::build(std::weak_ptr<EjkEmojiKeyboardViewDataSource> dataSource)
{
    // The data source comes first: the default category and the segment images below are asked
    // from it.
    dataSource_ = std::move(dataSource);
    // Called for its side effect of setting recentEmojiCount_; the returned list is not needed
    // here.
    recentEmojis();
    const long selected = defaultSelectedCategory();
    category_ = categoryNameAtIndex(selected);
    const auto size = bounds().size;

    pageControl_ = std::make_shared<ui::PageControl>();
    pageControl_->hidesForSinglePage = true;
    pageControl_->setCurrentPage(0);
    pageControl_->setBackgroundColor(ui::Color::clearColor());
    changePageControlImage(*pageControl_);
    pageControl_->addAction(ui::ControlEvent::ValueChanged, [this](ui::Control&) { pageControlTouched(); });
    addSubview(pageControl_);

    emojiPagesScrollView_ = std::make_shared<ui::ScrollView>();
    emojiPagesScrollView_->setPagingEnabled(true);
    emojiPagesScrollView_->showsHorizontalScrollIndicator = false;
    emojiPagesScrollView_->showsVerticalScrollIndicator = false;
    emojiPagesScrollView_->setScrollDelegate(std::static_pointer_cast<EjkEmojiKeyboardView>(shared_from_this()));
    addSubview(emojiPagesScrollView_);

    const auto plainImages = imagesForNonSelectedSegments();
    segmentsBar_ = std::make_shared<ui::SegmentedControl>(imagesForSelectedSegments());
    const double natural = ui::SegmentedControl::DefaultHeight;
    const bool large = ui::Screen::main().sizeClass() == ui::DeviceSizeClass::Inch5_5;
    // With keyboard height h and natural bar height n, the bar starts at h - n - 5 and is n + 5
    // high, so it ends exactly at h. On a 5.5-inch screen it starts 10 pt lower, at h - n + 5.
    const double barTop = size.height - natural + (large ? kEmojiBarExtraHeight : -kEmojiBarExtraHeight);
    segmentsBar_->setFrame({0, barTop, size.width - kSendButtonWidth, natural + kEmojiBarExtraHeight});
    segmentsBar_->setAutoresizingMask(ui::Autoresizing::FlexibleBottomMargin);
    segmentsBar_->setBackgroundColor(ui::Color::whiteColor());
    segmentsBar_->addAction(ui::ControlEvent::ValueChanged, [this](ui::Control&) { categoryChangedViaSegmentsBar(); });
    // Plain images go on every segment first and the selected one is then replaced. In the other
    // order the selected segment would end up plain. Both image lists have one entry per category,
    // so the index fits.
    for (long index = 0; index < segmentsBar_->numberOfSegments(); ++index)
        segmentsBar_->setImage(plainImages[static_cast<std::size_t>(index)], index);
    setSelectedCategoryImageInSegmentControl(selected);
    segmentsBar_->layoutIfNeeded();
    // Kept so that a later category change can recolour the segments and show or hide their narrow
    // parts.
    segmentSubviewsArray_ = segmentsBar_->segmentViews();
    for (std::size_t index = 0; index < segmentSubviewsArray_.size(); ++index)
        segmentSubviewsArray_[index]->setBackgroundColor(static_cast<long>(index) == selected ? zv::toColor("EBEDEF") : ui::Color::whiteColor());
    segmentsBar_->setSelectedSegmentIndex(selected);
    segmentsBar_->setDividerImage(ui::Image::named("Rectangle"), false, false);
    const auto clear = colorimage::generateImageWithColor(ui::Color::clearColor());
    segmentsBar_->setDividerImage(clear, true, false);
    segmentsBar_->setDividerImage(clear, false, true);
    addSubview(segmentsBar_);

    sendButton_ = std::make_shared<ui::Button>(ui::Rect{size.width - kSendButtonWidth, barTop, kSendButtonWidth, segmentsBar_->frame().height()});
    sendButton_->setBackgroundColor(ui::Color::whiteColor());
    sendButton_->setTitle("发送");
    sendButton_->titleLabel()->setFont(ui::Font::systemFont(13));
    sendButton_->setTitleColor(zv::toColor("686868"));
    sendButton_->setTitleEdgeInsets({0, 2, 0, 0});
    sendButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { sendButtonAction(); });
    addSubview(sendButton_);
    // Needs the frames of both the bar and the send button, and comes after both were added so
    // that the line lies above them.
    setSegmentsBarSeperateLine();
}

void EjkEmojiKeyboardView::setSegmentsBarSeperateLine()
{
    auto line = std::make_shared<ui::ImageView>(ui::Image::named("rect"));
    line->setFrame({sendButton_->frame().x(), sendButton_->frame().y(), kEmojiSeparatorWidth, segmentsBar_->frame().height()});
    addSubview(line);
}

// Gives one entry per category even when the data source is gone; the entries are then null, so
// callers can still index the list by segment.
std::vector<ui::ImagePtr> EjkEmojiKeyboardView::segmentImages(bool selected)
{
    std::vector<ui::ImagePtr> images;
    const auto source = dataSource_.lock();
    for (long index = 0; index < static_cast<long>(kEmojiCategoryNames.size()); ++index) {
        if (!source)
            images.push_back(nullptr);
        else
            images.push_back(selected ? source->emojiKeyboardViewImageForSelectedCategory(*this, index)
                                      : source->emojiKeyboardViewImageForNonSelectedCategory(*this, index));
    }
    return images;
}

void EjkEmojiKeyboardView::changePageControlImage(ui::PageControl& pageControl)
{
    pageControl.currentPageImage = ui::Image::named("currenDot");
    pageControl.pageImage = ui::Image::named("normalDot");
}

// Without a data source the keyboard opens on category 0, the recent emoji.
long EjkEmojiKeyboardView::defaultSelectedCategory()
{
    const auto source = dataSource_.lock();
    return source ? source->defaultCategoryForEmojiKeyboardView(*this) : 0;
}

std::size_t EjkEmojiKeyboardView::recentEmojisMaintainedCount()
{
    const auto source = dataSource_.lock();
    return source ? source->recentEmojisMaintainedCountForEmojiKeyboardView(*this) : 50;
}

void EjkEmojiKeyboardView::setSelectedCategoryImageInSegmentControl(long index)
{
    if (const auto source = dataSource_.lock())
        segmentsBar_->setImage(source->emojiKeyboardViewImageForSelectedCategory(*this, index), index);
}

// The emoji.

const std::map<std::string, std::vector<std::string>>& EjkEmojiKeyboardView::emojis()
{
    if (!emojis_)
        emojis_ = readEmojisList();
    return *emojis_;
}

// Reads the stored list afresh on each call, ignoring a stored value that is not an array and
// items that are not strings. This is also where recentEmojiCount_ is refreshed; setRecentEmojis
// does not touch it.
std::vector<std::string> EjkEmojiKeyboardView::recentEmojis()
{
    std::vector<std::string> recent;
    const auto stored = ns::UserDefaults::standardUserDefaults().objectForKey(kRecentUsedEmojiCharactersKey);
    if (stored && stored->is_array())
        for (const auto& emoji : *stored)
            if (emoji.is_string())
                recent.push_back(emoji.get<std::string>());
    recentEmojiCount_ = recent.size();
    return recent;
}

void EjkEmojiKeyboardView::setRecentEmojis(std::vector<std::string> emojis)
{
    // The list is newest first, so cutting the tail drops the oldest emoji.
    const auto kept = recentEmojisMaintainedCount();
    if (emojis.size() > kept)
        emojis.resize(kept);
    ns::UserDefaults::standardUserDefaults().setObject(nlohmann::json(emojis), kRecentUsedEmojiCharactersKey);
}

// Removing the emoji before putting it in front keeps the list free of repeats: using C with A, B,
// C stored gives C, A, B.
void EjkEmojiKeyboardView::setInRecentsEmoji(const std::string& emoji)
{
    auto recent = recentEmojis();
    std::erase(recent, emoji);
    recent.insert(recent.begin(), emoji);
    setRecentEmojis(std::move(recent));
}

// The recent list bypasses the cached map because it changes with use. A category that the map
// does not hold gives an empty list.
std::vector<std::string> EjkEmojiKeyboardView::emojiListForCategory(const std::string& category)
{
    if (category == kRecentCategory)
        return recentEmojis();
    const auto found = emojis().find(category);
    return found == emojis().end() ? std::vector<std::string>{} : found->second;
}

// Whole columns only: a width of 320 gives floor(320 / 45) = 7. The lower bound of 0 matters
// because converting a negative double to unsigned is undefined.
unsigned EjkEmojiKeyboardView::numberOfColumnsForFrameSize(ui::Size size)
{
    return static_cast<unsigned>(std::max(0.0, std::floor(size.width / kButtonWidth)));
}

// Layout can pass a negative height when the bar and the indicator need more room than the
// keyboard has; that counts as no rows.
unsigned EjkEmojiKeyboardView::numberOfRowsForFrameSize(ui::Size size)
{
    return static_cast<unsigned>(std::max(0.0, std::floor(size.height / kButtonHeight)));
}

std::size_t EjkEmojiKeyboardView::emojisPerPage() const
{
    const auto size = emojiPagesScrollView_->bounds().size;
    const auto cells = numberOfColumnsForFrameSize(size) * numberOfRowsForFrameSize(size);
    // One cell is left for the backspace key. Without the zero case the unsigned subtraction would
    // wrap to a huge count.
    return cells == 0 ? 0 : cells - 1;
}

// Counts pages for a given area. 7 columns and 4 rows make 28 cells, 27 of them for emoji, so 100
// emoji need ceil(100 / 27) = 4 pages. The recent category is fixed at one page, so it shows no
// more than that page can hold, even if more are stored.
long EjkEmojiKeyboardView::numberOfPagesForCategory(const std::string& category, ui::Size size)
{
    if (category == kRecentCategory)
        return 1;
    const auto cells = numberOfColumnsForFrameSize(size) * numberOfRowsForFrameSize(size);
    // A single cell would go to the backspace key, leaving no room for emoji; returning here also
    // avoids dividing by zero below.
    if (cells <= 1)
        return 0;
    const auto count = static_cast<float>(emojiListForCategory(category).size());
    return static_cast<long>(std::ceil(count / static_cast<float>(cells - 1)));
}

std::vector<std::string> EjkEmojiKeyboardView::emojiTextsForCategory(const std::string& category, std::size_t fromIndex, std::size_t toIndex)
{
    const auto list = emojiListForCategory(category);
    // `from` is limited first because std::clamp needs its lower bound not to exceed the upper
    // one. For 60 emoji, the range 54 to 81 becomes 54 to 60, and a start past the end gives an
    // empty range.
    const auto from = std::min(fromIndex, list.size());
    const auto to = std::clamp(toIndex, from, list.size());
    return {list.begin() + static_cast<long>(from), list.begin() + static_cast<long>(to)};
}

// Layout and pages.

void EjkEmojiKeyboardView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const auto size = bounds().size;
    const double barHeight = segmentsBar_->frame().height();
    const double indicatorHeight = ui::PageControl::sizeForNumberOfPages(kEmojiIndicatorSamplePages).height;
    // The scroll view below gets this same width and height, so the page count here and
    // emojisPerPage() work from the same grid. Changing one without the other would lose or repeat
    // emoji between pages.
    const ui::Size area{size.width, size.height - barHeight - indicatorHeight};
    pages_ = numberOfPagesForCategory(category_, area);
    const long current = std::min(pageControl_->currentPage(), pages_);
    pageControl_->setNumberOfPages(pages_);
    pageControl_->setCurrentPage(current);
    const auto indicator = ui::PageControl::sizeForNumberOfPages(pages_);
    pageControl_->setFrame({(size.width - indicator.width) / 2, segmentsBar_->frame().y() - indicator.height, indicator.width, indicator.height});
    emojiPagesScrollView_->setFrame({0, kEmojiPagesTop, size.width, area.height});
    // Page views receive their rows and columns when they are made, so a new size needs new ones.
    // They leave the scroll view here because purgePageViews() only clears their delegates and the
    // list.
    for (const auto& page : pageViews_)
        page->removeFromSuperview();
    const double width = emojiPagesScrollView_->bounds().width();
    emojiPagesScrollView_->setContentSize({static_cast<double>(pages_) * width, emojiPagesScrollView_->bounds().height()});
    emojiPagesScrollView_->setContentOffset({static_cast<double>(pageControl_->currentPage()) * width, 0});
    purgePageViews();
    // Runs last: it relies on pages_, on the scroll view's new bounds and on the emptied pool.
    setPage(pageControl_->currentPage());
}

// Page views store no index; it is worked out from their x position. At a width of 320, x = 640 is
// page 2. A view just made sits at x = 0 and counts as page 0 until it is placed.
long EjkEmojiKeyboardView::pageOfView(const ui::View& page) const
{
    const double width = emojiPagesScrollView_->bounds().width();
    return width > 0 ? static_cast<long>(std::lround(page.frame().x() / width)) : 0;
}

// Makes sure the page and its neighbours have views. Indexes outside 0 to pages_ - 1 are skipped,
// and a page that already has a view keeps it without being refilled. Each view is placed before
// the next index is tested, so that test sees its new position.
void EjkEmojiKeyboardView::setPage(long page)
{
    for (long index = page - 1; index <= page + 1; ++index) {
        if (index < 0 || index >= pages_ || !requireToSetPageViewForIndex(index))
            continue;
        const auto view = usableEmojiPageView();
        setEmojiPageViewInScrollView(*view, index);
    }
}

bool EjkEmojiKeyboardView::requireToSetPageViewForIndex(long index) const
{
    return std::none_of(pageViews_.begin(), pageViews_.end(), [&](const auto& view) { return pageOfView(*view) == index; });
}

// Hands out a view more than one page from the current one, or makes a new one. Going from page 3
// to page 4, the views of pages 3 and 4 stay and that of page 2 moves to page 5.
std::shared_ptr<EjkEmojiPageView> EjkEmojiKeyboardView::usableEmojiPageView()
{
    const long current = pageControl_->currentPage();
    for (const auto& view : pageViews_)
        if (std::abs(pageOfView(*view) - current) > 1)
            return view;
    return synthesizeEmojiPageView();
}

std::shared_ptr<EjkEmojiPageView> EjkEmojiKeyboardView::synthesizeEmojiPageView()
{
    const auto size = emojiPagesScrollView_->bounds().size;
    const auto source = dataSource_.lock();
    auto page = std::make_shared<EjkEmojiPageView>(ui::Rect{0, 0, size.width, size.height},
                                                   source ? source->backSpaceButtonImageForEmojiKeyboardView(*this) : nullptr,
                                                   ui::Size{kButtonWidth, kButtonHeight}, numberOfRowsForFrameSize(size),
                                                   numberOfColumnsForFrameSize(size));
    // This link carries emoji and backspace taps back to the keyboard; purgePageViews() undoes it.
    page->delegate = this;
    pageViews_.push_back(page);
    emojiPagesScrollView_->addSubview(page);
    return page;
}

// With 27 emoji per page, page 2 takes the emoji from 54 up to but not including 81, and the last
// page takes what is left. The new x position is also what marks the view as belonging to this
// page.
void EjkEmojiKeyboardView::setEmojiPageViewInScrollView(EjkEmojiPageView& page, long index)
{
    const auto perPage = emojisPerPage();
    const auto from = static_cast<std::size_t>(index) * perPage;
    page.setButtonTexts(emojiTextsForCategory(category_, from, from + perPage));
    auto frame = page.frame();
    page.setFrame({static_cast<double>(index) * emojiPagesScrollView_->bounds().width(), frame.y(), frame.width(), frame.height()});
}

void EjkEmojiKeyboardView::purgePageViews()
{
    for (const auto& page : pageViews_)
        page->delegate = nullptr;
    pageViews_.clear();
}

// Actions.

void EjkEmojiKeyboardView::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const double width = scrollView.bounds().width();
    if (width <= 0)
        return;
    // Rounds to the nearest page, so the page changes halfway through a swipe. At a width of 320,
    // an offset of 100 gives floor(-0.19) + 1 = 0 and an offset of 200 gives floor(0.125) + 1 = 1.
    const auto page = static_cast<long>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
    if (page == pageControl_->currentPage())
        return;
    // Must come before setPage(), since usableEmojiPageView() measures distance from the control's
    // current page and could otherwise take a view that is still needed.
    pageControl_->setCurrentPage(page);
    setPage(page);
}

// The control already holds the new page, so only the scroll view has to follow: page 2 at a width
// of 320 scrolls to x = 640.
void EjkEmojiKeyboardView::pageControlTouched()
{
    const double width = emojiPagesScrollView_->bounds().width();
    emojiPagesScrollView_->setContentOffset({static_cast<double>(pageControl_->currentPage()) * width, 0}, true);
}

void EjkEmojiKeyboardView::sendButtonAction()
{
    if (sendMessageBlock)
        sendMessageBlock();
}

void EjkEmojiKeyboardView::categoryChangedViaSegmentsBar()
{
    const long selected = segmentsBar_->selectedSegmentIndex();
    constexpr double kDividerWidthLimit = 5;
    // Undoes the previous selection by showing every narrow part again and repainting each
    // segment, so the old selection need not be remembered.
    for (std::size_t index = 0; index < segmentSubviewsArray_.size(); ++index) {
        auto& segment = *segmentSubviewsArray_[index];
        for (const auto& part : segment.subviews())
            if (part->frame().width() < kDividerWidthLimit)
                part->setHidden(false);
        segment.setBackgroundColor(static_cast<long>(index) == selected ? zv::toColor("EBEDEF") : ui::Color::whiteColor());
    }
    // Hides the parts under 5 pt wide in the segment just left of the selected one. The first
    // segment has no left neighbour, hence the test for more than 0.
    if (selected > 0 && static_cast<std::size_t>(selected) <= segmentSubviewsArray_.size())
        for (const auto& part : segmentSubviewsArray_[static_cast<std::size_t>(selected - 1)]->subviews())
            if (part->frame().width() < kDividerWidthLimit)
                part->setHidden(true);
    category_ = categoryNameAtIndex(selected);
    const auto plainImages = imagesForNonSelectedSegments();
    for (long index = 0; index < segmentsBar_->numberOfSegments(); ++index)
        segmentsBar_->setImage(plainImages[static_cast<std::size_t>(index)], index);
    setSelectedCategoryImageInSegmentControl(selected);
    // Layout keeps the control's current page, so without this reset the new category would open
    // at the old category's page. The page views are rebuilt by the layout requested next, which
    // reads category_.
    pageControl_->setCurrentPage(0);
    setNeedsLayout();
}

void EjkEmojiKeyboardView::emojiPageViewDidUseEmoji(EjkEmojiPageView&, const std::string& emoji)
{
    // Stored before the delegate is told, so a delegate that reads the recent list already finds
    // this emoji in front. It is stored even when there is no delegate.
    setInRecentsEmoji(emoji);
    if (const auto listener = delegate.lock())
        listener->emojiKeyBoardViewDidUseEmoji(*this, emoji);
}

// Backspace changes no state here; deleting text is left to the delegate, and without one the
// press has no effect.
void EjkEmojiKeyboardView::emojiPageViewDidPressBackSpace(EjkEmojiPageView&)
{
    if (const auto listener = delegate.lock())
        listener->emojiKeyBoardViewDidPressBackSpace(*this);
}

} // namespace kvr
