#pragma once
// A business circle as the stores-by-area panel lists it: the circle's texts under the panel's names.
#include "Models/Circle.h"

#include <memory>
#include <string>

namespace kvr {

class CircleViewModel {
public:
    explicit CircleViewModel(const Circle& circle)
        : id(circle.id.value_or("")),
          circleName(circle.circle_name.value_or("")),
          isHot(circle.ishot.value_or("")),
          cityId(circle.city_id),
          status(circle.status.value_or("")),
          updateTime(circle.updatetime.value_or(""))
    {
    }

    std::string id;
    std::string circleName;
    std::string isHot;
    /// None when the circle names no city: it then belongs to none.
    std::optional<std::string> cityId;
    std::string status;
    std::string updateTime;
};

} // namespace kvr
