#pragma once
// The root screen of the centre tab; the centre button acts in its place, so it never shows.
#include "ui/ViewController.h"

namespace kvr {

class OrderAndSelectGodViewController : public ui::ViewController {
public:
};

} // namespace kvr
