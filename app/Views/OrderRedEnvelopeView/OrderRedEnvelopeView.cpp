/*
 * Shows the share popup and supplies what its buttons send. The view only turns taps into calls of
 * its two blocks; the host fills those blocks, reads the share texts from the cache and loads the
 * picture. A tap thus goes from button to block to `share`, which sends whatever the host's fields
 * hold at that moment. Hiding the popup keeps it on the window, so `show` can bring it back until
 * the host is destroyed.
 */
#include "Views/OrderRedEnvelopeView/OrderRedEnvelopeView.h"

#include "KShareMethod.h"
#include "KvrNestCacheManager.h"
#include "Models/OrderShareInfoViewModel.h"

#include "ui/Application.h"
#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"
#include "ui/Window.h"

namespace kvr {
namespace {

const ui::Size kRedEnvelopeShareButtonSize{240, 40};

ui::ButtonPtr redEnvelopeShareButton(const std::string& image, const std::string& title)
{
    auto button = std::make_shared<ui::Button>();
    button->setImage(ui::Image::named(image));
    button->setTitle(title);
    button->setTitleColor(ui::Color::blackColor());
    button->titleLabel()->setFont(ui::Font::systemFont(13));
    button->setBackgroundColor(ui::Color::whiteColor());
    button->setCornerRadius(5);
    button->setClipsToBounds(true);
    button->setBorderWidth(0.5);
    button->setBorderColor(ui::Color::white(0.898));
    return button;
}

} // namespace

OrderRedEnvelopeView::OrderRedEnvelopeView(ui::Rect frame)
    : ui::View(frame),
      bgView(std::make_shared<ui::View>()),
      redEnvelopeImageView(std::make_shared<ui::ImageView>(ui::Image::named("orderRedEnvelope"))),
      cancelButton(std::make_shared<ui::Button>()),
      shareWechatFriendsButton(redEnvelopeShareButton("orderWechat", "微信好友")),
      shareWechatTimeLineButton(redEnvelopeShareButton("orderTimeLine", "微信朋友圈"))
{
    setBackgroundColor(ui::Color::blackColor().withAlpha(0.5));
    bgView->setBackgroundColor(ui::Color::white(0.973));
    bgView->setCornerRadius(10);
    bgView->setClipsToBounds(true);
    cancelButton->setImage(ui::Image::named("iconfont-cha"));
    cancelButton->setAccessibilityLabel("关闭");
    // Captures a plain `this`: the view owns the button and the button its action, so a shared
    // pointer here would keep the view alive for good.
    cancelButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { setHidden(true); });
    shareWechatFriendsButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
        // The block is looked up at the tap, not when the action is added, so it can be set or
        // replaced later; while it is empty a tap does nothing.
        if (shareWechatFriendsButtonActionBlock)
            shareWechatFriendsButtonActionBlock();
    });
    shareWechatTimeLineButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
        if (shareWechatTimeLineButtonActionBlock)
            shareWechatTimeLineButtonActionBlock();
    });
    buildLayout();
}

void OrderRedEnvelopeView::buildLayout()
{
    // Views go into the tree before the constraints, which refer to superviews and siblings.
    addSubview(bgView);
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>>{
             redEnvelopeImageView, cancelButton, shareWechatFriendsButton, shareWechatTimeLineButton})
        bgView->addSubview(view);
    bgView->makeConstraints([](ui::ConstraintMaker& make) {
        make.center().equalToSuperview();
        make.size().equalTo(ui::Size{kCardSide, kCardSide});
    });
    redEnvelopeImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalToSuperview().offset(10);
        make.size().equalTo(ui::Size{135, 140});
    });
    cancelButton->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().right().equalToSuperview();
        make.size().equalTo(ui::Size{25, 25});
    });
    // Measured down the card, the picture ends at 150, this button runs from 170 to 210 and the
    // next from 220 to 260, which leaves 20 of the 280 below.
    shareWechatFriendsButton->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalTo(redEnvelopeImageView, ui::LayoutAttribute::Bottom).offset(20);
        make.size().equalTo(kRedEnvelopeShareButtonSize);
    });
    shareWechatTimeLineButton->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalTo(shareWechatFriendsButton, ui::LayoutAttribute::Bottom).offset(10);
        make.size().equalTo(kRedEnvelopeShareButtonSize);
    });
}

void OrderRedEnvelopeView::touchesBegan(const ui::Touches& touches)
{
    // Touches on the card reach the popup through the responder chain: only the backdrop closes it.
    if (touches.empty())
        return;
    // Brings the first touch into this view's coordinates, the ones the card's frame is given in.
    // On a 375 by 667 view the card spans x 47.5 to 327.5 and y 193.5 to 473.5, so a touch at (20,
    // 300) closes and one at (100, 300) doesn't.
    const auto point = convertPointFrom(touches.front().location, nullptr);
    if (!bgView->frame().contains(point))
        setHidden(true);
}

// ---- The host's part ----

OrderRedEnvelopeHost::OrderRedEnvelopeHost()
    : view_(std::make_shared<OrderRedEnvelopeView>(ui::Screen::main().bounds()))
{
    view_->setHidden(true);
}

std::shared_ptr<OrderRedEnvelopeHost> OrderRedEnvelopeHost::create()
{
    // Uses `new` because the constructor is private, out of reach of `make_shared`.
    std::shared_ptr<OrderRedEnvelopeHost> host(new OrderRedEnvelopeHost());
    // With no key window the host is still returned, but its popup isn't on screen.
    if (const auto window = ui::Application::shared().keyWindow())
        window->addSubview(host->view_);
    // Must wait until a shared pointer owns the host: inside the constructor `weak_from_this`
    // would be empty and the picture would never be stored.
    host->getOrderShareInfo();
    // The host owns the view and the view owns the blocks, so a strong capture would form a cycle
    // and the destructor would never take the popup off the window.
    const std::weak_ptr<OrderRedEnvelopeHost> weak = host;
    host->view_->setShareWechatFriendsButtonActionBlock([weak] {
        if (const auto self = weak.lock())
            self->share(0);
    });
    host->view_->setShareWechatTimeLineButtonActionBlock([weak] {
        if (const auto self = weak.lock())
            self->share(1);
    });
    return host;
}

OrderRedEnvelopeHost::~OrderRedEnvelopeHost() { view_->removeFromSuperview(); }

void OrderRedEnvelopeHost::getOrderShareInfo()
{
    // With nothing cached, an empty info goes in and the view model supplies the texts.
    const auto cached = KvrNestCacheManager::defaultManager().getOrderShareInfo();
    const OrderShareInfoViewModel content(cached ? *cached : OrderShareInfo{});
    share_title = content.title;
    share_describe = content.share_describe;
    share_url = content.share_url;
    // The loader completes on the main queue, where the share taps read the picture.
    ui::WebImage::shared().load(content.share_image, [weak = weak_from_this()](ui::ImagePtr image, const std::string&) {
        // A host destroyed during the download is not revived; the picture is just dropped.
        if (const auto self = weak.lock())
            self->share_image = std::move(image);
    });
}

void OrderRedEnvelopeHost::share(int shareMode) const
{
    // Sends even while `share_image` is still null, so a tap never waits for the download.
    KShareMethod::weixinShareWithTitle(share_title, share_describe, share_image, share_url, shareMode);
}

} // namespace kvr
