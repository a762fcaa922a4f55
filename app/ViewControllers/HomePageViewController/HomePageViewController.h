#pragma once
// The root screen of the Home tab. It asks for the location permission and follows the browsed city:
// the city shows in the left bar button and is stored as the last browsed city.
#include "ui/ViewController.h"

#include <string>

namespace kvr {

class HomePageViewController : public ui::ViewController {
public:
    void viewDidLoad() override;

private:
    void browsedCityChanged(const std::string& city);
};

} // namespace kvr
