#pragma once
// A store's pin on the nearby map: the map's point annotation with the store it stands for.
#include "Models/VURNShopViewModel.h"

#include "services/map/MapView.h"

#include <memory>

namespace kvr {

struct AnnotationForNearStore : svc::map::PointAnnotation {
    using svc::map::PointAnnotation::PointAnnotation;
    std::shared_ptr<const VURNShopViewModel> object;
};

} // namespace kvr
