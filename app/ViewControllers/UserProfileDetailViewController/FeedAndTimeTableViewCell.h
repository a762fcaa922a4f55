#pragma once
// One feed on the feeds tab of a profile: a thin band with distance and time, the picture at full
// width, the text, a separator and three equal buttons (comment, love, reward), each followed by
// its count. The row only shows the feed and reports taps with the tapped button.
#include "Models/FeedsListViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class FeedAndTimeTableViewCell : public ui::TableViewCell {
public:
    using ButtonBlock = std::function<void(ui::Button& tapped)>;

    FeedAndTimeTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ui::View>& topView() const { return topView_; }
    const ui::ImageViewPtr& feedImageView() const { return feedImageView_; }
    const ui::LabelPtr& feedContentLabel() const { return feedContentLabel_; }
    const ui::ButtonPtr& commentButton() const { return commentButton_; }
    const ui::ButtonPtr& rewardButton() const { return rewardButton_; }
    const ui::ButtonPtr& loveButton() const { return loveButton_; }
    const ui::LabelPtr& loveCountLabel() const { return loveCountLabel_; }
    const ui::LabelPtr& rewardCountLabel() const { return rewardCountLabel_; }
    const ui::LabelPtr& commentCountLabel() const { return commentCountLabel_; }
    const std::shared_ptr<ui::View>& separatorView() const { return separatorView_; }
    const ui::LabelPtr& distanceLabel() const { return distanceLabel_; }

    ButtonBlock loveButtonActionBlock;
    ButtonBlock commentButtonActionBlock;
    ButtonBlock rewardButtonActionBlock;

    /// Every text, picture and flag anew, so nothing of a feed shown before stays.
    void configWithViewModel(const FeedsListViewModel& model, bool isRewardHidden, bool isRewardEnable);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> topView_;
    ui::ImageViewPtr feedImageView_;
    ui::LabelPtr feedContentLabel_;
    ui::ButtonPtr commentButton_;
    ui::ButtonPtr rewardButton_;
    ui::ButtonPtr loveButton_;
    ui::LabelPtr loveCountLabel_;
    ui::LabelPtr rewardCountLabel_;
    ui::LabelPtr commentCountLabel_;
    std::shared_ptr<ui::View> separatorView_;
    ui::LabelPtr distanceLabel_;
    double feedImageHeight_ = 0;
};

} // namespace kvr
