/*
 * Passes the group screens' picture steps on to the shared token store and to the shared upload
 * behind a spinner.
 */
#include "Models/Upload/GroupPictureUpload.h"

#include "Models/Upload/PictureCommit.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"

#include "foundation/Log.h"

namespace kvr::grouppicture {

void fetchQiniuToken()
{
    // The token itself is not used here: the call is made for its effect on the store, and the
    // callback only reports a missing one.
    UploadTokenStore::picture().fetchToken(MySelfSingleton::sharedInstance().token(), [](const std::optional<std::string>& token) {
        if (!token)
            KVR_LOGW("no picture upload token yet; the first group picture upload asks again");
    });
}

void uploadGroupPicture(ui::View& view, const ui::Image& picture, std::function<void(const std::optional<std::string>& key)> done)
{
    uploadPictureBehindSpinner(view, picture, std::move(done));
}

} // namespace kvr::grouppicture
