#pragma once
// The audit status of a god application, by its status text ("7": frozen).
#include "ui/ViewController.h"

#include <string>

namespace kvr {

class AuthenticationWaitingForAuditViewController : public ui::ViewController {
public:
    /// `initWithType:`
    explicit AuthenticationWaitingForAuditViewController(std::string type) : type_(std::move(type)) {}
    void viewDidLoad() override;
    const std::string& type() const { return type_; }

private:
    std::string type_;
};

} // namespace kvr
