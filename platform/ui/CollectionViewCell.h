/*
 * Gives reusable views an identifier and a reuse hook, and adds content, backgrounds and state
 * flags for cells. The collection view sets the flags; a cell does not change its own selection.
 */
#pragma once
// A cell of a collection view, and the reusable header or footer view of a section.
#include "ui/CellBackgrounds.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace ui {

class CollectionReusableView : public View {
public:
    explicit CollectionReusableView(std::string reuseIdentifier = {}) : reuseIdentifier_(std::move(reuseIdentifier)) {}
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    /// Called before the collection view hands the view out again.
    virtual void prepareForReuse() {}

private:
    // Fixed at construction. The collection view files the view under it, so it must match the
    // registered identifier for the view to be found again.
    std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
public:
    explicit CollectionViewCell(std::string reuseIdentifier = {});

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& backgroundView() const { return backgrounds_.plain(); }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return backgrounds_.selected(); }
    void setSelectedBackgroundView(std::shared_ptr<View> view);
    bool isSelected() const { return selected_; }
    // Also called with false when the cell is recycled. Overrides should call this one, which
    // stores the flag and switches the backgrounds.
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    // Only stores the flag; a visible highlight needs an override.
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    void layoutSubviews() override;

private:
    std::shared_ptr<View> contentView_;
    CellBackgrounds backgrounds_;
    bool selected_ = false;
    bool highlighted_ = false;
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

} // namespace ui
