#include "ViewControllers/OrderViewController/OrderViewController.h"

namespace kvr {

} // namespace kvr
