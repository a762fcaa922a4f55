#include "ViewControllers/PlayOrderShensuViewController/PlayOrderShensuViewController.h"

namespace kvr {

PlayOrderShensuViewController::PlayOrderShensuViewController(std::shared_ptr<PlayOrderViewModel> model)
    : playOrderViewModel_(std::move(model))
{
}

void PlayOrderShensuViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("申诉");
}

} // namespace kvr
