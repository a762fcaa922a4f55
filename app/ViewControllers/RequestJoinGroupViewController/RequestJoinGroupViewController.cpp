#include "ViewControllers/RequestJoinGroupViewController/RequestJoinGroupViewController.h"

namespace kvr {

void RequestJoinGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("申请加入群");
}

} // namespace kvr
