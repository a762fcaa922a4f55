#pragma once
// The god's view model of an order detail reply ("GetPlayOrderDetail"), as the god's screens and
// the order-status channel build it: the buyer from "buyer_model"; an empty order when "result"
// is not one.
#include "Views/OrderViews/GodPlayOrderViewModel.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace kvr::orderview {

std::shared_ptr<GodPlayOrderViewModel> godOrderDetail(const nlohmann::json& result);

} // namespace kvr::orderview
