/*
 * Builds the display texts of a god row and of a recommended god from their records, replacing a
 * null record with an empty one. The recommended gods stay as JSON inside the row's record and are
 * decoded only when commandGods is called.
 */
#include "Models/CategoryGodViewModel.h"

#include "KvrNestUtility.h"
#include "Models/GodDistanceAndTimeText.h"
#include "Models/HomePageViewModel.h"
#include "Models/KvrModelMapper.h"

namespace kvr {

CategoryGodViewModel::CategoryGodViewModel(std::shared_ptr<CategoryGod> god, bool hasOrderCountUnit)
    : categoryGod(god ? std::move(god) : std::make_shared<CategoryGod>())
{
    const auto& model = *categoryGod;
    avatarURL = model.avatar.value_or("") + kThumbnailSuffix;
    nicknameText =
        KvrNestUtility::getAliasNameByUserToken(model.token.value_or("")).value_or(model.nickname.value_or(""));
    ageAndConstellationText = constellationAndAgeText(model.birthday);
    godIconsArray = model.god_icons;
    distanceAndTimeText = godDistanceAndTimeText(
        {model.lat, model.lng, model.is_hidden_distance, model.is_hidden_time, model.time_hint});
    // The qualifier is needed because the member of the same name hides the free function here.
    commentRateText = kvr::commentRateText(model.comment_rate);
    orderCountText = "接单" + model.order_count.value_or("") + (hasOrderCountUnit ? model.unit.value_or("") : "");
}

std::vector<std::shared_ptr<CommandGod>> CategoryGodViewModel::commandGods() const
{
    // A default-constructed model holds no record, so the pointer is checked before the list is
    // read.
    if (!categoryGod)
        return {};
    // Decodes afresh on each call, so callers that need the same objects again should keep the
    // result.
    return KvrModelMapper::modelsFromJson<CommandGod>(categoryGod->command_list);
}

CommandGodViewModel::CommandGodViewModel(std::shared_ptr<CommandGod> god)
    : commandGod(god ? std::move(god) : std::make_shared<CommandGod>())
{
    nickNameText = commandGod->god_nickname.value_or("");
    avatarImageUrl = commandGod->god_avatar.value_or("") + kThumbnailSuffix;
    is_vip = commandGod->is_vip.value_or("");
}

} // namespace kvr
