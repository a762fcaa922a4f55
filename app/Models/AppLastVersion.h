#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// The newest client version the server offers.
struct AppLastVersion : KvrModel {
    std::optional<std::string> brief_desc;      // release notes
    std::optional<std::string> create_time;
    std::optional<std::string> download_url;    // opened when the user updates
    std::optional<std::string> id;
    std::optional<std::string> is_must_update;  // "1": the update is mandatory
    std::optional<std::string> platform;
    std::optional<std::string> version_code;    // decimal digits, compared with the client's number
    std::optional<std::string> version_name;
};
KVR_DESCRIBE_STRUCT(AppLastVersion, (KvrModel),
                    (brief_desc, create_time, download_url, id, is_must_update, platform, version_code, version_name))

} // namespace kvr
