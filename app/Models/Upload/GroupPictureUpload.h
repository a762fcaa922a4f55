#pragma once
// The picture steps of the group screens that take pictures (creating a group, the owner's
// settings, the group editor). When such a screen loads it makes sure a valid picture token is
// archived, so that the first upload need not ask for one; the screens keep no copy of the token,
// and an upload that finds none valid asks the server first. Each picked picture is then put into
// the object store under a new "upload/<UUID>.jpg" key before the group request that names the key.
#include <functional>
#include <optional>
#include <string>

namespace ui {
class Image;
class View;
} // namespace ui

namespace kvr::grouppicture {

/// The token step: reuses the archived picture token while it is valid, else asks for a new one
/// and archives it. Nothing is shown; a failure is only logged.
void fetchQiniuToken();

/// The upload step, behind the spinner the screen shows over `view`: `done` gets the stored key
/// (the spinner stays for the group request), or nothing after the spinner was hidden and "Upload
/// File Failed" shown for 0.5 s. Only an answer of status 200 naming a non-empty "key" stores it.
void uploadGroupPicture(ui::View& view, const ui::Image& picture, std::function<void(const std::optional<std::string>& key)> done);

} // namespace kvr::grouppicture
