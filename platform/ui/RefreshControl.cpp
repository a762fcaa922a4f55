/*
 * Runs a small state machine fed by a scroll view's offset, content size and end of dragging, and
 * calls a loading block. A header lies above the content, becomes Pulling when dragged by its own
 * height and refreshes on release; a footer lies below the content and refreshes when a drag ends
 * with the content's end in view. State changes go through setState, which updates title, inset
 * and block together. attach has to come first, since the block does not run without a scroll
 * view.
 */
#include "ui/RefreshControl.h"

#include "ui/ScrollView.h"

#include <algorithm>

namespace ui {
namespace {

constexpr double HeaderHeight = 54;
constexpr double FooterHeight = 44;

} // namespace

std::shared_ptr<RefreshControl> RefreshControl::header(std::function<void()> block)
{
    return std::make_shared<RefreshControl>(Kind::Header, std::move(block));
}

std::shared_ptr<RefreshControl> RefreshControl::footer(std::function<void()> block)
{
    return std::make_shared<RefreshControl>(Kind::Footer, std::move(block));
}

// Only the height counts here; place sets the width from the scroll view.
RefreshControl::RefreshControl(Kind kind, std::function<void()> block)
    : View({0, 0, 0, kind == Kind::Header ? HeaderHeight : FooterHeight}), refreshingBlock(std::move(block)), kind_(kind),
      stateLabel_(std::make_shared<Label>())
{
    stateLabel_->setFont(Font::boldSystemFont(14));
    stateLabel_->setTextColor(Color::white(0.35));
    stateLabel_->setTextAlignment(TextAlignment::Center);
    // A header gets no default titles and its label is not added to the view.
    if (kind == Kind::Footer) {
        titles_ = {{State::Idle, "点击或上拉加载更多"}, {State::Refreshing, "正在加载更多的数据..."}, {State::NoMoreData, "已经全部加载完毕"}};
        addSubview(stateLabel_);
    }
}

void RefreshControl::attach(ScrollView* scrollView)
{
    // Null detaches the control; place and the scroll callbacks then do nothing.
    scrollView_ = scrollView;
    if (!scrollView)
        return;
    prepare();
    place();
    showStateTitle();
}

void RefreshControl::prepare() {}

void RefreshControl::placeSubviews() { stateLabel_->setFrame(bounds()); }

void RefreshControl::layoutSubviews()
{
    View::layoutSubviews();
    placeSubviews();
}

void RefreshControl::place()
{
    if (!scrollView_)
        return;
    const double width = scrollView_->bounds().width();
    const double height = bounds().height();
    // A header ends where the content begins, so it shows only when the list is pulled or its top
    // inset is widened.
    if (kind_ == Kind::Header)
        setFrame({0, -height, width, height});
    else
        setFrame({0, scrollView_->contentSize().height, width, height});
}

void RefreshControl::setState(State state)
{
    // Also keeps the block from running again while a refresh is under way.
    if (state == state_)
        return;
    const State old = state_;
    // Set before the scroll view is touched, so an offset callback during the changes below
    // already sees the new state.
    state_ = state;
    showStateTitle();
    if (!scrollView_)
        return;
    EdgeInsets insets = scrollView_->contentInset();
    const double height = bounds().height();
    // The added height is remembered so that exactly this amount is taken off later. With a top
    // inset of 64 and a header of 54, the inset becomes 118 and the offset -118; afterwards both
    // go back, to 64 and -64.
    if (state == State::Refreshing && kind_ == Kind::Header && insetAdded_ == 0) {
        insetAdded_ = height;
        insets.top += height;
        scrollView_->setContentInset(insets);
        scrollView_->setContentOffset({scrollView_->contentOffset().x, -insets.top});
    } else if (old == State::Refreshing && kind_ == Kind::Header && insetAdded_ != 0) {
        insets.top -= insetAdded_;
        insetAdded_ = 0;
        scrollView_->setContentInset(insets);
        // The list returns to its top as the header's room closes, unless it was scrolled away.
        if (scrollView_->contentOffset().y < -insets.top)
            scrollView_->setContentOffset({scrollView_->contentOffset().x, -insets.top});
    }
    // Comes last, so the block may end the refresh at once. The copy keeps the function alive if
    // the block replaces refreshingBlock.
    if (state == State::Refreshing && refreshingBlock) {
        const auto block = refreshingBlock;
        block();
    }
}

void RefreshControl::beginRefreshing()
{
    if (isHidden() && kind_ == Kind::Footer)
        return;
    // After NoMoreData nothing loads until resetNoMoreData is called.
    if (state_ != State::Refreshing && state_ != State::NoMoreData)
        setState(State::Refreshing);
}

void RefreshControl::endRefreshing()
{
    // A load that has reported the end of the data may still call this without losing that state.
    if (state_ != State::NoMoreData)
        setState(State::Idle);
}

void RefreshControl::endRefreshingWithNoMoreData() { setState(State::NoMoreData); }

void RefreshControl::resetNoMoreData()
{
    if (state_ == State::NoMoreData)
        setState(State::Idle);
}

void RefreshControl::setTitle(std::string title, State state)
{
    titles_[state] = std::move(title);
    showStateTitle();
}

void RefreshControl::showStateTitle()
{
    // A state without a title shows empty text.
    const auto found = titles_.find(state_);
    const bool hide = state_ == State::Refreshing && refreshingTitleHidden;
    stateLabel_->setText(found == titles_.end() || hide ? std::string() : found->second);
}

std::string RefreshControl::visibleText() const { return kind_ == Kind::Footer ? stateLabel_->text() : std::string(); }

void RefreshControl::scrollViewContentOffsetDidChange()
{
    if (!scrollView_ || kind_ != Kind::Header || state_ == State::Refreshing)
        return;
    // The distance pulled past the resting top: with an inset of 64 and an offset of -91 it is 27,
    // or 0.5 of a header 54 high.
    const double pulled = -(scrollView_->contentOffset().y + scrollView_->contentInset().top);
    // At least 1, so a header without height does not divide by zero.
    const double height = std::max(1.0, bounds().height());
    pullingPercent_ = std::max(0.0, pulled / height);
    // Once the finger is off, the state stays as it was, so scrollViewDidEndDragging can still
    // find Pulling.
    if (scrollView_->isDragging())
        setState(pulled >= height ? State::Pulling : State::Idle);
}

void RefreshControl::scrollViewDidEndDragging()
{
    if (!scrollView_ || isHidden())
        return;
    if (kind_ == Kind::Header) {
        if (state_ == State::Pulling)
            beginRefreshing();
        return;
    }
    // The footer loads when the end of the content has come into view.
    const double visibleBottom = scrollView_->contentOffset().y + scrollView_->bounds().height() - scrollView_->contentInset().bottom;
    // With content 1000 high, a view of 480 and no bottom inset, loading starts from offset 520.
    // Empty content never starts it.
    if (state_ == State::Idle && scrollView_->contentSize().height > 0 && visibleBottom >= scrollView_->contentSize().height)
        beginRefreshing();
}

// A footer has to move down as loaded rows lengthen the content.
void RefreshControl::scrollViewContentSizeDidChange() { place(); }

} // namespace ui
