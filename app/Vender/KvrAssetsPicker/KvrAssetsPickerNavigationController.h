#pragma once
// The second photo-library picker: a navigation controller on the client's theme-coloured bar whose
// root is the album list of videos (type 0) or of photos (type 1); any other type has no root screen.
#include "Navigation/KvrNavigationController.h"

#include <cstdint>
#include <memory>

namespace kvr {

class KvrAssetsPickerNavigationController : public KvrNavigationController {
    struct Passkey {};

public:
    static constexpr uint64_t kVideoPicker = 0;
    static constexpr uint64_t kPhotoPicker = 1;

    static std::shared_ptr<KvrAssetsPickerNavigationController> initWithAssetsPickerType(uint64_t assetsPickerType);
    KvrAssetsPickerNavigationController(Passkey, uint64_t type, const ui::ViewControllerPtr& root);

    uint64_t assetsPickerType;
};

} // namespace kvr
