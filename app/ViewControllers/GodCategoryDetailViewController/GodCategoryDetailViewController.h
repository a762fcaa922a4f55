#pragma once
// The page of one of a god's categories, opened from the god's profile.
#include "Models/CategoryDetailViewModel.h"
#include "Models/UserProfileViewModel.h"

#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class GodCategoryDetailViewController : public ui::ViewController {
public:
    /// The category at `categoryIndex` of the profile `userProfileViewModel`.
    GodCategoryDetailViewController(std::shared_ptr<UserProfileViewModel> userProfileViewModel, long categoryIndex,
                                    std::shared_ptr<CategoryDetailViewModel> categoryDetailViewModel)
        : userProfileViewModel_(std::move(userProfileViewModel)),
          categoryIndex_(categoryIndex),
          categoryDetailViewModel_(std::move(categoryDetailViewModel))
    {
    }

    const std::shared_ptr<UserProfileViewModel>& userProfileViewModel() const { return userProfileViewModel_; }
    long categoryIndex() const { return categoryIndex_; }
    const std::shared_ptr<CategoryDetailViewModel>& categoryDetailViewModel() const { return categoryDetailViewModel_; }

    void viewDidLoad() override;

private:
    std::shared_ptr<UserProfileViewModel> userProfileViewModel_;
    long categoryIndex_ = 0;
    std::shared_ptr<CategoryDetailViewModel> categoryDetailViewModel_;
};

} // namespace kvr
