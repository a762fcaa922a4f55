#pragma once
// A bar of items along the bottom of a screen: buttons (a custom view, a title or the action
// symbol), fixed spaces of their width and flexible spaces that share what is left, laid out left
// to right. A bar with an empty background image draws no bar.
#include "ui/BarButtonItem.h"
#include "ui/View.h"

#include <memory>
#include <vector>

namespace ui {

class Toolbar : public View {
public:
    explicit Toolbar(Rect frame = {});

    const std::vector<BarButtonItemPtr>& items() const { return items_; }
    void setItems(std::vector<BarButtonItemPtr> items);
    bool translucent = true;
    void setBackgroundImage(ImagePtr image) { backgroundImage_ = std::move(image); }
    const ImagePtr& backgroundImage() const { return backgroundImage_; }

    /// The view standing for an item on the bar (its custom view or a button); none for spaces.
    std::shared_ptr<View> viewForItem(const BarButtonItem& item) const;

protected:
    void layoutSubviews() override;

private:
    std::vector<BarButtonItemPtr> items_;
    std::vector<std::shared_ptr<View>> itemViews_;
    ImagePtr backgroundImage_;
};

} // namespace ui
