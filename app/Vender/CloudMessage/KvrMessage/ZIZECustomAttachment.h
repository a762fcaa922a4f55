#pragma once
// The custom IM attachments of the client. A custom message's content is the compact JSON object
// {"type": <number>, "data": <object>}; each attachment class stands for one type. The classes
// that carry their "data" object as it came (`ext`) differ only in their type number and in
// whether they draw a cell of their own (the user card and the red envelope do).
#include "ZIZECustomAttachmentInfo.h"

#include "services/im/MessageObjects.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kvr {

/// {"type": type, "data": data} as compact JSON; nothing when `data` is not an object or holds
/// text that is not UTF-8.
std::optional<std::string> encodeCustomContent(int type, const nlohmann::json& data);

/// An attachment that carries the "data" object of its content as `ext`.
class ZIZEDataAttachment : public svc::im::CustomAttachment {
public:
    /// The "type" number of the content.
    virtual int type() const = 0;
    /// {"type": type(), "data": ext}; nothing without `ext` (every sender sets it first).
    std::optional<std::string> encode() const override { return encodeCustomContent(type(), ext); }

    /// The "data" object as decoded or as built by the sender.
    nlohmann::json ext = nlohmann::json::object();
};

template <int Type>
class ZIZETypedDataAttachment final : public ZIZEDataAttachment {
public:
    static constexpr int kType = Type;
    int type() const override { return Type; }
};

/// A shared user's card (type 5): 231 x 90 on 4.7- and 5.5-inch screens, else 200 x 90.
class KvrUserCardAttachment final : public ZIZEDataAttachment, public ZIZECustomAttachmentInfo {
public:
    static constexpr int kType = 5;
    static constexpr double kCardHeight = 90;
    /// 231 points on 4.7- and 5.5-inch screens, else 200.
    static double cardWidth();
    int type() const override { return kType; }
    std::optional<std::string> cellContent(const svc::im::Message& message) const override;
    ui::Size contentSize(const svc::im::Message& message, double cellWidth) override;
    ui::EdgeInsets contentViewInsets(const svc::im::Message& message) const override;
};

/// A red envelope (type 6): 193 x 60.
class KvrRedEnvelopeAttachment final : public ZIZEDataAttachment, public ZIZECustomAttachmentInfo {
public:
    static constexpr int kType = 6;
    int type() const override { return kType; }
    std::optional<std::string> cellContent(const svc::im::Message& message) const override;
    ui::Size contentSize(const svc::im::Message& message, double cellWidth) override;
    ui::EdgeInsets contentViewInsets(const svc::im::Message& message) const override;
};

using KvrAudioSessionAttachment = ZIZETypedDataAttachment<7>;
using KvrQiangDanAttachment = ZIZETypedDataAttachment<101>;
using KvrChooseGodAttachment = ZIZETypedDataAttachment<102>;
using KvrOrderNoticeAttachment = ZIZETypedDataAttachment<103>;
using KvrSystemNoticeAttachment = ZIZETypedDataAttachment<104>;
using KvrOfficialNoticeAttachment = ZIZETypedDataAttachment<105>;
using KvrOneYuanQiangAttachment = ZIZETypedDataAttachment<106>;

} // namespace kvr
