#pragma once
// The client's utility class: class operations only, grouped by topic. Each topic's code lives in
// its own KvrNestUtility<Topic>.cpp.
#include "net/Form.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kvr {

class KvrNestUtility {
public:
    KvrNestUtility() = delete;

    // ---- Request envelope and signature (KvrNestUtilityEnvelope.cpp) ----

    /// The signed form envelope of one remote method: "method", "request" (Base64 of the body as
    /// pretty-printed JSON, with "v_num" set to the version on a copy), "timespan", "platform",
    /// "sys_version", "soft_version", "device_model", "screen" and "signature", in that order.
    /// Throws std::invalid_argument when the body is not a JSON object or holds a value that cannot
    /// be written as JSON text (text that is not UTF-8, a number that is not finite, binary data).
    static net::Form requestArgumentWithBody(const nlohmann::json& body, const std::string& methodName);
    /// Lower-case hex SHA-1 of the signature secret and every value of `envelope`, sorted by
    /// character code and joined without separator.
    static std::string generateRequestSignature(const net::Form& envelope);
    /// SHA-1 of the text's bytes as 40 lower-case hex digits.
    static std::string sha1(std::string_view text);
    /// The model name of this device's machine identifier; "Simulator" for any unknown one.
    static std::string getDeviceName();
};

} // namespace kvr
