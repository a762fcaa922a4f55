#pragma once
// The forgotten-password screen of the settings. Only its place in the flow exists so far: the reset
// step pops back to it when it lies below.
#include "ui/ViewController.h"

namespace kvr {

class ForgetPasswordViewController : public ui::ViewController {};

} // namespace kvr
