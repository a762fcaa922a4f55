#pragma once
// What a collection view asks of its data source and tells its delegate, and what a flow layout
// asks of the delegate (sizes, insets and spacings per item or section; unanswered ones take the
// layout's own values).
#include "ui/CollectionViewCell.h"
#include "ui/IndexPath.h"
#include "ui/ScrollViewDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class CollectionView;

class CollectionViewDataSource {
public:
    static constexpr const char* SectionHeader = "SectionHeader";
    static constexpr const char* SectionFooter = "SectionFooter";

    virtual ~CollectionViewDataSource() = default;
    virtual long numberOfSections(CollectionView&) { return 1; }
    virtual long numberOfItems(CollectionView&, long section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, IndexPath) = 0;
    /// The header (SectionHeader) or footer (SectionFooter) of a section.
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView&, const std::string& /*kind*/, IndexPath)
    {
        return nullptr;
    }
};

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    /// A touch on the item: false leaves it unhighlighted and unselected.
    virtual bool shouldHighlightItem(CollectionView&, IndexPath) { return true; }
    virtual void didHighlightItem(CollectionView&, IndexPath) {}
    virtual void didUnhighlightItem(CollectionView&, IndexPath) {}
    virtual bool shouldSelectItem(CollectionView&, IndexPath) { return true; }
    virtual void didSelectItem(CollectionView&, IndexPath) {}
    virtual void didDeselectItem(CollectionView&, IndexPath) {}
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, IndexPath) {}

    // Asked by a flow layout.
    virtual std::optional<Size> sizeForItem(CollectionView&, IndexPath) { return std::nullopt; }
    virtual std::optional<EdgeInsets> insetForSection(CollectionView&, long /*section*/) { return std::nullopt; }
    virtual std::optional<double> minimumLineSpacingForSection(CollectionView&, long /*section*/) { return std::nullopt; }
    virtual std::optional<double> minimumInteritemSpacingForSection(CollectionView&, long /*section*/) { return std::nullopt; }
    virtual std::optional<Size> referenceSizeForHeader(CollectionView&, long /*section*/) { return std::nullopt; }
    virtual std::optional<Size> referenceSizeForFooter(CollectionView&, long /*section*/) { return std::nullopt; }
};

} // namespace ui
