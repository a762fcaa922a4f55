#pragma once
// The order form; its title comes from the caller.
#include "ui/ViewController.h"

namespace kvr {

class OrderViewController : public ui::ViewController {
public:
};

} // namespace kvr
