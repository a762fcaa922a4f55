#pragma once
// The buyer's appeal of a play order. It reports an appeal the server accepted through
// `shensuSuccessBlock`.
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class PlayOrderShensuViewController : public ui::ViewController {
public:
    /// `initWithPlayOrderViewModel:`.
    explicit PlayOrderShensuViewController(std::shared_ptr<PlayOrderViewModel> model);

    const std::shared_ptr<PlayOrderViewModel>& playOrderViewModel() const { return playOrderViewModel_; }

    std::function<void()> shensuSuccessBlock;
    void setShensuSuccessBlock(std::function<void()> block) { shensuSuccessBlock = std::move(block); }

    void viewDidLoad() override;

private:
    std::shared_ptr<PlayOrderViewModel> playOrderViewModel_;
};

} // namespace kvr
