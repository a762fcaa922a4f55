#pragma once
// The first row of a feed's detail: the author's head line (avatar, name, age, game icons, the
// distance and time), the picture or the video's cover with the love button over its top right,
// the follow button and the text. No counts and no latest comments, unlike the list row. The love
// button's picture tells the screen whether a tap is a first love or a repeated one.
#include "Models/FeedsListViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace kvr {

class FeedDetailContentCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "FeedContentCellId";
    static constexpr const char* kLovedImage = "list_FeedDetailLoveButton_loved.png";
    static constexpr const char* kUnlovedImage = "list_FeedDetailLoveButton_unloved.png";
    /// The game icons are tagged from here on, in order.
    static constexpr long kGameIconTag = 9527;
    static constexpr double kLoveButtonSide = 64;

    FeedDetailContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// Fills the row; may run again on a reused cell.
    void configWithViewModel(const FeedsListViewModel& model);
    /// Whether the love button shows the loved picture.
    bool showsLoved() const { return showsLovedImage(*feedLoveButton_); }
    static bool showsLovedImage(const ui::Button& loveButton);

    const std::shared_ptr<ui::ImageView>& userAvatarImageView() const { return userAvatarImageView_; }
    const ui::LabelPtr& userNameLabel() const { return userNameLabel_; }
    const ui::LabelPtr& userAgeLabel() const { return userAgeLabel_; }
    const ui::LabelPtr& feedExtraLabel() const { return feedExtraLabel_; }
    const std::shared_ptr<ui::ImageView>& feedImageView() const { return feedImageView_; }
    const ui::LabelPtr& feedContentLabel() const { return feedContentLabel_; }
    const ui::ButtonPtr& feedLoveButton() const { return feedLoveButton_; }
    const ui::ButtonPtr& followButton() const { return followButton_; }

    std::function<void()> feedUserAvatarImageViewTapActionBlock;
    std::function<void()> feedImageViewTapActionBlock;
    std::function<void(ui::Button& button)> feedLoveButtonActionBlock;
    std::function<void()> followActionBlock;

private:
    void fillGameIcons(const FeedsListViewModel& model);
    void layoutContent(const FeedsListViewModel& model);

    std::shared_ptr<ui::ImageView> userAvatarImageView_;
    ui::LabelPtr userNameLabel_;
    ui::LabelPtr userAgeLabel_;
    ui::LabelPtr feedExtraLabel_;
    std::shared_ptr<ui::ImageView> feedImageView_;
    ui::LabelPtr feedContentLabel_;
    ui::ButtonPtr feedLoveButton_;
    ui::ButtonPtr followButton_;
};

} // namespace kvr
