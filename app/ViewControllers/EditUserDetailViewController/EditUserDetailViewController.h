#pragma once
// The signed-in user's own profile, to edit one field at a time.
#include "Models/AccountModels.h"

#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class EditUserDetailViewController : public ui::ViewController {
public:
    /// `initWithMyself:` with the Me tab's member record (may be nothing).
    explicit EditUserDetailViewController(std::shared_ptr<Myself> myself) : myself_(std::move(myself)) {}

    void viewDidLoad() override;
    /// Run after the signature editor saved.
    void setEditUserSignBlock(std::function<void()> block) { editUserSignBlock_ = std::move(block); }

private:
    std::shared_ptr<Myself> myself_;
    std::function<void()> editUserSignBlock_;
};

} // namespace kvr
