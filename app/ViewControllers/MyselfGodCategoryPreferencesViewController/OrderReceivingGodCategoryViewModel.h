#pragma once
// One category on the god's order-taking preferences: its name, logo, the price the god asks per
// unit and the prices the god may choose from, ascending by their whole-number value.
#include "Models/GodModels.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class OrderReceivingGodCategoryViewModel {
public:
    explicit OrderReceivingGodCategoryViewModel(std::shared_ptr<GodCategory> godCategory);

    void changePrice(std::string chosen) { price = std::move(chosen); }

    const std::shared_ptr<GodCategory>& godCategory() const { return godCategory_; }
    const std::string& categoryName() const { return categoryName_; }
    const std::string& categoryLogo() const { return categoryLogo_; }

    std::string price;
    std::vector<std::string> priceArray;
    std::string unit;

private:
    std::shared_ptr<GodCategory> godCategory_;
    std::string categoryName_;
    std::string categoryLogo_;
};

} // namespace kvr
