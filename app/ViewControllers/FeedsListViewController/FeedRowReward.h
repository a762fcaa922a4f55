#pragma once
// The reward button of a feed list's row (the timeline's lists, a profile's feeds). One's own feed
// gets "不能给自己打赏"; another's opens the reward pop-up over `screen`. A confirmed amount closes
// the pop-up and sends "DongTaiDaShang": "8000" shows "Reward succeed", counts the reward on the
// row and hands the row and the reply to `rewarded` (the list redraws what it shows); "8050" offers
// a recharge titled with the reply's "msg"; another code shows "msg"; no reply does nothing. Every
// HUD shows over `hudView` for half a second, and nothing happens once the screen is gone.
#include "Models/FeedsListViewModel.h"
#include "Models/HttpRequest/KvrResult.h"

#include "ui/View.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr::feedrowreward {

using Rewarded = std::function<void(FeedsListViewModel& row, const KvrResult& reply)>;

void offer(ui::ViewController& screen, ui::View* hudView, const std::shared_ptr<FeedsListViewModel>& row, std::string rechargeCaller,
           Rewarded rewarded);

} // namespace kvr::feedrowreward
