#pragma once
// The store manager's pager for one of the stores the user manages.
#include "Models/StoreModels.h"

#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class IMManagerZpViewController : public ui::ViewController {
public:
    /// `initWithStore:`
    explicit IMManagerZpViewController(std::shared_ptr<Store> store) : store_(std::move(store)) {}
    void viewDidLoad() override;
    const std::shared_ptr<Store>& store() const { return store_; }

private:
    std::shared_ptr<Store> store_;
};

} // namespace kvr
