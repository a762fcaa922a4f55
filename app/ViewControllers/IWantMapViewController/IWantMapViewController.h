#pragma once
// Ordering on a map; in its god-choice mode it shows the gods responding to the pending request.
#include "ui/ViewController.h"

namespace kvr {

class IWantMapViewController : public ui::ViewController {
public:
    IWantMapViewController() = default;
    /// `selectGod`: show the gods responding to the pending request.
    explicit IWantMapViewController(bool selectGod) : selectGod_(selectGod) {}
    bool selectGod() const { return selectGod_; }
    void viewDidLoad() override;

private:
    bool selectGod_ = false;
};

} // namespace kvr
