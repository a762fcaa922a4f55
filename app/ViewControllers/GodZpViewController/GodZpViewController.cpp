#include "ViewControllers/GodZpViewController/GodZpViewController.h"

namespace kvr {

void GodZpViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(subCityCategory_ ? subCityCategory_->cat_name.value_or("") : std::string());
}

} // namespace kvr
