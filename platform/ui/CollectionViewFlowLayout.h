#pragma once
// The flow layout: items of each section placed in lines (rows when scrolling vertically, columns
// when horizontally), wrapped at the collection view's width (or height), inside the section's
// insets, with a header before and a footer after each section. The items of a line share its free
// room in the gaps between them; a line of one item is centred.
#include "ui/Geometry.h"
#include "ui/IndexPath.h"

#include <map>
#include <optional>
#include <vector>

namespace ui {

class CollectionView;

/// Where the layout places one item.
struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    Rect frame;
    Point center() const { return {frame.midX(), frame.midY()}; }
};

class CollectionViewFlowLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    Size headerReferenceSize;
    Size footerReferenceSize;

    /// Works out every frame from the collection view's data source and delegate.
    void prepare(CollectionView& view);
    Size contentSize() const { return contentSize_; }
    std::optional<Rect> frameForItem(IndexPath path) const;
    std::optional<Rect> frameForHeader(long section) const;
    std::optional<Rect> frameForFooter(long section) const;
    long numberOfSections() const { return static_cast<long>(sections_.size()); }
    long numberOfItems(long section) const;

private:
    struct Section {
        Rect header;
        std::vector<Rect> items;
        Rect footer;
    };
    std::vector<Section> sections_;
    Size contentSize_;
};

} // namespace ui
