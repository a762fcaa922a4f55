#pragma once
// A profile's detail as the aptitude pages read it: the user's full record, the god category to show
// first and the icons of the god's approved categories ("status" "1") that have one, in list order.
#include "Models/GodModels.h"
#include "Models/UserModels.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct UserDetailViewModel {
    UserDetailViewModel() = default;
    explicit UserDetailViewModel(std::shared_ptr<UserDetail> detail, size_t categoryIndex = 0);

    std::shared_ptr<UserDetail> userDetail;
    size_t currentCategoryIndex = 0;
    std::vector<std::string> godCategoryIconArray;

    /// The god's categories of "cat_list" as models; entries that are not objects are left out.
    std::vector<std::shared_ptr<GodCategory>> godCategoryList() const;
};

} // namespace kvr
