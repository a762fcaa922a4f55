#include "shell/HostViewController.h"

#include "ui/Color.h"

namespace kvr::shell {

HostViewController::HostViewController(std::string name, std::shared_ptr<ui::View> hosted) : hosted_(std::move(hosted))
{
    setTitle(std::move(name));
    // A view kept at the bottom (an input bar) takes the tab bar's place, as a chat screen does.
    hidesBottomBarWhenPushed = (hosted_->autoresizingMask() & ui::Autoresizing::FlexibleTopMargin) != 0;
}

void HostViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::white(1));
    view()->addSubview(hosted_);
}

void HostViewController::viewWillLayoutSubviews()
{
    const double width = view()->bounds().width();
    double height = hosted_->frame().height();
    if (height <= 0)
        height = hosted_->sizeThatFits({width, 0}).height;
    // A view with a flexible top margin keeps to the bottom of the screen (an input bar).
    const bool bottom = (hosted_->autoresizingMask() & ui::Autoresizing::FlexibleTopMargin) != 0;
    const double top = bottom ? view()->bounds().height() - bottomLayoutGuideLength() - height : topLayoutGuideLength();
    hosted_->setFrame({0, top, width, height});
}

} // namespace kvr::shell
