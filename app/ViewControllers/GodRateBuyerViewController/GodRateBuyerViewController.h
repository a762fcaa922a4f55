#pragma once
// The god's rating of the buyer of a finished order. It reports a rating the server accepted
// through `done` (YES and the order's god-side view model, absent when the order was never loaded).
#include "Models/MessageOrderViewModel.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"

#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class GodRateBuyerViewController : public ui::ViewController {
public:
    /// `initWithGodPlayOrderViewModel:` and `initWithGodPlayOrderViewModel:isFromKVRMessage:`; the
    /// flag gives the screen its own back button.
    explicit GodRateBuyerViewController(std::shared_ptr<GodPlayOrderViewModel> model, bool isFromKVRMessage = false);
    /// `initWithMessageOrderViewModel:`: only the chat order's id is known; the screen loads the order.
    explicit GodRateBuyerViewController(const MessageOrderViewModel& messageOrder);

    const std::string& playOrderId() const { return playOrderId_; }
    const std::shared_ptr<GodPlayOrderViewModel>& godPlayOrderViewModel() const { return godPlayOrderViewModel_; }
    bool isFromKVRMessage() const { return isFromKVRMessage_; }

    std::function<void(bool rated, const std::shared_ptr<GodPlayOrderViewModel>& model)> done;
    void setDone(std::function<void(bool, const std::shared_ptr<GodPlayOrderViewModel>&)> block) { done = std::move(block); }

    void viewDidLoad() override;

private:
    std::shared_ptr<GodPlayOrderViewModel> godPlayOrderViewModel_;
    std::string playOrderId_;
    bool isFromKVRMessage_ = false;
};

} // namespace kvr
