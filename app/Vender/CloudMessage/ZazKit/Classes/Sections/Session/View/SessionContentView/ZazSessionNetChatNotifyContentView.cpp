/*
 * Shows a call notice as wrapped 14-point text in the ordinary bubble, coloured by direction and
 * laid out in the content rectangle the model gives.
 */
#include "ZazSessionNetChatNotifyContentView.h"

#include "Vender/CloudMessage/ZazKit/ZazKitUtil.h"

namespace kvr {

void ZazSessionNetChatNotifyContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    textLabel_ = ZazAttributedLabel::zaz_wrappingLabel(ui::Font::systemFont(14));
    addSubview(textLabel_);
}

void ZazSessionNetChatNotifyContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    // The conditional yields a temporary shared pointer, which the reference keeps alive to the
    // end of the function. No message or no tip text empties the label.
    const auto& message = model ? model->message() : nullptr;
    textLabel_->zaz_setText(message ? ZazKitUtil::messageTipContent(*message).value_or("") : std::string());
    textLabel_->setTextColor(textColorByDirection());
}

void ZazSessionNetChatNotifyContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    textLabel_->setFrame(contentRect());
}

} // namespace kvr
