#pragma once
// The photo slots of the upload forms (feedback, supplementary evidence): a row of square buttons
// that show the picked photos in order, then one empty slot ("UploadImageButton") while there is
// room, the others hidden. An empty slot offers the photo sources in the app's bottom sheet, a
// filled one deletion.
#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace kvr::photoslots {

/// Shows `images` in `slots` by the rule above; slot 0 is never hidden.
void redraw(std::span<const std::shared_ptr<ui::Button>> slots, const std::vector<ui::ImagePtr>& images);
/// Whether `slot` shows the empty-slot picture.
bool isEmpty(const ui::Button& slot);
/// Offers "Photo Album" and "Take Photo"; `pick` gets the chosen source. Without a camera, "Take
/// Photo" shows "This device is not support camera" over `hudView` for 0.5 s instead.
void offerSources(std::weak_ptr<ui::View> hudView, std::function<void(ui::ImagePickerController::SourceType)> pick);
/// Offers "Delete Image"; `remove` runs when it is chosen.
void offerDeletion(std::function<void()> remove);
/// Presents the system picker of `source` over `screen` for unedited pictures, reporting to `delegate`.
std::shared_ptr<ui::ImagePickerController> presentPicker(ui::ViewController& screen, ui::ImagePickerController::SourceType source,
                                                         std::weak_ptr<ui::ImagePickerControllerDelegate> delegate);

} // namespace kvr::photoslots
