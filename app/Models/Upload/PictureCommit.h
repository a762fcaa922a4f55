#pragma once
// The upload of one picture the user committed on a form (an avatar, a verification photo): the
// spinner "Processing" over the form's view, the JPEG of the picture (kvrCompressImage), the upload
// under a new "upload/<UUID>.jpg" key with the picture token of the session, and the store's answer.
// Only an answer of status 200 naming a non-empty "key" stores the picture; anything else shows
// "Upload File Failed" for 0.5 s. The spinner is hidden either way.
#include <functional>
#include <optional>
#include <string>

namespace ui {
class Image;
class View;
} // namespace ui

namespace kvr {

/// `done` runs on the main queue with the stored key, or with nothing after the failure was shown.
void commitPicture(ui::View& view, const ui::Image& picture, std::function<void(const std::optional<std::string>& key)> done);

/// The same upload behind a spinner that the caller has shown over `view`: a failure hides it and
/// shows "Upload File Failed" for 0.5 s; a stored picture leaves it for the request that follows.
void uploadPictureBehindSpinner(ui::View& view, const ui::Image& picture, std::function<void(const std::optional<std::string>& key)> done);

} // namespace kvr
