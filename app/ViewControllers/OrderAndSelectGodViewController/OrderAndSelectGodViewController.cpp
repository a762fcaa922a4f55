#include "ViewControllers/OrderAndSelectGodViewController/OrderAndSelectGodViewController.h"

namespace kvr {

} // namespace kvr
