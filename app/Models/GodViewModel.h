#pragma once
// The row texts of one god of a map marker, made once from the `God`: the remark name before the
// nickname; "1.3km|" of the distance from the device (only with a GPS city, a device position and a
// readable god position) followed by the activity ("times" when sent, even empty, else
// "time_hint"); the constellation and age; the score "%.1f"; "接单" with the order count and its
// unit; the avatar's 160 x 160 thumbnail; the blue or pink of the gender; the category icons.
// Archived by property name.
#include "Models/Caches/CityCaches.h"
#include "Models/GodModels.h"

#include "foundation/Properties.h"
#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <string>
#include <vector>

namespace kvr {

struct GodViewModel {
    God god;
    std::string avatarImageUrl;
    std::string nickNameText;
    std::string extraInfoText;
    std::string constellationText;
    std::string ageText;
    ui::Color genderColor;
    std::string comment_rate;
    std::string unit;
    std::string orderCountText;
    std::vector<std::string> godIconUrlList;

    GodViewModel() = default;
    /// `initWithGod:cityCache:`; the city cache changes nothing.
    GodViewModel(const God& god, const GodCityCache& cityCache);
};
KVR_DESCRIBE_STRUCT(GodViewModel, (),
                    (god, avatarImageUrl, nickNameText, extraInfoText, constellationText, ageText, genderColor,
                     comment_rate, unit, orderCountText, godIconUrlList))

} // namespace kvr
