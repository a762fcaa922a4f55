/*
 * Runs two caller-supplied steps at load and at each appearance, handing them the controller
 * itself; an empty step is skipped, since calling it would throw.
 */
#include "shell/ShowcaseViewController.h"

#include "ui/Color.h"

namespace kvr::shell {

ShowcaseViewController::ShowcaseViewController(std::string title, Step build, Step appear)
    : build_(std::move(build)), appear_(std::move(appear))
{
    setTitle(std::move(title));
}

void ShowcaseViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::white(0.95));
    if (build_)
        build_(*this);
}

void ShowcaseViewController::viewDidAppear(bool)
{
    if (appear_)
        appear_(*this);
}

} // namespace kvr::shell
