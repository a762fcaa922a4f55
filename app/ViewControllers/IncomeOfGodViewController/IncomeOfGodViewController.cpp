#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodViewController.h"

namespace kvr {

void IncomeOfGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("大神收入");
}

} // namespace kvr
