#pragma once
// A screen class of the god application with nothing of its own; no screen opens it.
#include "ui/ViewController.h"

namespace kvr {

class GodRequestStatusViewController : public ui::ViewController {};

} // namespace kvr
