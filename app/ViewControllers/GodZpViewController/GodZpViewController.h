#pragma once
// The gods of one sub-category.
#include "Models/CategoryModels.h"

#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class GodZpViewController : public ui::ViewController {
public:
    /// `initWithSubCityCategory:`
    explicit GodZpViewController(std::shared_ptr<SubCityCategory> subCityCategory)
        : subCityCategory_(std::move(subCityCategory))
    {
    }
    void viewDidLoad() override;
    const std::shared_ptr<SubCityCategory>& subCityCategory() const { return subCityCategory_; }

private:
    std::shared_ptr<SubCityCategory> subCityCategory_;
};

} // namespace kvr
