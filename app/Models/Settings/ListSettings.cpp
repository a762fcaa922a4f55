/*
 * Builds the filter records to store and fits a stored group choice to the options offered now.
 * Both confirmed functions derive isFiltered from the choice and carry the old scroll offset over.
 */
#include "Models/Settings/ListSettings.h"

#include <algorithm>

namespace kvr {

NearUsersSetting NearUsersSetting::confirmed(const std::string& genderString, const std::string& lastOnlineTime,
                                             const NearUsersSetting& stored)
{
    const bool filtered = !genderString.empty() || lastOnlineTime != kThreeDays;
    return {genderString, lastOnlineTime, stored.contentOffset, filtered};
}

GroupFilterSetting GroupFilterSetting::confirmed(std::vector<int64_t> selectedIndexArray,
                                                 std::vector<std::string> selectedArray,
                                                 const GroupFilterSetting& stored)
{
    // Worked out before the arrays are moved from below. [0] is not a filter, but [0, 2] is.
    const bool onlyAll = selectedIndexArray.empty() ||
                         (selectedIndexArray.size() == 1 && selectedIndexArray.front() == 0);
    return {std::move(selectedIndexArray), std::move(selectedArray), !onlyAll, stored.contentOffset};
}

std::vector<int64_t> GroupFilterSetting::restoredIndexes(const std::vector<std::string>& values) const
{
    std::vector<int64_t> indexes;
    // Walking the options gives option order: stored ["c", "a"] against ["", "a", "b", "c"] yields
    // [1, 3].
    for (size_t index = 0; index < values.size(); ++index)
        if (std::find(selectedArray.begin(), selectedArray.end(), values[index]) != selectedArray.end())
            indexes.push_back(static_cast<int64_t>(index));
    if (indexes.empty())
        indexes.push_back(0);
    return indexes;
}

std::vector<std::string> GroupFilterSetting::restoredValues(const std::vector<std::string>& values) const
{
    std::vector<std::string> offered;
    // Walking the stored names instead keeps their order: the same example yields ["c", "a"].
    for (const auto& value : selectedArray)
        if (std::find(values.begin(), values.end(), value) != values.end())
            offered.push_back(value);
    // Adds one empty text, the value for all, so the result is never empty.
    if (offered.empty())
        offered.emplace_back();
    return offered;
}

} // namespace kvr
