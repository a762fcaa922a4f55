/*
 * Makes content views by class name and gives them their shared behaviour: bubble picture, size,
 * touch routing and event delivery. makeContentView finds a maker in a process-wide registry
 * guarded by a mutex, runs it, then initialises the view, which creates the bubble that refresh
 * needs. Each refresh stores the model, which the direction, progress and event helpers read, and
 * asks for a new layout. Touches reach virtual handlers, from which a subclass can call sendEvent
 * to inform the delegate.
 */
#include "ZazSessionMessageContentView.h"

#include "ZazSessionAudioContentView.h"
#include "ZazSessionFileTransContentView.h"
#include "ZazSessionImageContentView.h"
#include "ZazSessionLocationContentView.h"
#include "ZazSessionNetChatNotifyContentView.h"
#include "ZazSessionNotificationContentView.h"
#include "ZazSessionTextContentView.h"
#include "ZazSessionUnknowContentView.h"
#include "ZazSessionVideoContentView.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"

#include <map>
#include <mutex>

namespace kvr {
namespace {

constexpr ui::EdgeInsets kZazBubbleCaps{18, 25, 17, 25};
constexpr double kZazMediaCornerRadius = 13;

template <class View>
ZazSessionMessageContentView::Maker zazViewMaker()
{
    return [] { return std::make_shared<View>(); };
}

struct ZazContentViewRegistry {
    std::mutex mutex;
    std::map<std::string, ZazSessionMessageContentView::Maker> makers{
        {"ZazSessionTextContentView", zazViewMaker<ZazSessionTextContentView>()},
        {"ZazSessionImageContentView", zazViewMaker<ZazSessionImageContentView>()},
        {"ZazSessionAudioContentView", zazViewMaker<ZazSessionAudioContentView>()},
        {"ZazSessionVideoContentView", zazViewMaker<ZazSessionVideoContentView>()},
        {"ZazSessionFileTransContentView", zazViewMaker<ZazSessionFileTransContentView>()},
        {"ZazSessionLocationContentView", zazViewMaker<ZazSessionLocationContentView>()},
        {"ZazSessionNotificationContentView", zazViewMaker<ZazSessionNotificationContentView>()},
        {"ZazSessionNetChatNotifyContentView", zazViewMaker<ZazSessionNetChatNotifyContentView>()},
        {"ZazSessionUnknowContentView", zazViewMaker<ZazSessionUnknowContentView>()},
    };
};

// A function-local static is built on first use, once even with several threads, so a registration
// made during static initialisation also finds the built-in makers in place.
ZazContentViewRegistry& zazContentViewRegistry()
{
    static ZazContentViewRegistry registry;
    return registry;
}

// An empty maker or one that throws a std::exception gives null, which makeContentView turns into
// the unknown-kind view; other exception types pass through.
std::shared_ptr<ZazSessionMessageContentView> zazTryMake(const ZazSessionMessageContentView::Maker& maker,
                                                        const std::string& className)
{
    try {
        return maker ? maker() : nullptr;
    } catch (const std::exception& error) {
        KVR_LOGW("content view {} not made: {}", className, error.what());
        return nullptr;
    }
}

} // namespace

void zazMaskMediaView(ui::View& view)
{
    view.setCornerRadius(kZazMediaCornerRadius);
    view.setClipsToBounds(true);
}

ZazSessionMessageContentView::ZazSessionMessageContentView() : Control(ui::Rect{0, 0, 60, 30}) {}

// The actions call virtual handlers, so a subclass reacts to a touch by overriding one, without
// registering again. An override that adds subviews calls this first, which puts the bubble behind
// them.
void ZazSessionMessageContentView::initSessionMessageContentView()
{
    addAction(ui::ControlEvent::TouchDown, [this](ui::Control& sender) { onTouchDown(sender); });
    addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& sender) { onTouchUpInside(sender); });
    addAction(ui::ControlEvent::TouchUpOutside, [this](ui::Control& sender) { onTouchUpOutside(sender); });
    bubbleImageView_ = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 60, 30});
    bubbleImageView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    addSubview(bubbleImageView_);
}

void ZazSessionMessageContentView::registerContentView(const std::string& className, Maker maker)
{
    auto& registry = zazContentViewRegistry();
    std::lock_guard lock(registry.mutex);
    // A name already present gets the new maker, so built-in kinds can be replaced too.
    registry.makers[className] = std::move(maker);
}

