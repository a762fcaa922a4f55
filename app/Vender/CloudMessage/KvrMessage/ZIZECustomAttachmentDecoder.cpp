/*
 * Turns the text of a custom message into a typed attachment in three steps: parse within the size
 * and depth limits, build the class for the type number, then check its values. Building copies
 * fields without judging them, so `checkAttachment` decides what gets through. A new type needs a
 * case in the switch and, unless it derives from `ZIZEDataAttachment`, a branch in the check.
 */
#include "ZIZECustomAttachmentDecoder.h"

#include "ZIZEChartletAttachment.h"
#include "ZIZECustomAttachment.h"
#include "ZIZEJanKenPonAttachment.h"
#include "ZIZESnapchatAttachment.h"
#include "ZIZEWhiteboardAttachment.h"
#include "Category/NSDictionary+ZIZEJson.h"

#include "foundation/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace kvr {
namespace {

template <class Attachment>
std::shared_ptr<svc::im::CustomAttachment> carrying(const std::optional<nlohmann::json>& data)
{
    auto attachment = std::make_shared<Attachment>();
    // Missing data becomes JSON null, not an empty object, so the final check can tell them apart:
    // `{"type":5}` is refused, while `{"type":5,"data":{}}` yields a user card.
    attachment->ext = data.value_or(nlohmann::json());
    return attachment;
}

std::shared_ptr<svc::im::CustomAttachment> attachmentOfType(std::int64_t type, const std::optional<nlohmann::json>& data)
{
    using namespace zizejson;
    // Types with named fields read from an empty object when the data is missing, so the cases
    // need no null test of their own.
    const auto fields = data.value_or(nlohmann::json::object());
    switch (type) {
    case ZIZEJanKenPonAttachment::kType: {
        auto hand = std::make_shared<ZIZEJanKenPonAttachment>();
        hand->value = jsonInteger(fields, "value");
        return hand;
    }
    case ZIZESnapchatAttachment::kType: {
        auto picture = std::make_shared<ZIZESnapchatAttachment>();
        picture->md5 = jsonString(fields, "md5");
        picture->url = jsonString(fields, "url");
        picture->setIsFired(jsonBool(fields, "fired"));
        return picture;
    }
    case ZIZEChartletAttachment::kType: {
        auto sticker = std::make_shared<ZIZEChartletAttachment>();
        sticker->chartletCatalog = jsonString(fields, "catalog");
        sticker->chartletId = jsonString(fields, "chartlet");
        return sticker;
    }
    case ZIZEWhiteboardAttachment::kType: {
        auto whiteboard = std::make_shared<ZIZEWhiteboardAttachment>();
        whiteboard->flag = jsonInteger(fields, "flag");
        return whiteboard;
    }
    // From here on the types keep their data object whole in `ext`; its fields are not examined
    // here.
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

// Missing and empty text count alike.
bool isNonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

} // namespace

std::shared_ptr<svc::im::CustomAttachment> ZIZECustomAttachmentDecoder::decodeAttachment(const std::string& content)
{
    const auto json = ns::JsonReader::parse(content, {.maxBytes = kMaxContentBytes, .maxDepth = kMaxContentDepth});
    if (!json.is_object())
        return nullptr;
    const auto attachment = attachmentOfType(zizejson::jsonInteger(json, "type"), zizejson::jsonDict(json, "data"));
    // An unknown type arrives here as a null pointer, which the check also answers with false.
    return checkAttachment(attachment.get()) ? attachment : nullptr;
}

bool ZIZECustomAttachmentDecoder::checkAttachment(const svc::im::CustomAttachment* attachment)
{
    // `dynamic_cast` gives null for a null pointer or another class, so each test falls through to
    // the next until one matches.
    if (const auto* hand = dynamic_cast<const ZIZEJanKenPonAttachment*>(attachment))
        return hand->value >= 1 && hand->value <= 3;
    // A picture passes whatever its fields hold, even when the message had no data.
    if (dynamic_cast<const ZIZESnapchatAttachment*>(attachment))
        return true;
    // For example, catalog "a" with an empty name is refused, since both are needed to find the
    // picture.
    if (const auto* sticker = dynamic_cast<const ZIZEChartletAttachment*>(attachment))
        return isNonEmpty(sticker->chartletCatalog) && isNonEmpty(sticker->chartletId);
    if (const auto* whiteboard = dynamic_cast<const ZIZEWhiteboardAttachment*>(attachment))
        return whiteboard->flag == 0 || whiteboard->flag == 1;
    const auto* carried = dynamic_cast<const ZIZEDataAttachment*>(attachment);
    // Covers every class that carries `ext`; null attachments and classes not named above end here
    // with false.
    return carried && carried->ext.is_object();
}

} // namespace kvr
