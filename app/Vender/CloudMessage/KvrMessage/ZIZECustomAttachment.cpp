/*
 * Wraps attachment data in the common JSON envelope and gives the user card and red envelope their
 * cell view, size and insets. Both sizes ignore the cell width and the message.
 */
#include "ZIZECustomAttachment.h"

#include "ui/Screen.h"

namespace kvr {

std::optional<std::string> encodeCustomContent(int type, const nlohmann::json& data)
{
    // `ext` is public and can hold any JSON value. Refusing a non-object here matches
    // `checkAttachment`, which turns down such data on the receiving side.
    if (!data.is_object())
        return std::nullopt;
    try {
        // Each inner pair starts with a string, so the library builds an object, not an array.
        // Type 5 with empty data gives `{"data":{},"type":5}`, keys sorted.
        return nlohmann::json{{"type", type}, {"data", data}}.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt; // text in the data that is not UTF-8
    }
}

std::optional<std::string> KvrUserCardAttachment::cellContent(const svc::im::Message&) const
{
    return "KvrUserCardContentView";
}

double KvrUserCardAttachment::cardWidth()
{
    const auto sizeClass = ui::Screen::main().sizeClass();
    const bool wide = sizeClass == ui::DeviceSizeClass::Inch4_7 || sizeClass == ui::DeviceSizeClass::Inch5_5;
    return wide ? 231.0 : 200.0;
}

ui::Size KvrUserCardAttachment::contentSize(const svc::im::Message&, double) { return {cardWidth(), kCardHeight}; }

ui::EdgeInsets KvrUserCardAttachment::contentViewInsets(const svc::im::Message& message) const
{
    return chatRoomInsets(message);
}

std::optional<std::string> KvrRedEnvelopeAttachment::cellContent(const svc::im::Message&) const
{
    return "KvrRedEnvelopeContentView";
}

ui::Size KvrRedEnvelopeAttachment::contentSize(const svc::im::Message&, double) { return {193, 60}; }

ui::EdgeInsets KvrRedEnvelopeAttachment::contentViewInsets(const svc::im::Message& message) const
{
    return chatRoomInsets(message);
}

} // namespace kvr
