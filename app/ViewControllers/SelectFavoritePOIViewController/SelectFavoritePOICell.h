#pragma once
// A row of the favourite places sheet: a star, the place's name and its address.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <string>

namespace kvr {

class SelectFavoritePOICell : public ui::TableViewCell {
public:
    SelectFavoritePOICell();

    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& addressLabel() const { return addressLabel_; }
    const ui::ButtonPtr& favoriteButton() const { return favoriteButton_; }
    std::function<void()> cancelFavoriteBlock;

    void configWithName(const std::string& name, const std::string& addressName);
    void favoriteButtonAction();
    void layoutSubviews() override;

private:
    ui::LabelPtr nameLabel_;
    ui::LabelPtr addressLabel_;
    ui::ButtonPtr favoriteButton_;
};

} // namespace kvr
