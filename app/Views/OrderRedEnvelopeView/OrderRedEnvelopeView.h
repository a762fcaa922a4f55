#pragma once
// The full-screen popup that invites the buyer, after an order, to share a red-envelope gift with
// WeChat friends or to the moments timeline: a dimmed backdrop with a white card holding the
// red-envelope picture, a close button and the two share buttons.
//
// The popup knows nothing of orders or sharing: it is shown and closed through its hidden flag.
// The close button, or a touch that begins on the backdrop itself, hides it; touches on the card do
// nothing; a share tap runs its block and leaves the popup shown.
//
// `OrderRedEnvelopeHost` is what a screen hosting the popup keeps: the popup, created hidden on the
// key window, and the share content it sends (the cached order share info with its defaults, and
// the picture downloaded once). The popup leaves the window when the host goes away.
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class OrderRedEnvelopeView : public ui::View {
public:
    static constexpr double kCardSide = 280;

    explicit OrderRedEnvelopeView(ui::Rect frame);

    std::function<void()> shareWechatFriendsButtonActionBlock;
    std::function<void()> shareWechatTimeLineButtonActionBlock;
    void setShareWechatFriendsButtonActionBlock(std::function<void()> block)
    {
        shareWechatFriendsButtonActionBlock = std::move(block);
    }
    void setShareWechatTimeLineButtonActionBlock(std::function<void()> block)
    {
        shareWechatTimeLineButtonActionBlock = std::move(block);
    }

    const std::shared_ptr<ui::View> bgView;
    const ui::ImageViewPtr redEnvelopeImageView;
    const ui::ButtonPtr cancelButton;
    const ui::ButtonPtr shareWechatFriendsButton;
    const ui::ButtonPtr shareWechatTimeLineButton;

    /// The backdrop hears touches: one that begins outside the card closes the popup.
    bool takesTouches() const override { return true; }
    void touchesBegan(const ui::Touches& touches) override;

private:
    void buildLayout();
};

class OrderRedEnvelopeHost : public std::enable_shared_from_this<OrderRedEnvelopeHost> {
public:
    /// The popup, hidden, on the key window, with its two shares and their content.
    static std::shared_ptr<OrderRedEnvelopeHost> create();
    ~OrderRedEnvelopeHost();

    const std::shared_ptr<OrderRedEnvelopeView>& orderRedEnvelopeView() const { return view_; }
    void show() { view_->setHidden(false); }

    std::string share_title;
    std::string share_describe;
    std::string share_url;
    /// None until the picture has arrived (or when it failed): a share then goes without it.
    ui::ImagePtr share_image;

    /// Reads the cached order share info and downloads its picture.
    void getOrderShareInfo();

private:
    OrderRedEnvelopeHost();
    /// Shares the content to WeChat: mode 0 a chat, 1 the timeline.
    void share(int shareMode) const;

    std::shared_ptr<OrderRedEnvelopeView> view_;
};

} // namespace kvr
