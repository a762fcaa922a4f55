#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"

namespace kvr {

GodRateBuyerViewController::GodRateBuyerViewController(std::shared_ptr<GodPlayOrderViewModel> model,
                                                       bool isFromKVRMessage)
    : godPlayOrderViewModel_(std::move(model)), isFromKVRMessage_(isFromKVRMessage)
{
    if (godPlayOrderViewModel_) {
        playOrderId_ = godPlayOrderViewModel_->id.value_or("");
    }
}

GodRateBuyerViewController::GodRateBuyerViewController(const MessageOrderViewModel& messageOrder)
    : playOrderId_(messageOrder.orderId())
{
}

void GodRateBuyerViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("评价用户");
}

} // namespace kvr
