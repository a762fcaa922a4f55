/*
 * Wraps a user's record for display and collects the category icons once, at construction.
 */
#include "Models/UserDetailViewModel.h"

#include "Models/KvrModelMapper.h"

namespace kvr {

UserDetailViewModel::UserDetailViewModel(std::shared_ptr<UserDetail> detail, size_t categoryIndex)
    : userDetail(std::move(detail)), currentCategoryIndex(categoryIndex)
{
    for (const auto& category : godCategoryList())
        if (category->status == "1" && !category->cat_icon.value_or("").empty())
            godCategoryIconArray.push_back(*category->cat_icon);
}

std::vector<std::shared_ptr<GodCategory>> UserDetailViewModel::godCategoryList() const
{
    if (!userDetail || !userDetail->cat_list.is_array())
        return {};
    auto list = KvrModelMapper::modelsFromJson<GodCategory>(userDetail->cat_list);
    // Removing null entries lets callers, the constructor among them, dereference each model. The
    // list is mapped anew on each call, so edits to it do not reach userDetail.
    std::erase(list, nullptr);
    return list;
}

} // namespace kvr
