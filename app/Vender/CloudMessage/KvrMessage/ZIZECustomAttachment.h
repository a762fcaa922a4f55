#pragma once
// The custom IM attachments of the client. A custom message's content is the compact JSON object
// {"type": <number>, "data": <object>}; each attachment class stands for one type. The classes
// that carry their "data" object as it came (`ext`) differ only in their type number.
#include "services/im/MessageObjects.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kvr {

/// An attachment that carries the "data" object of its content as `ext`.
class ZIZEDataAttachment : public svc::im::CustomAttachment {
public:
    /// The "type" number of the content.
    virtual int type() const = 0;
    /// {"type": type(), "data": ext} as compact JSON; nothing when `ext` is not a JSON object.
    std::optional<std::string> encode() const override;

    /// The "data" object as decoded or as built by the sender.
    nlohmann::json ext = nlohmann::json::object();
};

template <int Type>
class ZIZETypedDataAttachment final : public ZIZEDataAttachment {
public:
    static constexpr int kType = Type;
    int type() const override { return Type; }
};

using KvrUserCardAttachment = ZIZETypedDataAttachment<5>;
using KvrRedEnvelopeAttachment = ZIZETypedDataAttachment<6>;
using KvrAudioSessionAttachment = ZIZETypedDataAttachment<7>;
using KvrQiangDanAttachment = ZIZETypedDataAttachment<101>;
using KvrChooseGodAttachment = ZIZETypedDataAttachment<102>;
using KvrOrderNoticeAttachment = ZIZETypedDataAttachment<103>;
using KvrSystemNoticeAttachment = ZIZETypedDataAttachment<104>;
using KvrOfficialNoticeAttachment = ZIZETypedDataAttachment<105>;
using KvrOneYuanQiangAttachment = ZIZETypedDataAttachment<106>;

} // namespace kvr