std::shared_ptr<ZazSessionMessageContentView> ZazSessionMessageContentView::makeContentView(const std::string& className)
{
    // The maker is copied under the lock and run after its release: the mutex is not recursive, so
    // a maker that registers or makes another view would otherwise deadlock.
    Maker maker;
    {
        auto& registry = zazContentViewRegistry();
        std::lock_guard lock(registry.mutex);
        if (const auto found = registry.makers.find(className); found != registry.makers.end())
            maker = found->second;
    }
    auto view = zazTryMake(maker, className);
    if (!view) {
        KVR_LOGW("no content view named {}: shown as an unknown kind", className);
        view = std::make_shared<ZazSessionUnknowContentView>();
    }
    // Done here rather than in the constructor, where a virtual call would not reach the
    // subclass's override.
    view->initSessionMessageContentView();
    return view;
}

void ZazSessionMessageContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    // Stored first because outgoing() below reads model_. A null model gives a zero size and the
    // incoming pictures.
    model_ = model;
    setBounds({{0, 0}, model_ ? bubbleViewSize(*model_) : ui::Size{}});
    const bool isOutgoing = outgoing();
    bubbleImageView_->setImage(chatBubbleImageForState(ui::ControlState::Normal, isOutgoing));
    bubbleImageView_->setHighlightedImage(chatBubbleImageForState(ui::ControlState::Highlighted, isOutgoing));
    bubbleImageView_->setFrame(bounds());
    setNeedsLayout();
}

ui::ImagePtr ZazSessionMessageContentView::chatBubbleImageForState(unsigned state, bool isOutgoing)
{
    if (state != ui::ControlState::Normal && state != ui::ControlState::Highlighted)
        return nullptr;
    const auto image = ui::Image::named(isOutgoing ? "chat_sender_bg.png" : "chat_receiver_bg.png");
    return image ? image->resizable(kZazBubbleCaps) : nullptr;
}

ui::Size ZazSessionMessageContentView::bubbleViewSize(ZazMessageModel& model)
{
    const ui::Size content = model.contentSize();
    const ui::EdgeInsets insets = model.contentViewInsets();
    // Content of 100 x 20 with insets of 10 on all sides gives 120 x 38; with everything zero the
    // height would be -2 and is held at 0.
    return {std::max(0.0, content.width + insets.left + insets.right),
            std::max(0.0, content.height + insets.top + insets.bottom - 2)};
}

void ZazSessionMessageContentView::setHighlighted(bool highlighted)
{
    Control::setHighlighted(highlighted);
    // There is no bubble before initialisation, so a highlight that comes earlier reaches only the
    // control.
    if (bubbleImageView_)
        bubbleImageView_->setHighlighted(highlighted);
}

ui::Rect ZazSessionMessageContentView::contentRect() const
{
    if (!model_)
        return {};
    const ui::EdgeInsets insets = model_->contentViewInsets();
    // The 2 points are cut from the view's height, not from this rectangle, so the gap below the
    // content is the bottom inset less 2.
    return {insets.left, insets.top, model_->contentSize().width, model_->contentSize().height};
}

bool ZazSessionMessageContentView::outgoing() const { return model_ && model_->message() && model_->message()->isOutgoingMsg; }

bool ZazSessionMessageContentView::sending() const
{
    return model_ && model_->message() && model_->message()->deliveryState == svc::im::DeliveryState::Delivering;
}

float ZazSessionMessageContentView::transportProgress() const
{
    if (!model_ || !model_->message())
        return 0;
    return svc::im::ChatClient::sharedClient().chatManager().messageTransportProgress(*model_->message());
}

ui::Color ZazSessionMessageContentView::textColorByDirection() const
{
    return outgoing() ? ui::Color::whiteColor() : ui::Color::blackColor();
}

void ZazSessionMessageContentView::sendEvent(const std::string& name, std::shared_ptr<ui::ImageView> imageView, std::any data)
{
    // The strong pointer keeps the delegate alive through the call; with no delegate left the
    // event is dropped.
    const auto listener = delegate.lock();
    if (!listener)
        return;
    ZazKitEvent event;
    event.eventName = name;
    event.messageModel = model_;
    event.imageView = std::move(imageView);
    event.data = std::move(data);
    listener->onCatchEvent(event);
}

} // namespace kvr
