/*
 * Declares the god record nested in a user profile and describes its fields to the model layer.
 * Scalars are optional texts, so an absent key stays distinct from an empty one, while the offers
 * form a list of shared records that can simply be empty.
 */
#pragma once
// The god part of a user's profile, with the god's category offers.
#include "Models/GodModels.h"
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct GodProfile : KvrModel {
    std::vector<std::shared_ptr<GodCategory>> cat_list;
    std::optional<std::string> city_name;
    std::optional<std::string> contact;
    std::optional<std::string> current_poi_city;
    std::optional<std::string> god_id;
    std::optional<std::string> is_loved;  // "1": the viewer has loved this god
    std::optional<std::string> is_view_contact;
    std::optional<std::string> love_count;
    std::optional<std::string> score;
    std::optional<std::string> is_vip;
    std::optional<std::string> vip_default_time;
    std::optional<std::string> vip_default_poi;
    std::optional<std::string> is_silence;
    std::optional<std::string> is_working;
    // Position as text; it needs converting before any distance is measured.
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> is_chat;
};
// A member added above must be listed here too, or the description will not include it.
KVR_DESCRIBE_STRUCT(GodProfile, (KvrModel),
    (cat_list, city_name, contact, current_poi_city, god_id, is_loved, is_view_contact, love_count, score, is_vip,
        vip_default_time, vip_default_poi, is_silence, is_working, lat, lng, is_chat))

} // namespace kvr
