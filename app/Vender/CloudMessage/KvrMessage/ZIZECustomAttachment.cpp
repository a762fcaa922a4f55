#include "ZIZECustomAttachment.h"

namespace kvr {

std::optional<std::string> ZIZEDataAttachment::encode() const
{
    if (!ext.is_object())
        return std::nullopt;
    try {
        return nlohmann::json{{"type", type()}, {"data", ext}}.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // text in the data that is not UTF-8
    }
}

} // namespace kvr
