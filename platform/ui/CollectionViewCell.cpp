/*
 * Stacks a content view with plain and selected backgrounds, all resized to the cell on layout,
 * while setSelected switches the backgrounds.
 */
#include "ui/CollectionViewCell.h"

namespace ui {

CollectionViewCell::CollectionViewCell(std::string reuseIdentifier)
    : CollectionReusableView(std::move(reuseIdentifier)), contentView_(std::make_shared<View>())
{
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) { backgrounds_.setPlain(*this, std::move(view)); }

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    // The current state goes along because the view may be installed on a cell that is already
    // selected.
    backgrounds_.setSelected(*this, std::move(view), selected_);
}

void CollectionViewCell::setSelected(bool selected)
{
    selected_ = selected;
    backgrounds_.showSelected(selected);
}

void CollectionViewCell::layoutSubviews()
{
    View::layoutSubviews();
    contentView_->setFrame({0, 0, bounds().width(), bounds().height()});
    backgrounds_.fill(bounds());
}

} // namespace ui
