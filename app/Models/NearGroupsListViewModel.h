#pragma once
// The texts of one row of a group list (nearby groups, the group search, the user's own groups),
// made from a `Group` once, when the row is built. The lists archive their rows with their groups
// and show them before the next load.
#include "Models/GroupModels.h"

#include "foundation/Properties.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

struct NearGroupsListViewModel {
    std::shared_ptr<Group> group;
    /// The 160-pixel thumbnail of the group's picture; none when the picture's text with the
    /// thumbnail suffix is not a URL.
    std::optional<std::string> imageUrl;
    std::string nameText;
    std::string positionNameText;
    std::string gameNameText;
    /// The distance in kilometres with one decimal ("1.5km"), read from metres in single precision.
    std::string distanceText;
    /// "12/200": members and the most the group takes.
    std::string memberCountInfoText;
    std::string tagText;
    /// Carried along, not shown.
    std::string group_count;

    NearGroupsListViewModel() = default;
    /// `initWithGroup:`
    explicit NearGroupsListViewModel(std::shared_ptr<Group> group);
};
KVR_DESCRIBE_STRUCT(NearGroupsListViewModel, (),
                    (group, imageUrl, nameText, positionNameText, gameNameText, distanceText, memberCountInfoText, tagText,
                     group_count))

} // namespace kvr
