/*
 * Sends one compressed picture to the object store and hands the outcome to a callback, keeping
 * the spinner and the failure text in step. commitPicture shows the spinner and leaves the work to
 * uploadPictureBehindSpinner, which turns the store's answer into a key through storedKey. On
 * failure the inner function clears the spinner, on success the outer one does. Both hold the view
 * weakly, so an upload does not keep it alive, and `done` still runs when the view is gone.
 */
#include "Models/Upload/PictureCommit.h"

#include "KvrNestUtility.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/MediaUploader.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Compress.h"

#include "ui/ProgressHUD.h"

namespace kvr {
namespace {

constexpr long kStored = 200;

std::optional<std::string> storedKey(const svc::upload::PutResult& result)
{
    if (result.statusCode != kStored || !result.body)
        return std::nullopt;
    auto key = KvrModelMapper::textForKey(*result.body, "key");
    if (!key || key->empty())
        return std::nullopt;
    return key;
}

} // namespace

void uploadPictureBehindSpinner(ui::View& view, const ui::Image& picture, std::function<void(const std::optional<std::string>& key)> done)
{
    std::weak_ptr<ui::View> weakView = view.shared_from_this();
    MediaUploader(MySelfSingleton::sharedInstance().token())
        .uploadPicture(imagecompress::kvrCompressImage(picture), [weakView, done = std::move(done)](const svc::upload::PutResult& result) {
            const auto key = storedKey(result);
            if (!key)
                if (auto shown = weakView.lock()) {
                    // Hiding comes first, because hideAllForView would also take down the failure
                    // text.
                    ui::ProgressHUD::hideAllForView(*shown, true);
                    KvrNestUtility::showTextHudInView(shown.get(), true, localizedString("Upload File Failed"), 0.5);
                }
            done(key);
        });
}

void commitPicture(ui::View& view, const ui::Image& picture, std::function<void(const std::optional<std::string>& key)> done)
{
    KvrNestUtility::showHudWithTextInView(&view, true, localizedString("Processing"));
    std::weak_ptr<ui::View> weakView = view.shared_from_this();
    uploadPictureBehindSpinner(view, picture, [weakView, done = std::move(done)](const std::optional<std::string>& key) {
        // Without a key the failure text is already on the view, and hiding here would remove it
        // at once.
        if (auto shown = weakView.lock(); shown && key)
            ui::ProgressHUD::hideAllForView(*shown, true);
        done(key);
    });
}

} // namespace kvr
