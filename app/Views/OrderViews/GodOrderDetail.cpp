/*
 * Maps the reply to a `PlayOrder` and builds the view model with `isRequest` true.
 */
#include "Views/OrderViews/GodOrderDetail.h"

#include "Models/KvrModelMapper.h"

namespace kvr::orderview {

std::shared_ptr<GodPlayOrderViewModel> godOrderDetail(const nlohmann::json& result)
{
    return std::make_shared<GodPlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(result), true);
}

} // namespace kvr::orderview
