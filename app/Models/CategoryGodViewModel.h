#pragma once
// The texts a category's god list shows for one god, and for one recommended god, each made once
// and archived whole with the list's rows: a row read back from the cache keeps the remark name,
// distance and time text of when it was made.
#include "Models/CategoryGod.h"

#include "foundation/Properties.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct CategoryGodViewModel {
    std::shared_ptr<CategoryGod> categoryGod;
    std::string avatarURL;
    /// The session user's remark name for the god, else the nickname.
    std::string nicknameText;
    std::string ageAndConstellationText;
    std::vector<std::string> godIconsArray;
    std::string distanceAndTimeText;
    std::string commentRateText;
    /// "接单128", with the god's unit after it in ranking lists ("接单128单").
    std::string orderCountText;

    CategoryGodViewModel() = default;
    /// `initWithCategoryGod:hasOrderCountUnit:`
    CategoryGodViewModel(std::shared_ptr<CategoryGod> god, bool hasOrderCountUnit);

    /// The recommended gods of a "command_list_item" row; entries that are not objects are skipped.
    std::vector<std::shared_ptr<CommandGod>> commandGods() const;
};
KVR_DESCRIBE_STRUCT(CategoryGodViewModel, (),
                    (categoryGod, avatarURL, nicknameText, ageAndConstellationText, godIconsArray, distanceAndTimeText,
                     commentRateText, orderCountText))

struct CommandGodViewModel {
    std::shared_ptr<CommandGod> commandGod;
    std::string avatarImageUrl;
    std::string nickNameText;
    std::string is_vip;

    CommandGodViewModel() = default;
    /// `initWithCommandGod:`
    explicit CommandGodViewModel(std::shared_ptr<CommandGod> god);
};
KVR_DESCRIBE_STRUCT(CommandGodViewModel, (), (commandGod, avatarImageUrl, nickNameText, is_vip))

} // namespace kvr
