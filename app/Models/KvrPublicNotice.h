/*
 * Holds one announcement as optional texts, so a value that is unset stays distinct from an empty
 * one.
 */
#pragma once
// An announcement of "GetSystemMsg".
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

struct KvrPublicNotice : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> content;
    std::optional<std::string> create_time;
};
KVR_DESCRIBE_STRUCT(KvrPublicNotice, (KvrModel), (id, content, create_time))

} // namespace kvr
