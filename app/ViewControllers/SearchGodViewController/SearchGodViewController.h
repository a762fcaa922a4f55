#pragma once
// The god search of the exploration tab. Placeholder: the exploration tab's own work builds it; the
// map ordering screen only opens it.
#include "ui/ViewController.h"

namespace kvr {

class SearchGodViewController : public ui::ViewController {
public:
    SearchGodViewController() = default;
};

} // namespace kvr
