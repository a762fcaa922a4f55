/*
 * Provides two steps of publishing a feed: building a picker for one media type, and passing a
 * picked movie to the editor. The movie's duration is checked while the picker is still open, so a
 * refused movie leaves the user there to choose another.
 */
#include "ViewControllers/TimeLineViewController/FeedPublishing.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"

#include "media/VideoAsset.h"
#include "ui/NavigationController.h"

#include <optional>

namespace kvr::feedpublishing {
namespace {

constexpr double kFeedPublishingHudSeconds = 0.5;

} // namespace

std::shared_ptr<ui::ImagePickerController> savedPhotosPicker(const std::string& mediaType,
                                                             const std::shared_ptr<ui::ImagePickerControllerDelegate>& delegate)
{
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = ui::ImagePickerController::SourceType::SavedPhotosAlbum;
    picker->videoQuality = ui::ImagePickerController::VideoQuality::High;
    picker->allowsEditing = false;
    picker->mediaTypes = {mediaType};
    picker->delegate = delegate;
    return picker;
}

void editPickedMovie(ui::ViewController& screen, ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info, ui::View* hudView)
{
    // A result without a URL leaves the asset empty and the duration at its default, which the
    // range check turns away; that is why *asset can be read further down.
    auto asset = info.mediaURL ? std::optional<media::VideoAsset>(media::VideoAsset(*info.mediaURL)) : std::nullopt;
    const auto duration = asset ? asset->duration() : media::MediaTime{};
    if (!KvrEditVideoViewController::acceptsDuration(duration)) {
        KvrNestUtility::showTextHudInView(hudView, true, localizedString("Only support video form 3 seconds to 10 minutes"),
                                          kFeedPublishingHudSeconds);
        return;
    }
    // The editor is pushed once the picker has closed. By then the locals are gone, so the asset
    // is copied into the block, and a screen that has vanished or left its stack pushes nothing.
    picker.dismissViewController(true, [weak = screen.weak_from_this(), chosen = *asset] {
        const auto shown = weak.lock();
        if (auto* navigation = shown ? shown->navigationController() : nullptr)
            navigation->pushViewController(KvrEditVideoViewController::initWithAVAsset(chosen), true);
    });
}

} // namespace kvr::feedpublishing
