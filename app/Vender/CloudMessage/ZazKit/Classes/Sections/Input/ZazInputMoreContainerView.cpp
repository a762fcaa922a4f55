/*
 * Lays out the media items of the session configuration as buttons on swipeable pages and passes a
 * tap on one to the action delegate. setConfig() rebuilds the buttons and the page view; the page
 * view then asks this object, as its data source, for the page count and each page. Buttons are
 * kept in mediaButtons_ and placed again whenever a page is made, while a button's tag leads back
 * to its item. The view must already be owned by a shared pointer when setConfig() is called,
 * because shared_from_this() is used.
 */
#include "ZazInputMoreContainerView.h"

#include "ui/Font.h"

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

/// A media button whose title, drawn under its picture and partly below its bounds, takes touches
/// as the picture does: a person taps either to choose the item.
class ZazMediaButton final : public ui::Button {
public:
    bool pointInside(ui::Point point) const override
    {
        // The title's frame is in the button's own coordinates, as `point` is, so the two can be
        // compared directly.
        return ui::Button::pointInside(point) || titleLabel()->frame().contains(point);
    }
};

} // namespace

void ZazInputMoreContainerView::setConfig(std::weak_ptr<ZazSessionConfig> config)
{
    config_ = std::move(config);
    genMediaButtons();
}

void ZazInputMoreContainerView::genMediaButtons()
{
    // Both lists are cleared and refilled together, so hidden items appear in neither.
    mediaButtons_.clear();
    mediaItems_.clear();
    const auto config = config_.lock();
    for (const auto& item : sessionconfig::mediaItems(config.get())) {
        if (sessionconfig::shouldHideItem(config.get(), item))
            continue;
        ui::ButtonPtr button = std::make_shared<ZazMediaButton>();
        button->setImage(item.normalImage, ui::ControlState::Normal);
        button->setImage(item.selectedImage, ui::ControlState::Highlighted);
        button->setTitle(item.title, ui::ControlState::Normal);
        button->setTitleColor(ui::Color::darkGrayColor(), ui::ControlState::Normal);
        button->titleLabel()->setFont(ui::Font::systemFont(14));
        button->setTitleEdgeInsets({95, -65, 0, 0});
        // onTouchButton() finds the item by this tag. Items shown together need different tags, or
        // a tap reports the first one that shares it.
        button->setTag(item.tag);
        mediaButtons_.push_back(std::move(button));
        mediaItems_.push_back(item);
    }
    // The previous page view is taken out first; otherwise a second setConfig() would leave the
    // old pages beneath the new ones.
    if (pageView_)
        pageView_->removeFromSuperview();
    pageView_ = std::make_shared<ZazPageView>(bounds());
    pageView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    pageView_->setDataSource(std::static_pointer_cast<ZazInputMoreContainerView>(shared_from_this()));
    addSubview(pageView_);
    pageView_->scrollToPage(0);
}

// Rounds up: kItemsInPage items fill one page and one more item opens a second. Without items
// there is still one page, an empty one.
long ZazInputMoreContainerView::numberOfPages(ZazPageView&)
{
    const auto count = static_cast<long>(mediaButtons_.size());
    return std::max(1L, (count + kItemsInPage - 1) / kItemsInPage);
}

std::shared_ptr<ui::View> ZazInputMoreContainerView::pageView(ZazPageView&, long viewInPage)
{
    const auto count = static_cast<long>(mediaButtons_.size());
    // Two or three items in total are spread over a single line; other counts use the grid.
    if (count == 2 || count == 3)
        return oneLineMediaInPageView(count);
    const long begin = viewInPage * kItemsInPage;
    // The end is cut to the item count, so the last page may be partly filled.
    return mediaPageView(begin, std::min(begin + kItemsInPage, count));
}

std::shared_ptr<ui::View> ZazInputMoreContainerView::oneLineMediaInPageView(long count)
{
    auto page = std::make_shared<ui::View>();
    // The free width is split into count + 1 equal gaps, one before each button and one after the
    // last, with fractions cut off. Two buttons thus start at gap and at 2 * gap + kButtonWidth.
    const double gap = std::trunc((bounds().width() - static_cast<double>(count) * kButtonWidth) / static_cast<double>(count + 1));
    for (long index = 0; index < count; ++index)
        placeMediaButton(*page, mediaButtons_[static_cast<size_t>(index)],
                         {gap + static_cast<double>(index) * (kButtonWidth + gap), kOneLineTop});
    return page;
}

std::shared_ptr<ui::View> ZazInputMoreContainerView::mediaPageView(long beginItem, long endItem)
{
    auto page = std::make_shared<ui::View>();
    const double gap = std::trunc((bounds().width() - kItemsInRow * kButtonWidth) / (kItemsInRow + 1));
    for (long item = beginItem; item < endItem; ++item) {
        // `item` counts through the whole list, `index` within this page. The item at index
        // kItemsInRow lands in row 1, column 0, and rows from the second on move down by
        // kSecondRowGap.
        const long index = item - beginItem;
        const long row = index / kItemsInRow;
        const long column = index % kItemsInRow;
        placeMediaButton(*page, mediaButtons_[static_cast<size_t>(item)],
                         {gap + static_cast<double>(column) * (kButtonWidth + gap),
                          kTopMargin + kButtonHeight * static_cast<double>(row) + (row >= 1 ? kSecondRowGap : 0)});
    }
    return page;
}

void ZazInputMoreContainerView::placeMediaButton(ui::View& page, const ui::ButtonPtr& button, ui::Point origin)
{
    button->setFrame({origin.x, origin.y, kButtonWidth, kButtonHeight});
    // The same button is placed again at each reload. Without removing the earlier action, one tap
    // would be reported several times.
    button->removeActions(ui::ControlEvent::TouchUpInside);
    // The view owns the buttons, so a strong pointer in the action would form a cycle and keep
    // both alive.
    std::weak_ptr<ZazInputMoreContainerView> weakSelf = std::static_pointer_cast<ZazInputMoreContainerView>(shared_from_this());
    button->addAction(ui::ControlEvent::TouchUpInside, [weakSelf](ui::Control& control) {
        if (const auto self = weakSelf.lock())
            self->onTouchButton(static_cast<const ui::Button&>(control));
    });
    page.addSubview(button);
}

void ZazInputMoreContainerView::onTouchButton(const ui::Button& button)
{
    const auto found = std::find_if(mediaItems_.begin(), mediaItems_.end(),
                                    [&button](const ZazMediaItem& item) { return item.tag == button.tag(); });
    if (found == mediaItems_.end())
        return;
    // The delegate is held weakly; once it is gone, the tap has no effect.
    if (const auto delegate = actionDelegate_.lock())
        delegate->onTapMediaItem(*found);
}

void ZazInputMoreContainerView::setFrame(ui::Rect frame)
{
    // The old width is read before the base class applies the new frame. Only a change of width
    // reloads the pages, since the gaps between buttons depend on it and not on the height. Before
    // the first setConfig() there is no page view to reload.
    const double oldWidth = bounds().width();
    ui::View::setFrame(frame);
    if (pageView_ && frame.width() != oldWidth)
        pageView_->reloadData();
}

} // namespace kvr
