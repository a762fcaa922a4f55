#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"

namespace kvr {

void AccountedRecordViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("占座记录");
}

} // namespace kvr
