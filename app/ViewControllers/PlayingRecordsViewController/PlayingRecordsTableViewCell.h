#pragma once
// A play order of a managed store: the god's and the buyer's avatars (75 pt, side by side) with
// their names under them, and on the right the start time over the hours.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class PlayingRecordsViewModel;

class PlayingRecordsTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "PlayingRecordsTableViewCell";
    static constexpr double kRowHeight = 113;

    explicit PlayingRecordsTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                         std::string reuseIdentifier = kReuseIdentifier);

    void configWithPlayingRecordsViewModel(const PlayingRecordsViewModel& record);

    const std::shared_ptr<ui::ImageView>& godAvatarImageView() const { return godAvatarImageView_; }
    const std::shared_ptr<ui::ImageView>& buyerAvatarImageView() const { return buyerAvatarImageView_; }
    const std::shared_ptr<ui::Label>& godNameLabel() const { return godNameLabel_; }
    const std::shared_ptr<ui::Label>& buyerNameLabel() const { return buyerNameLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ui::Label>& hourLabel() const { return hourLabel_; }

private:
    void placeViews();

    std::shared_ptr<ui::ImageView> godAvatarImageView_;
    std::shared_ptr<ui::ImageView> buyerAvatarImageView_;
    std::shared_ptr<ui::Label> godNameLabel_;
    std::shared_ptr<ui::Label> buyerNameLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ui::Label> hourLabel_;
};

} // namespace kvr
