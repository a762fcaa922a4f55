#pragma once
// A plain screen for the shell's "open" command that shows a shared control the way the app's
// screens do: `build` fills its view once it loads, `appear` runs each time it has come on screen
// (to show a sheet, menu, pop-up or HUD over it).
#include "ui/ViewController.h"

#include <functional>
#include <string>

namespace kvr::shell {

class ShowcaseViewController final : public ui::ViewController {
public:
    using Step = std::function<void(ShowcaseViewController&)>;
    ShowcaseViewController(std::string title, Step build, Step appear);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    Step build_;
    Step appear_;
};

} // namespace kvr::shell
