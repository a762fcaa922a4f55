#pragma once
// A text field of a multipart form an exchange posts (an upload's "key", a payment notice's
// fields), as the stand-in service reads it.
#include "net/Transport.h"

#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

/// The value of the field `name`; nothing when the body holds no such field.
std::optional<std::string> multipartField(const net::HttpExchange& exchange, std::string_view name);

} // namespace fuzz
