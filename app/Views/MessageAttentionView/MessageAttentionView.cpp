/*
 * Lays out a chat strip from a translucent background, a tip and two image buttons, all direct
 * subviews of the bar. The constructor sets looks and handlers, and layoutSubviews derives every
 * frame from the current bounds, so the bar follows a change of size. Following is left to the
 * owner's block, while closing is done here.
 */
#include "Views/MessageAttentionView/MessageAttentionView.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

namespace kvr {
namespace {

constexpr double kAttentionTipLeft = 10;
constexpr double kAttentionTipWidth = 250;
constexpr double kAttentionFollowRight = 37;
constexpr double kAttentionFollowWidth = 48;
constexpr double kAttentionFollowHeight = 20;
constexpr double kAttentionCloseRight = 8;
constexpr double kAttentionCloseTop = 7;
constexpr double kAttentionCloseWidth = 21;
constexpr double kAttentionCloseHeight = 26;

} // namespace

MessageAttentionView::MessageAttentionView(ui::Rect frame)
    : ui::View(frame),
      bgView_(std::make_shared<ui::View>()),
      tipLab_(std::make_shared<ui::Label>()),
      followBtn_(std::make_shared<ui::Button>()),
      closeBtn_(std::make_shared<ui::Button>())
{
    bgView_->setBackgroundColor(ui::Color::white(1, 0.75));
    tipLab_->setText(localizedString(kTipKey));
    tipLab_->setTextAlignment(ui::TextAlignment::Left);
    tipLab_->setFont(ui::Font::systemFont(13));
    tipLab_->setTextColor(zv::toColor("9b9b9b"));
    tipLab_->setBackgroundColor(ui::Color::clearColor());
    followBtn_->setImage(ui::Image::named("dongtai_newfriend_guanzhu"));
    // The bar owns the button, so the handler takes a plain this; a shared pointer to the bar
    // would form a cycle and keep both alive.
    followBtn_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { followBtnClick(); });
    closeBtn_->setImage(ui::Image::named("attentionClose.png"));
    closeBtn_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { closeBtnClick(); });
    // The background goes in first so that it lies beneath the tip and the buttons.
    addSubview(bgView_);
    addSubview(tipLab_);
    addSubview(followBtn_);
    addSubview(closeBtn_);
}

void MessageAttentionView::followBtnClick()
{
    if (attentionBlock_)
        attentionBlock_();
}

void MessageAttentionView::closeBtnClick() { removeFromSuperview(); }

void MessageAttentionView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const auto size = bounds().size;
    bgView_->setFrame(bounds());
    tipLab_->setFrame({kAttentionTipLeft, 0, kAttentionTipWidth, size.height});
    // Counted from the right edge: a bar 375 wide and 40 high puts this button at x 290, y 10, and
    // the close button at x 346, which leaves 8 pt between them.
    followBtn_->setFrame({size.width - kAttentionFollowRight - kAttentionFollowWidth, (size.height - kAttentionFollowHeight) / 2,
                          kAttentionFollowWidth, kAttentionFollowHeight});
    closeBtn_->setFrame({size.width - kAttentionCloseRight - kAttentionCloseWidth, kAttentionCloseTop, kAttentionCloseWidth,
                         kAttentionCloseHeight});
}

} // namespace kvr
