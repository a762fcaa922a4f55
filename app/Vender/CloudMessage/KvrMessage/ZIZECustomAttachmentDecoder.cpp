#include "ZIZECustomAttachmentDecoder.h"

#include "ZIZECustomAttachment.h"

#include "foundation/TextValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace kvr {
namespace {

/// A number or a text holding one, as a whole number (a number is truncated; other values read 0).
int64_t jsonInteger(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return 0;
    if (found->is_number_integer())
        return found->get<int64_t>();
    if (found->is_number_float()) {
        const double value = found->get<double>();
        return std::isfinite(value) && std::fabs(value) < 9.2e18 ? static_cast<int64_t>(value) : 0;
    }
    if (found->is_string())
        return ns::TextValue::longLongValue(found->get_ref<const std::string&>());
    return 0;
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
    const auto json = nlohmann::json::parse(content, nullptr, false);
    if (!json.is_object())
        return nullptr;
    const auto data = json.find("data");
    const auto attachment =
        attachmentOfType(jsonInteger(json, "type"),
                         data != json.end() && data->is_object() ? *data : nlohmann::json(nullptr));
    return checkAttachment(attachment.get()) ? attachment : nullptr;
}

bool ZIZECustomAttachmentDecoder::checkAttachment(const svc::im::CustomAttachment* attachment)
{
    const auto* carrying = dynamic_cast<const ZIZEDataAttachment*>(attachment);
    return carrying && carrying->ext.is_object();
}

} // namespace kvr
