#pragma once
// One city's subscribed sub-categories, in the order the user gave them. Nothing stores or reads one
// yet; it is archived by property name like the other models.
#include "Models/CategoryModels.h"
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct SubscribedCityCategory : KvrModel {
    std::optional<std::string> cityName;
    std::vector<std::shared_ptr<SubCityCategory>> subCityCategoryList;

    SubscribedCityCategory() = default;
    /// `initWithCityName:`: no sub-categories yet.
    explicit SubscribedCityCategory(std::string name) : cityName(std::move(name)) {}

    /// Keeps a copy of `list` (its own list, sharing the entries).
    void updateSubCityCategoryList(const std::vector<std::shared_ptr<SubCityCategory>>& list) { subCityCategoryList = list; }
};
KVR_DESCRIBE_STRUCT(SubscribedCityCategory, (KvrModel), (cityName, subCityCategoryList))

} // namespace kvr
