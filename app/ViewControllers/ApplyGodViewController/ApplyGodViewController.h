#pragma once
// The god agreement page that leads a user to the aptitude list; made with the user's verification
// state ("1" verified).
#include "ui/ViewController.h"

#include <string>

namespace kvr {

class ApplyGodViewController : public ui::ViewController {
public:
    /// `initWithType:`
    explicit ApplyGodViewController(std::string type) : type_(std::move(type)) {}
    void viewDidLoad() override;
    const std::string& type() const { return type_; }

private:
    std::string type_;
};

} // namespace kvr
