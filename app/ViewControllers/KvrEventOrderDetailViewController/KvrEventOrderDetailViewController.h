#pragma once
// The detail of an event order. Its back button returns to the root inside a GodNavigationController, else one screen.
#include "ui/ViewController.h"
#include <string>

namespace kvr {

class KvrEventOrderDetailViewController : public ui::ViewController {
public:
    explicit KvrEventOrderDetailViewController(std::string kvrEventId) : kvrEventId_(std::move(kvrEventId)) {}
    const std::string& kvrEventId() const { return kvrEventId_; }
    void viewDidLoad() override;
    void backAction();

private:
    std::string kvrEventId_;
};

} // namespace kvr
