#pragma once
// A seat reservation of a managed store: the holder's avatar (75 pt) with the name under it, and
// on the right the start time over the seat number, the seat area left of the number.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class PlaceholderViewModel;

class PlaceholderRecordTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "PlaceholderRecordTableViewCell";

    explicit PlaceholderRecordTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                            std::string reuseIdentifier = kReuseIdentifier);

    void configWithPlaceholderViewModel(const PlaceholderViewModel& record);

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ui::Label>& zoneLabel() const { return zoneLabel_; }
    const std::shared_ptr<ui::Label>& seatNumberLabel() const { return seatNumberLabel_; }

private:
    void placeViews();

    std::shared_ptr<ui::ImageView> avatarImageView_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ui::Label> zoneLabel_;
    std::shared_ptr<ui::Label> seatNumberLabel_;
};

} // namespace kvr
