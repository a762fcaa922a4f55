#pragma once
// The row of one chat message: the sender's avatar and nick, the message's content view (the
// bubble, one class per cell, made on first use from the layout configuration) and the marks
// around the bubble: retry button, busy indicator, unplayed-voice dot and, for outgoing messages of
// person-to-person chats once delivered, the read or delivered mark. Taps and presses go to the
// cell's delegate.
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazMessageModel.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionMessageContentView.h"
#include "Vender/CloudMessage/ZazKit/ZazAvatarImageView.h"
#include "Vender/CloudMessage/ZazKit/ZazBadgeView.h"
#include "Vender/CloudMessage/ZazKit/ZazKitEvent.h"

#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

/// What a message cell reports; every member is optional (does nothing here).
class ZazMessageCellDelegate {
public:
    virtual ~ZazMessageCellDelegate() = default;
    virtual void onTapCell(const ZazKitEvent& /*event*/) {}
    virtual void onRetryMessage(const svc::im::MessagePtr& /*message*/) {}
    virtual void onLongPressCell(const svc::im::MessagePtr& /*message*/, ZazSessionMessageContentView& /*view*/) {}
    /// The sender's account (the IM message's own sender, never a field the sender wrote).
    virtual void onTapAvatar(const std::string& /*userId*/) {}
    virtual void onLongPressAvatar(const svc::im::MessagePtr& /*message*/) {}
};

class ZazMessageCell : public ui::TableViewCell, public ZazMessageContentViewDelegate, public ZazPlayAudioUIDelegate {
public:
    static constexpr const char* kClassName = "ZazMessageCell";
    /// Gaps between the bubble and the retry button or busy indicator.
    static constexpr double kAudioGapLeft = 13, kAudioGapRight = 15, kGapLeft = 10, kGapRight = 8;

    explicit ZazMessageCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});
    ~ZazMessageCell() override;

    /// The content view class of the model: its layout configuration's, else the kit default's.
    static std::string contentViewClassName(ZazMessageModel& model);

    void refreshData(const std::shared_ptr<ZazMessageModel>& model);
    void layoutSubviews() override;
    void onCatchEvent(const ZazKitEvent& event) override;
    void startPlayingAudioUI() override;
    /// Shows the current model again.
    void injected() { refreshData(model_); }

    const std::shared_ptr<ZazMessageModel>& model() const { return model_; }
    const std::shared_ptr<ZazAvatarImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ZazSessionMessageContentView>& bubbleView() const { return bubbleView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& traningActivityIndicator() const { return traningActivityIndicator_; }
    const std::shared_ptr<ui::Button>& retryButton() const { return retryButton_; }
    const std::shared_ptr<ZazBadgeView>& audioPlayedIcon() const { return audioPlayedIcon_; }
    const std::shared_ptr<ui::Label>& readLabel() const { return readLabel_; }
    const std::vector<std::shared_ptr<ui::View>>& customViews() const { return customViews_; }
    void setCustomViews(std::vector<std::shared_ptr<ui::View>> views) { customViews_ = std::move(views); }
    /// The cell's long-press recogniser.
    const std::shared_ptr<ui::LongPressGestureRecognizer>& longPressGesture() const { return longPress_; }

    std::weak_ptr<ZazMessageCellDelegate> messageDelegate;

private:
    void makeComponents();
    void refresh();
    void makeBubbleView();
    void refreshCustomViews();
    void refreshMarks();
    bool showsUnplayedDot() const;
    void onRetry();
    void onTapAvatar();
    void headImageLongPressed(ui::GestureRecognizer& recognizer);
    void longPressCell(ui::GestureRecognizer& recognizer);
    /// Places `control` beside the bubble, centred on its height, with the kind's gap.
    void placeBesideBubble(ui::View& control);

    std::shared_ptr<ZazMessageModel> model_;
    std::shared_ptr<ZazAvatarImageView> headImageView_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ZazSessionMessageContentView> bubbleView_;
    std::shared_ptr<ui::ActivityIndicatorView> traningActivityIndicator_;
    std::shared_ptr<ui::Button> retryButton_;
    std::shared_ptr<ZazBadgeView> audioPlayedIcon_;
    std::shared_ptr<ui::Label> readLabel_;
    std::vector<std::shared_ptr<ui::View>> customViews_;
    std::shared_ptr<ui::LongPressGestureRecognizer> longPress_;
};

} // namespace kvr
