/*
 * Passes the kit's layout questions on to the attachment of the message being laid out. Each
 * answer first points the single content configuration at the model's message, then asks the
 * attachment through its ZIZECustomAttachmentInfo side. supportMessage is the gate before this: it
 * decides by class name whether a message gets this layout at all.
 */
#include "ZIZESessionCustomLayoutConfig.h"

#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazMessageModel.h"

#include "ui/TypeName.h"

#include <algorithm>

namespace kvr {

void ZIZESessionCustomContentConfig::setMessage(svc::im::MessagePtr message)
{
    message_ = std::move(message);
    attachment_ = message_ ? message_->attachment() : nullptr;
    // A cast across to the second base class, null when the attachment lacks it. The raw pointer
    // looks into the object attachment_ holds, so both must be replaced together.
    attachmentInfo_ = dynamic_cast<ZIZECustomAttachmentInfo*>(attachment_.get());
}

ui::Size ZIZESessionCustomContentConfig::contentSize(double cellWidth)
{
    // attachmentInfo_ is set only when there is a message, so message_ can be dereferenced here;
    // otherwise the size is empty.
    return attachmentInfo_ ? attachmentInfo_->contentSize(*message_, cellWidth) : ui::Size{};
}

std::optional<std::string> ZIZESessionCustomContentConfig::cellContent()
{
    return attachmentInfo_ ? attachmentInfo_->cellContent(*message_) : std::nullopt;
}

ui::EdgeInsets ZIZESessionCustomContentConfig::contentViewInsets()
{
    return attachmentInfo_ ? attachmentInfo_->contentViewInsets(*message_) : ui::EdgeInsets{};
}

const std::vector<std::string>& ZIZESessionCustomLayoutConfig::supportAttachmentType()
{
    // These strings are matched against real class names, so renaming a class or adding a new
    // drawing attachment means changing this list as well.
    static const std::vector<std::string> types{"ZIZEJanKenPonAttachment",  "ZIZESnapchatAttachment",
                                                "ZIZEChartletAttachment",   "ZIZEWhiteboardAttachment",
                                                "KvrUserCardAttachment",    "KvrRedEnvelopeAttachment"};
    return types;
}

bool ZIZESessionCustomLayoutConfig::supportMessage(const svc::im::Message& message)
{
    const auto attachment = message.attachment();
    if (!attachment)
        return false;
    // typeid of a reference to a polymorphic object gives its actual class; applied to the pointer
    // it would name only the pointer type.
    const svc::im::CustomAttachment& decoded = *attachment;
    const auto name = ui::shortTypeName(typeid(decoded));
    const auto& types = supportAttachmentType();
    return std::find(types.begin(), types.end(), name) != types.end();
}

ZIZESessionCustomContentConfig& ZIZESessionCustomLayoutConfig::sessionContentConfig(const svc::im::MessagePtr& message)
{
    // The returned reference speaks for this message only until the next call replaces it.
    contentConfig_->setMessage(message);
    return *contentConfig_;
}

std::optional<ui::Size> ZIZESessionCustomLayoutConfig::contentSize(const ZazMessageModel& model, double cellWidth)
{
    return sessionContentConfig(model.message()).contentSize(cellWidth);
}

std::optional<std::string> ZIZESessionCustomLayoutConfig::cellContent(const ZazMessageModel& model)
{
    return sessionContentConfig(model.message()).cellContent();
}

std::optional<ui::EdgeInsets> ZIZESessionCustomLayoutConfig::contentViewInsets(const ZazMessageModel& model)
{
    return sessionContentConfig(model.message()).contentViewInsets();
}

} // namespace kvr
