#pragma once
// The god agreement and questionnaire (the god-application issue builds it); the type it is
// opened with is kept and not read.
#include "ui/ViewController.h"

#include <string>

namespace kvr {

class ApplyGodViewController : public ui::ViewController {
public:
    explicit ApplyGodViewController(std::string type) : type_(std::move(type)) {}

    void viewDidLoad() override;
    const std::string& type() const { return type_; }

private:
    std::string type_;
};

} // namespace kvr
