#pragma once
// The kit's default cell layout: content size, view and insets from the content configuration of
// the message's kind; an avatar except for notification views; a nick only for incoming messages
// of groups whose member nicks the user shows; incoming messages on the left; bubble insets that
// leave room for the avatar and the nick.
#include "ZazCellLayoutConfig.h"

namespace kvr {

class ZazCellLayoutDefaultConfig final : public ZazCellLayoutConfig {
public:
    std::optional<ui::Size> contentSize(const ZazMessageModel& model, double cellWidth) override;
    std::optional<std::string> cellContent(const ZazMessageModel& model) override;
    std::optional<ui::EdgeInsets> contentViewInsets(const ZazMessageModel& model) override;
    std::optional<ui::EdgeInsets> cellInsets(const ZazMessageModel& model) override;
    std::optional<bool> shouldShowAvatar(const ZazMessageModel& model) override;
    std::optional<bool> shouldShowNickName(const ZazMessageModel& model) override;
    std::optional<bool> shouldShowLeft(const ZazMessageModel& model) override;
    std::optional<double> avatarMargin(const ZazMessageModel& /*model*/) override { return 8; }
    std::optional<double> nickNameMargin(const ZazMessageModel& model) override;
    std::optional<std::vector<std::shared_ptr<ui::View>>> customViews(const ZazMessageModel& /*model*/) override
    {
        return std::vector<std::shared_ptr<ui::View>>{};
    }

private:
    /// Whether the model's own layout names the notification view as its content.
    bool showsNotificationView(const ZazMessageModel& model);
};

} // namespace kvr
