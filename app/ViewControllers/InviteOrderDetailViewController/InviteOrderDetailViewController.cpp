#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"

#include "ui/WeakCall.h"

namespace kvr {

void InviteOrderDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("订单详情");
    view()->setBackgroundColor(ui::Color::white(0.973));
}

void InviteOrderDetailViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    if (noTimeDown_ || countDownHandler_)
        return;
    countDownHandler_ = KvrNestCacheManager::defaultManager().installOrderTimeCountDownBlock(
        playOrderId.value_or(""),
        [countDown = ui::weakCall(this, &InviteOrderDetailViewController::countDown)](const std::string&, uint64_t seconds) {
            countDown(seconds);
        });
}

void InviteOrderDetailViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    if (countDownHandler_)
        KvrNestCacheManager::defaultManager().removeOrderTimeCountDownBlock(*countDownHandler_);
    countDownHandler_.reset();
}

void InviteOrderDetailViewController::countDown(uint64_t remainSeconds)
{
    if (remainSeconds == 0 && orderCancelBlock)
        orderCancelBlock();
}

} // namespace kvr
