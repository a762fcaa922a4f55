#pragma once
// The base of every message content view: a control that draws the bubble background and the
// content of one message, and turns touches into events for its cell. Subclasses override what
// they need (refresh, layout, bubble picture, bubble size, progress, the three touch events) and
// call the base first. Views are made by class name from a registry: the kit's own kinds are in it
// from the start, the app adds its custom kinds, and an unknown name gives the unknown-kind view.
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazMessageModel.h"
#include "Vender/CloudMessage/ZazKit/ZazKitEvent.h"

#include "ui/Control.h"
#include "ui/ImageView.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class ZazMessageContentViewDelegate {
public:
    virtual ~ZazMessageContentViewDelegate() = default;
    virtual void onCatchEvent(const ZazKitEvent& event) = 0;
};

class ZazPlayAudioUIDelegate {
public:
    virtual ~ZazPlayAudioUIDelegate() = default;
    virtual void startPlayingAudioUI() = 0;
    /// Retries a failed download; false when the delegate does not offer it.
    virtual bool retryDownloadMsg() { return false; }
};

class ZazSessionMessageContentView : public ui::Control {
public:
    using Maker = std::function<std::shared_ptr<ZazSessionMessageContentView>()>;

    /// 60 x 30, with the bubble as its first subview; call initSessionMessageContentView() after
    /// making it (makeContentView does).
    ZazSessionMessageContentView();
    virtual void initSessionMessageContentView();

    /// Registers the maker of a content view class.
    static void registerContentView(const std::string& className, Maker maker);
    /// A new, initialised view of the class; the unknown-kind view for a name without a maker or
    /// a maker that fails.
    static std::shared_ptr<ZazSessionMessageContentView> makeContentView(const std::string& className);

    virtual void refresh(const std::shared_ptr<ZazMessageModel>& model);
    virtual void updateProgress(float /*progress*/) {}
    virtual void onTouchDown(ui::Control& /*sender*/) {}
    virtual void onTouchUpInside(ui::Control& /*sender*/) {}
    virtual void onTouchUpOutside(ui::Control& /*sender*/) {}
    /// "chat_sender_bg.png" or "chat_receiver_bg.png" stretched, for the normal and highlighted
    /// states; none for any other state.
    virtual ui::ImagePtr chatBubbleImageForState(unsigned state, bool outgoing);
    /// The content size plus the insets, 2 points less high.
    virtual ui::Size bubbleViewSize(ZazMessageModel& model);
    void setHighlighted(bool highlighted) override;

    const std::shared_ptr<ZazMessageModel>& model() const { return model_; }
    const std::shared_ptr<ui::ImageView>& bubbleImageView() const { return bubbleImageView_; }
    void setBubbleImageView(std::shared_ptr<ui::ImageView> view) { bubbleImageView_ = std::move(view); }
    std::weak_ptr<ZazMessageContentViewDelegate> delegate;

protected:
    /// The content's rectangle inside the view: the model's insets and content size.
    ui::Rect contentRect() const;
    bool outgoing() const;
    /// The message's object as `Object`, when the model's message carries one.
    template <class Object>
    const Object* messageObject() const
    {
        const auto* message = model_ ? model_->message().get() : nullptr;
        return message ? dynamic_cast<const Object*>(message->messageObject.get()) : nullptr;
    }
    /// The message's custom attachment as `Attachment`, when the model's message carries one.
    template <class Attachment>
    Attachment* messageAttachment() const
    {
        const auto* message = model_ ? model_->message().get() : nullptr;
        const auto attachment = message ? message->attachment() : nullptr;
        return dynamic_cast<Attachment*>(attachment.get());
    }
    /// Whether the message is being sent.
    bool sending() const;
    /// How far the message's file has travelled, 0 to 1.
    float transportProgress() const;
    /// Hands an event of `name` about the model to the delegate.
    void sendEvent(const std::string& name, std::shared_ptr<ui::ImageView> imageView = nullptr, std::any data = {});
    /// White text for an outgoing message, black for an incoming one.
    ui::Color textColorByDirection() const;

private:
    std::shared_ptr<ZazMessageModel> model_;
    std::shared_ptr<ui::ImageView> bubbleImageView_;
};

/// Rounds the view's corners by 13 points, as media bubbles are.
void zazMaskMediaView(ui::View& view);

} // namespace kvr
