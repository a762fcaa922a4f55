#include "ViewControllers/AllCategoryViewController/AllCategoryViewController.h"

namespace kvr {

void AllCategoryViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("全部分类");
}

} // namespace kvr
