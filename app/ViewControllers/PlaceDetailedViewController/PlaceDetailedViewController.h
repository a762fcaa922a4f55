#pragma once
// A seat reservation in a store.
#include "ui/ViewController.h"

namespace kvr {

class PlaceDetailedViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// The user opened a client at the store: the records below refresh and an alert says so.
    void getClientShowAlertView();
};

} // namespace kvr
