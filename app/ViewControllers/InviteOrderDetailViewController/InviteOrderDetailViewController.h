#pragma once
// The detail of an open order request. While shown it hears the order countdown of its request in
// place of the screen below it, and runs `orderCancelBlock` when the countdown reaches 0.
#include "KvrNestCacheManager.h"

#include "ui/ViewController.h"

#include <functional>
#include <optional>
#include <string>

namespace kvr {

class InviteOrderDetailViewController : public ui::ViewController {
public:
    /// `noTimeDown`: whether the detail shows no countdown; `isFree`: the request's category is free.
    InviteOrderDetailViewController(bool noTimeDown, bool isFree) : noTimeDown_(noTimeDown), isFree_(isFree) {}

    std::optional<std::string> playOrderId;
    void setPlayOrderId(std::optional<std::string> orderId) { playOrderId = std::move(orderId); }
    std::function<void()> orderCancelBlock;
    void setOrderCancelBlock(std::function<void()> block) { orderCancelBlock = std::move(block); }
    bool noTimeDown() const { return noTimeDown_; }
    bool isFree() const { return isFree_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void countDown(uint64_t remainSeconds);

    bool noTimeDown_;
    bool isFree_;
    std::optional<KvrNestCacheManager::CountDownHandlerId> countDownHandler_;
};

} // namespace kvr
