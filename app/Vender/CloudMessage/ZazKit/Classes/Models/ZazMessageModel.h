#pragma once
// One IM message as the chat table shows it, with its layout cached: the content's size, the
// content's insets inside the bubble and the bubble's inside the row, whether it shows an avatar
// and a nick, on which side it stands, and two margins. The values come from the model's layout
// configuration, member by member, else from the kit's default layout. Zero means "not computed";
// cleanCache() forgets the sizes so that the next layout computes them again.
#include "Vender/CloudMessage/ZazKit/ZazCellLayoutConfig.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionConfig.h"

#include "services/im/Message.h"
#include "ui/Geometry.h"

#include <memory>
#include <string>

namespace kvr {

class ZazMessageModel {
public:
    explicit ZazMessageModel(svc::im::MessagePtr message) : message_(std::move(message)) {}
    static std::shared_ptr<ZazMessageModel> initWithMessage(svc::im::MessagePtr message)
    {
        return std::make_shared<ZazMessageModel>(std::move(message));
    }

    const svc::im::MessagePtr& message() const { return message_; }
    /// A newer copy of the same message; the cached layout stays.
    void setMessage(svc::im::MessagePtr message) { message_ = std::move(message); }
    const std::shared_ptr<ZazCellLayoutConfig>& layoutConfig() const { return layoutConfig_; }
    void setLayoutConfig(std::shared_ptr<ZazCellLayoutConfig> config) { layoutConfig_ = std::move(config); }
    const std::shared_ptr<ZazSessionConfig>& sessionConfig() const { return sessionConfig_; }
    void setSessionConfig(std::shared_ptr<ZazSessionConfig> config) { sessionConfig_ = std::move(config); }

    /// Computes the layout for a row of `width` when it is not computed yet, or when forced.
    void calculateContent(double width, bool force);
    /// The five layout values, from the layout configuration or the default.
    void updateLayoutConfig();
    void cleanCache();

    ui::Size contentSize() const { return contentSize_; }
    ui::EdgeInsets contentViewInsets();
    ui::EdgeInsets bubbleViewInsets();
    bool shouldShowAvatar() const { return shouldShowAvatar_; }
    bool shouldShowNickName() const { return shouldShowNickName_; }
    bool shouldShowLeft() const { return shouldShowLeft_; }
    double avatarMargin() const { return avatarMargin_; }
    double nickNameMargin() const { return nickNameMargin_; }

    /// Set by the read-mark check; reads YES only once the peer has read the message.
    bool shouldShowReadLabel() const { return shouldShowReadLabel_ && message_ && message_->isRemoteRead; }
    void setShouldShowReadLabel(bool show) { shouldShowReadLabel_ = show; }

    /// The message's text.
    std::string description() const { return message_ ? message_->text : std::string(); }
    /// Models are equal when their messages have the same id.
    bool isEqual(const ZazMessageModel& other) const;

private:
    /// The layout configuration, else the kit's default.
    ZazCellLayoutConfig& layout() const;

    svc::im::MessagePtr message_;
    std::shared_ptr<ZazCellLayoutConfig> layoutConfig_;
    std::shared_ptr<ZazSessionConfig> sessionConfig_;
    ui::Size contentSize_;
    ui::EdgeInsets contentViewInsets_;
    ui::EdgeInsets bubbleViewInsets_;
    bool shouldShowAvatar_ = false;
    bool shouldShowNickName_ = false;
    bool shouldShowLeft_ = false;
    double avatarMargin_ = 0;
    double nickNameMargin_ = 0;
    bool shouldShowReadLabel_ = false;
};

} // namespace kvr
