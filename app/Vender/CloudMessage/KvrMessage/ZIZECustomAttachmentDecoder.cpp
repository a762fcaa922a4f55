#include "ZIZECustomAttachmentDecoder.h"

#include "ZIZECustomAttachment.h"

#include "Models/KvrModelMapper.h"
#include "foundation/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace kvr {
namespace {

/// The attachment type under "type": a number or a text holding one; anything else reads 0.
int64_t typeOf(const nlohmann::json& object)
{
    int64_t type = 0;
    const auto found = object.find("type");
    if (found != object.end())
        JsonPropertyMapping<int64_t>::assign(*found, type);
    return type;
}

template <class Attachment>
std::shared_ptr<svc::im::CustomAttachment> carrying(const nlohmann::json& data)
{
    auto attachment = std::make_shared<Attachment>();
    attachment->ext = data;
    return attachment;
}

std::shared_ptr<svc::im::CustomAttachment> attachmentOfType(int64_t type, const nlohmann::json& data)
{
    switch (type) {
    case KvrUserCardAttachment::kType: return carrying<KvrUserCardAttachment>(data);
    case KvrRedEnvelopeAttachment::kType: return carrying<KvrRedEnvelopeAttachment>(data);
    case KvrAudioSessionAttachment::kType: return carrying<KvrAudioSessionAttachment>(data);
    case KvrQiangDanAttachment::kType: return carrying<KvrQiangDanAttachment>(data);
    case KvrChooseGodAttachment::kType: return carrying<KvrChooseGodAttachment>(data);
    case KvrOrderNoticeAttachment::kType: return carrying<KvrOrderNoticeAttachment>(data);
    case KvrSystemNoticeAttachment::kType: return carrying<KvrSystemNoticeAttachment>(data);
    case KvrOfficialNoticeAttachment::kType: return carrying<KvrOfficialNoticeAttachment>(data);
    case KvrOneYuanQiangAttachment::kType: return carrying<KvrOneYuanQiangAttachment>(data);
    default: return nullptr;
    }
}

} // namespace

std::shared_ptr<svc::im::CustomAttachment> ZIZECustomAttachmentDecoder::decodeAttachment(const std::string& content)
{
    const auto json = ns::JsonReader::parse(content);
    if (!json.is_object())
        return nullptr;
    const auto data = json.find("data");
    const auto attachment =
        attachmentOfType(typeOf(json),
                         data != json.end() && data->is_object() ? *data : nlohmann::json(nullptr));
    return checkAttachment(attachment.get()) ? attachment : nullptr;
}

bool ZIZECustomAttachmentDecoder::checkAttachment(const svc::im::CustomAttachment* attachment)
{
    const auto* carrying = dynamic_cast<const ZIZEDataAttachment*>(attachment);
    return carrying && carrying->ext.is_object();
}

} // namespace kvr
