#pragma once
// The bound member card of the café chain. Only its place exists so far: the account binding opens
// it with the form model that carries the card number.
#include "ViewControllers/ModifyVipViewController/ModifyVipViewModel.h"

#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class VipCardViewController : public ui::ViewController {
public:
    explicit VipCardViewController(std::shared_ptr<const ModifyVipViewModel> model) : model_(std::move(model)) {}

    void viewDidLoad() override;
    const std::shared_ptr<const ModifyVipViewModel>& model() const { return model_; }

private:
    std::shared_ptr<const ModifyVipViewModel> model_;
};

} // namespace kvr
