/*
 * Builds the texts of one group row in a single pass, when the row is constructed. Unset fields
 * become empty texts, the distance is turned into kilometres, and the thumbnail address is kept if
 * it passes a character check. The texts are copies, so later changes to the group do not reach
 * them.
 */
#include "Models/NearGroupsListViewModel.h"

#include "Models/Upload/PictureUrl.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kvr {
namespace {

constexpr float kGroupRowMetresPerKilometre = 1000;

/// Whether `text` reads as a URL as it stands: only the characters a URL may hold, and every "%"
/// starting a whole escape.
bool isGroupRowUrlText(std::string_view text)
{
    static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '%') {
            // Both digits must lie inside the text: "a%41" passes, "a%4" fails on its length.
            if (at + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[at + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[at + 2])))
                return false;
            continue;
        }
        // Bytes from 0x80 up are refused before isalnum is asked, since its answer for them
        // depends on the locale.
        if (c >= 0x80 || (!std::isalnum(c) && kMarks.find(static_cast<char>(c)) == std::string_view::npos))
            return false;
    }
    return !text.empty();
}

} // namespace

NearGroupsListViewModel::NearGroupsListViewModel(std::shared_ptr<Group> rowGroup) : group(std::move(rowGroup))
{
    if (!group)
        group = std::make_shared<Group>();
    if (auto thumbnail = group->image.value_or("") + pictureurl::kThumbnailSuffix; isGroupRowUrlText(thumbnail))
        imageUrl = std::move(thumbnail);
    nameText = group->name.value_or("");
    positionNameText = group->poi_name.value_or("");
    gameNameText = group->game_name.value_or("");
    const float metres = ns::TextValue::floatValue(group->distance.value_or(""));
    // 1540 metres give "1.5km", 40 metres "0.0km".
    distanceText = fmt::format("{:.1f}km", metres / kGroupRowMetresPerKilometre);
    memberCountInfoText = group->member_count.value_or("") + "/" + group->max_member_count.value_or("");
    tagText = group->tag.value_or("");
    group_count = group->group_count.value_or("");
}

} // namespace kvr
