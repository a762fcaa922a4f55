#pragma once
// The second photo-library picker: a navigation controller on the theme-coloured bar whose root is
// the album list of videos (type 0) or of photos (type 1); any other type has no root screen.
#include "ui/NavigationController.h"

#include <cstdint>
#include <memory>

namespace kvr {

class KvrAssetsPickerNavigationController : public ui::NavigationController {
    struct Passkey {};

public:
    static constexpr uint64_t kVideoPicker = 0;
    static constexpr uint64_t kPhotoPicker = 1;

    static std::shared_ptr<KvrAssetsPickerNavigationController> initWithAssetsPickerType(uint64_t assetsPickerType);
    KvrAssetsPickerNavigationController(Passkey, uint64_t type) : assetsPickerType(type) {}

    uint64_t assetsPickerType;

    void viewDidLoad() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
};

} // namespace kvr
