#pragma once
// The two sheets of the forms that take up to a few pictures: where a new picture comes from, and
// whether a chosen one goes.
#include "ui/ImagePickerController.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

/// How the picker of the photo source sheet behaves.
struct PhotoSourceSheetStyle {
    /// The user crops the picture in the picker.
    bool allowsEditing = false;
    /// "Take Photo" on a device without a camera says so; otherwise it does nothing.
    bool tellsWithoutCamera = true;
};

/// "Cancel", "Photo Album", "Take Photo": the system picker of the chosen source, presented over
/// `screen` with `delegate`; by default without editing, and "Take Photo" on a device without a
/// camera shows "This device is not support camera" for 0.5 s instead. `presented` (may be empty)
/// gets the picker once it is shown. Holds `screen` weakly.
void showPhotoSourceSheet(ui::ViewController& screen, std::weak_ptr<ui::ImagePickerControllerDelegate> delegate,
                          std::function<void(ui::ImagePickerController&)> presented = nullptr, PhotoSourceSheetStyle style = {});

/// "Cancel", "Delete Image": `remove` runs when the delete button is chosen.
void showDeleteImageSheet(std::function<void()> remove);

} // namespace kvr
