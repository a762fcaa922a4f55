#pragma once
// The sub-categories of one top category that the user has not subscribed to.
#include "Models/CategoryModels.h"
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct UnsubscribedCityCategory : KvrModel {
    std::optional<std::string> cityCategoryName = std::string();  // the top category's "cat_name"
    std::optional<std::string> cityCategoryId;    // the top category's "cat_parent_id"
    std::vector<std::shared_ptr<SubCityCategory>> subCiyCategoryList;

    UnsubscribedCityCategory() = default;
    /// An empty group named after `cityCategory`.
    explicit UnsubscribedCityCategory(const CityCategory& cityCategory);

    /// Appends `subCityCategory` unless the group already holds one with its "cat_id".
    void addSubCityCategory(const std::shared_ptr<SubCityCategory>& subCityCategory);
    /// Removes the sub-category with the "cat_id" of `subCityCategory`, if the group holds one.
    void removeSubCityCategory(const SubCityCategory& subCityCategory);

private:
    std::vector<std::shared_ptr<SubCityCategory>>::iterator findByCategoryId(const std::optional<std::string>& catId);
};
KVR_DESCRIBE_STRUCT(UnsubscribedCityCategory, (KvrModel), (cityCategoryName, cityCategoryId, subCiyCategoryList))

} // namespace kvr
