/*
 * Flattens a category's optional texts into plain strings, with "" for a missing one.
 */
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/OrderReceivingGodCategoryViewModel.h"

namespace kvr {

// A null category becomes an empty one; the names read godCategory_, which is declared first and
// so initialised before them.
OrderReceivingGodCategoryViewModel::OrderReceivingGodCategoryViewModel(std::shared_ptr<GodCategory> godCategory)
    : godCategory_(godCategory ? std::move(godCategory) : std::make_shared<GodCategory>()),
      categoryName_(godCategory_->cat_name.value_or("")),
      categoryLogo_(godCategory_->cat_logo.value_or(""))
{
    price = godCategory_->price.value_or("");
    priceArray = godCategory_->sortedPriceInterval();
    unit = godCategory_->unit.value_or("");
}

} // namespace kvr
