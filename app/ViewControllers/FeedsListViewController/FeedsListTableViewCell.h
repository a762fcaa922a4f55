#pragma once
// One feed of the timeline's lists: the author's head line (avatar, name, age, god icons, distance
// and time, follow button), the picture, the text, the action row (the say button and the comment,
// love and reward buttons with their counts), the latest comments and a strip between rows. The
// row only shows a feed and reports taps; its owner wires the three action buttons.
//
// Made with kUserFeedsCellId (the viewer's own feed list) the row has no say button, no line under
// the action row and no comment preview. Compact mode leaves out the head line and the strip and
// puts the picture at the top. The row's height is the model's feedCellHeight + 57.
#include "Models/FeedsListViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kvr {

class FeedsListTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kFeedsListCellId = "FeedsListCellId";
    static constexpr const char* kUserFeedsCellId = "UserFeedsListCellId";
    static constexpr std::size_t kGameIconCount = 5;

    /// `initWithStyle:reuseIdentifier:`
    FeedsListTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const ui::ImageViewPtr& userAvatarImageView() const { return userAvatarImageView_; }
    const ui::LabelPtr& userNameLabel() const { return userNameLabel_; }
    const ui::LabelPtr& userAgeLabel() const { return userAgeLabel_; }
    const ui::LabelPtr& feedExtraLabel() const { return feedExtraLabel_; }
    const ui::ImageViewPtr& feedImageView() const { return feedImageView_; }
    const ui::LabelPtr& feedContentLabel() const { return feedContentLabel_; }
    const ui::ButtonPtr& commentButton() const { return commentButton_; }
    const ui::ButtonPtr& loveButton() const { return loveButton_; }
    const ui::ButtonPtr& rewardButton() const { return rewardButton_; }
    const ui::LabelPtr& commentCountLabel() const { return commentCountLabel_; }
    const ui::LabelPtr& loveCountLabel() const { return loveCountLabel_; }
    const ui::LabelPtr& rewardCountLabel() const { return rewardCountLabel_; }
    const std::shared_ptr<ui::View>& separatorView() const { return separatorView_; }
    /// None in a row of the viewer's own list.
    const ui::ButtonPtr& sayButton() const { return sayButton_; }
    const std::shared_ptr<ui::View>& separatorView2() const { return separatorView2_; }
    const std::shared_ptr<ui::View>& latestCommentView() const { return latestCommentView_; }
    const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }
    const ui::ButtonPtr& followButton() const { return followButton_; }
    const std::array<ui::ImageViewPtr, kGameIconCount>& gameIconImageViewArray() const { return gameIconImageViewArray_; }

    using ButtonAction = std::function<void(ui::Button& tapped)>;
    /// Whatever the comment, reward and love buttons ran before is replaced by these (touch-up-inside).
    void setActionButtonActions(const ButtonAction& comment, const ButtonAction& reward, const ButtonAction& love);

    std::function<void()> userAvatarImageViewTapActionBlock;
    std::function<void()> commentActionBlock;
    std::function<void()> followActionBlock;

    /// Reward shown and enabled, head line shown.
    void configWithViewModel(const FeedsListViewModel& model);
    /// `isHiddenBottomView` is compact mode.
    void configWithViewModel(const FeedsListViewModel& model, bool isRewardHidden, bool isRewardEnable, bool isHiddenBottomView);
    void setupConstrainAndUIWithShouldHideTop(bool shouldHideTop, const FeedsListViewModel& model);
    void fillCommentData(const FeedsListViewModel& model);

    void userAvatarImageViewTapAction();
    void followButtonAction();
    void saySomethingAction();

private:
    void layoutHeadLine();
    /// The action row's buttons and counts below `separatorBottom`.
    void layoutActionRow(double separatorBottom);

    ui::ImageViewPtr userAvatarImageView_;
    ui::LabelPtr userNameLabel_;
    ui::LabelPtr userAgeLabel_;
    ui::LabelPtr feedExtraLabel_;
    ui::ImageViewPtr feedImageView_;
    ui::LabelPtr feedContentLabel_;
    ui::ButtonPtr commentButton_;
    ui::ButtonPtr loveButton_;
    ui::ButtonPtr rewardButton_;
    ui::LabelPtr commentCountLabel_;
    ui::LabelPtr loveCountLabel_;
    ui::LabelPtr rewardCountLabel_;
    std::shared_ptr<ui::View> separatorView_;
    ui::ButtonPtr sayButton_;
    std::shared_ptr<ui::View> separatorView2_;
    std::shared_ptr<ui::View> latestCommentView_;
    std::shared_ptr<ui::View> bottomView_;
    ui::ButtonPtr followButton_;
    std::array<ui::ImageViewPtr, kGameIconCount> gameIconImageViewArray_;
};

} // namespace kvr
