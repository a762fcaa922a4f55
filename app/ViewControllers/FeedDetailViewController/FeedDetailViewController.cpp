#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"

namespace kvr {

void FeedDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("动态详情");
}

} // namespace kvr
