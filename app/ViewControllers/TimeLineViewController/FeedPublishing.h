#pragma once
// The steps of publishing a feed that the timeline and the viewer's own feed list share: the system
// picker of the saved-photos album for one kind of media, and a picked movie taken on to the video
// editor when it lasts from 3 to 600 whole seconds.
#include "ui/ImagePickerController.h"
#include "ui/View.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace kvr::feedpublishing {

/// The saved-photos album offering only `mediaType` (ui::kMediaTypeMovie or ui::kMediaTypeImage),
/// videos in high quality, no editing, reporting to `delegate`; the caller presents it.
std::shared_ptr<ui::ImagePickerController> savedPhotosPicker(const std::string& mediaType,
                                                             const std::shared_ptr<ui::ImagePickerControllerDelegate>& delegate);

/// A movie picked in `picker`: from 3 to 600 whole seconds (an unreadable one has 0) the picker
/// closes and the video editor is pushed on `screen`'s stack; otherwise the picker stays and
/// "Only support video form 3 seconds to 10 minutes" shows over `hudView` for half a second.
void editPickedMovie(ui::ViewController& screen, ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info, ui::View* hudView);

} // namespace kvr::feedpublishing
