/*
 * Shows message text in a rich-text label and passes link taps on as events. The label calls a
 * small listener, which calls onLinkClicked on the view, and that sends the link's data to the
 * view's own delegate.
 */
#include "ZazSessionTextContentView.h"

namespace kvr {
namespace {

// The label reports link taps to its content view, which it must not keep alive.
class ZazTextLinkListener final : public ZazAttributedLabelDelegate {
public:
    explicit ZazTextLinkListener(ZazSessionTextContentView& view) : view_(view) {}
    void zazAttributedLabel(ZazAttributedLabel& /*label*/, const std::any& linkData) override { view_.onLinkClicked(linkData); }

private:
    // A plain reference, so the listener must not be called once the view is gone.
    ZazSessionTextContentView& view_;
};

} // namespace

void ZazSessionTextContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    textLabel_ = std::make_shared<ZazAttributedLabel>();
    // The member owns the listener, so it lives as long as the view, whatever kind of pointer the
    // label keeps.
    labelDelegate_ = std::make_shared<ZazTextLinkListener>(*this);
    textLabel_->delegate = labelDelegate_;
    textLabel_->numberOfLines = 0;
    textLabel_->lineBreakMode = ui::LineBreakMode::WordWrap;
    textLabel_->setFont(ui::Font::systemFont(16));
    textLabel_->setBackgroundColor(ui::Color::clearColor());
    addSubview(textLabel_);
}

void ZazSessionTextContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    // A missing model or message clears the text, so a reused view shows nothing old.
    textLabel_->zaz_setText(model && model->message() ? model->message()->text : std::string());
    textLabel_->setTextColor(textColorByDirection());
}

void ZazSessionTextContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    textLabel_->setFrame(contentRect());
}

void ZazSessionTextContentView::onLinkClicked(const std::any& linkData) { sendEvent(kZazKitEventNameTapLabelLink, nullptr, linkData); }

} // namespace kvr
