#include "Models/Settings/ListSettings.h"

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
    const bool onlyAll = selectedIndexArray.empty() ||
                         (selectedIndexArray.size() == 1 && selectedIndexArray.front() == 0);
    return {std::move(selectedIndexArray), std::move(selectedArray), !onlyAll, stored.contentOffset};
}

} // namespace kvr
