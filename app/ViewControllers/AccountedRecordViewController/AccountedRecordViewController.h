#pragma once
// The seat reservation records.
#include "ui/ViewController.h"
#include <functional>

namespace kvr {

class AccountedRecordViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// Refreshes the records from the server.
    void getClientRefreshData() {}
    /// Set by the screen it opens, which runs it when a reservation changed.
    std::function<void()> refreshBlock;
};

} // namespace kvr
