#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"

namespace kvr {

BuyerRateGodViewController::BuyerRateGodViewController(std::shared_ptr<PlayOrderViewModel> model)
    : playOrderViewModel_(std::move(model))
{
}

void BuyerRateGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("评价");
}

} // namespace kvr
