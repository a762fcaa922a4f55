#pragma once
// The form on which a user types a god's invitation code. "Save" hands the code, exactly as typed,
// to the `done` block and closes the screen; a code longer than 20 UTF-16 units shows a HUD and
// stays; an empty field just closes the screen. It sends nothing itself.
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class EnterInvitationCodeViewController : public ui::ViewController {
public:
    static constexpr size_t kMaximumCodeLength = 20;
    static constexpr double kIllegalCodeHudSeconds = 0.5;

    /// Hears the saved code; set before the push.
    std::function<void(const std::string&)> done;
    void setDone(std::function<void(const std::string&)> block) { done = std::move(block); }

    const std::shared_ptr<ui::TextField>& textField();
    const std::shared_ptr<ui::View>& topView();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void confirmBarButtonItemAction();

private:
    std::shared_ptr<ui::TextField> textField_;
    std::shared_ptr<ui::View> topView_;
};

} // namespace kvr
