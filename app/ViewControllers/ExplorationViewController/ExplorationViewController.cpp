#include "ViewControllers/ExplorationViewController/ExplorationViewController.h"

namespace kvr {

} // namespace kvr
