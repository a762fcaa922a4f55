#pragma once
// The two sheets of the forms that take up to a few pictures: where a new picture comes from, and
// whether a chosen one goes.
#include "ui/ImagePickerController.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

/// "Cancel", "Photo Album", "Take Photo": the system picker of the chosen source, without editing,
/// presented over `screen` with `delegate`; "Take Photo" on a device without a camera shows "This
/// device is not support camera" for 0.5 s instead. `presented` (may be empty) gets the picker once
/// it is shown. Holds `screen` weakly.
void showPhotoSourceSheet(ui::ViewController& screen, std::weak_ptr<ui::ImagePickerControllerDelegate> delegate,
                          std::function<void(ui::ImagePickerController&)> presented = nullptr);

/// "Cancel", "Delete Image": `remove` runs when the delete button is chosen.
void showDeleteImageSheet(std::function<void()> remove);

} // namespace kvr
