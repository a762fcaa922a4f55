#include "ViewControllers/EditUserDetailViewController/EditUserDetailViewController.h"

namespace kvr {

void EditUserDetailViewController::viewDidLoad() { ui::ViewController::viewDidLoad(); }

} // namespace kvr
