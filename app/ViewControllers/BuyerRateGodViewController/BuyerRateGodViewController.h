#pragma once
// The buyer's rating of the god of a finished order. It reports a rating the server accepted
// through `done` (YES and the updated order) and an appeal accepted from it through
// `shensuBlockActionBlock`.
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class BuyerRateGodViewController : public ui::ViewController {
public:
    /// `initWithPlayOrderViewModel:`.
    explicit BuyerRateGodViewController(std::shared_ptr<PlayOrderViewModel> model);

    const std::shared_ptr<PlayOrderViewModel>& playOrderViewModel() const { return playOrderViewModel_; }

    std::function<void(bool rated, const std::shared_ptr<PlayOrderViewModel>& model)> done;
    void setDone(std::function<void(bool, const std::shared_ptr<PlayOrderViewModel>&)> block) { done = std::move(block); }
    std::function<void()> shensuBlockActionBlock;
    void setShensuBlockActionBlock(std::function<void()> block) { shensuBlockActionBlock = std::move(block); }
    /// Reached from a chat.
    bool isFromChat = false;
    void setIsFromChat(bool fromChat) { isFromChat = fromChat; }

    void viewDidLoad() override;

private:
    std::shared_ptr<PlayOrderViewModel> playOrderViewModel_;
};

} // namespace kvr
