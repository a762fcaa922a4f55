#pragma once
// The screen the shell's "host" command shows a lone view in: the view spans the screen's width
// under the bars, at its own height (or the height it fits in, when it has none); a view with a
// flexible top margin sits at the bottom of the screen instead.
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace kvr::shell {

class HostViewController final : public ui::ViewController {
public:
    HostViewController(std::string name, std::shared_ptr<ui::View> hosted);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    std::shared_ptr<ui::View> hosted_;
};

} // namespace kvr::shell
