#pragma once
// One god found by a search (86 points): avatar, name and the distance-and-time line, sign and age
// in the gender's colour with the rating and its star, the category icons and the order count.
// The icons are rebuilt on every fill (tags 9527 + index), so a reused row keeps none of them.
#include "Models/SearchedGodViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <vector>

namespace kvr {

class SearchedGodTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SearchedGodListTableViewCellId";
    static constexpr double kRowHeight = 86;
    static constexpr long kFirstIconTag = 9527;

    SearchedGodTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configureWithGodViewModel(const SearchedGodViewModel& model);
    void layoutSubviews() override;

    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& locationTimeLabel() const { return locationTimeLabel_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& starLabel() const { return starLabel_; }
    const ui::LabelPtr& orderCountLabel() const { return orderCountLabel_; }

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr locationTimeLabel_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr starLabel_;
    std::shared_ptr<ui::ImageView> starImageView_;
    ui::LabelPtr orderCountLabel_;
    std::vector<std::shared_ptr<ui::ImageView>> icons_;
};

} // namespace kvr
