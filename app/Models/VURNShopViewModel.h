#pragma once
// A store of the chain as every store list shows it and every screen that goes on to the store
// receives it. The texts are made once from the record: a record with "name" (even an empty one)
// is a store and shows its own fields; one without is a place of the user's and shows its "poi_"
// fields, with no picture and no phone number. The distance is "%.1fkm" of the record's metres,
// read as a single-precision number (0 when not a number).
#include "Models/StoreModels.h"

#include <memory>
#include <string>

namespace kvr {

class VURNShopViewModel {
public:
    explicit VURNShopViewModel(std::shared_ptr<const VURNShop> vurnShop);

    std::shared_ptr<const VURNShop> vurnShop;
    std::string vurnShopNameText;
    std::string vurnShopAddressText;
    std::string vurnShopDistanceText;
    std::string image;
    std::string tel;
    std::string id;
    std::string lat;
    std::string lng;
};

} // namespace kvr
