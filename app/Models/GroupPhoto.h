#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// One album photo of a group: the result of "UploadGroupPhoto" and an entry of a group's "photo_list".
struct GroupPhoto : KvrModel {
    std::optional<std::string> create_time;
    std::optional<std::string> group_id;
    std::optional<std::string> id;                 // sent as "photo_id" by "DeleteGroupPhoto"
    std::optional<std::string> orderno;
    std::optional<std::string> pic_url;
    std::optional<std::string> status;
    std::optional<std::string> user_id;
};
KVR_DESCRIBE_STRUCT(GroupPhoto, (KvrModel), (create_time, group_id, id, orderno, pic_url, status, user_id))

} // namespace kvr
