#pragma once
// The payment records of an account ("1": the member account).
#include "ui/ViewController.h"

#include <string>

namespace kvr {

class RecordViewController : public ui::ViewController {
public:
    /// `initWithAccountType:`
    explicit RecordViewController(std::string accountType) : accountType_(std::move(accountType)) {}
    void viewDidLoad() override;
    const std::string& accountType() const { return accountType_; }

private:
    std::string accountType_;
};

} // namespace kvr
