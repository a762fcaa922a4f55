#pragma once
// The tab bar of a button-bar pager: a horizontally scrolling collection of tabs with a selection
// bar (black, 5 pt high by default, drawn above the cells) under the selected tab and a 0.5-pt line
// (white 0.873) along its bottom edge.
//
// Scroll modes (pagerScroll): 0 never scrolls the bar, 1 always scrolls it to the selected tab, 2
// only when the tab begins outside the visible part. A tab scrolled to comes to rest 30 pt from the
// left edge: min(max(content width - bar width, 0), max(L - F.x, F.x - L - 30)). Following a page
// scroll the selection bar slides between the two tabs' frames (past either end by one tab) and the
// bar follows it: min(content width - bar width, max(x - 35, 0)), animated only when it moves by
// more than 30 pt.
#include "Vender/ZpPagerTabStrip/ZpPagerGeometry.h"

#include "ui/CollectionView.h"
#include "ui/Font.h"

#include <memory>

namespace kvr {

enum ZpBarScrollMode : unsigned { ZpBarScrollNone = 0, ZpBarScrollAlways = 1, ZpBarScrollOnlyIfOutOfScreen = 2 };

class ZpButtonBarView : public ui::CollectionView {
public:
    ZpButtonBarView(ui::Rect frame, std::shared_ptr<ui::CollectionViewFlowLayout> layout);
    static std::shared_ptr<ZpButtonBarView> initWithFrame(ui::Rect frame, std::shared_ptr<ui::CollectionViewFlowLayout> layout);

    const std::shared_ptr<ui::View>& selectedBar();
    const std::shared_ptr<ui::View>& separatorLineView();
    long selectedOptionIndex = 0;
    double selectedBarHeight() const { return selectedBarHeight_; }
    void setSelectedBarHeight(double height);
    ui::Font labelFont = ui::Font::boldSystemFont(18);
    unsigned long leftRightMargin = 0;

    void moveToIndex(long index, bool animated, zppager::ZpSwipeDirection swipeDirection, ZpBarScrollMode pagerScroll);
    void moveFromIndex(long fromIndex, long toIndex, double withProgressPercentage, ZpBarScrollMode pagerScroll);
    void updateSelectedBarPositionWithAnimation(bool animated, zppager::ZpSwipeDirection swipeDirection, ZpBarScrollMode pagerScroll);
    void updateContentOffsetAnimated(bool animated, ZpBarScrollMode pagerScroll, ui::Rect toFrame);

private:
    void initializeZpButtonBarView();
    /// The frame of tab `index`, or of the first / last tab moved out by one tab width past an end.
    ui::Rect tabFrame(long index) const;

    std::shared_ptr<ui::View> selectedBar_;
    std::shared_ptr<ui::View> separatorLineView_;
    double selectedBarHeight_ = 5;
};

} // namespace kvr
