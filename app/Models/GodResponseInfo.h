#pragma once
#include "Models/KvrModel.h"
#include "Models/ResponseGod.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// The responses to a published order and its response window ("exprise_minutes" long, ending at
/// "exprise_time", as the server's clock reads "now_time").
struct GodResponseInfo : KvrModel {
    std::optional<std::string> exprise_minutes;
    std::optional<std::string> exprise_time;
    std::optional<std::string> now_time;
    std::optional<std::string> play_poi_lat;
    std::optional<std::string> play_poi_lng;
    std::optional<std::string> request_id;
    std::vector<std::shared_ptr<ResponseGod>> response_list;
    std::optional<std::string> is_free;
    std::optional<std::string> play_category;
};
KVR_DESCRIBE_STRUCT(GodResponseInfo, (KvrModel),
                    (exprise_minutes, exprise_time, now_time, play_poi_lat, play_poi_lng, request_id, response_list,
                     is_free, play_category))

} // namespace kvr
