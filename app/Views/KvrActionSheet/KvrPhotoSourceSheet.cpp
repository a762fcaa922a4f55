/*
 * Builds action sheets and turns the index of the tapped row into an action. The order of the
 * titles fixes the indexes: 0 is cancel, and 1 and 2 follow the list, so reordering the titles
 * means changing the tests in the blocks too. Both functions set the block before handing over the
 * sheet and return before the user has chosen, so the block captures whatever the choice needs.
 */
#include "Views/KvrActionSheet/KvrPhotoSourceSheet.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

namespace kvr {
namespace {

constexpr double kNoCameraSeconds = 0.5;

} // namespace

void showPhotoSourceSheet(ui::ViewController& screen, std::weak_ptr<ui::ImagePickerControllerDelegate> delegate,
                          std::function<void(ui::ImagePickerController&)> presented, PhotoSourceSheetStyle style)
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"),
                                                           {localizedString("Photo Album"), localizedString("Take Photo")}, std::nullopt);
    sheet->setSelectedButtonIndex([weakScreen = screen.weak_from_this(), delegate, presented, style](long index) {
        const auto shown = weakScreen.lock();
        // Cancel (0) and a screen that went away while the sheet was up both end here, before a
        // picker is made.
        if (!shown || (index != 1 && index != 2))
            return;
        using Source = ui::ImagePickerController::SourceType;
        const auto source = index == 1 ? Source::PhotoLibrary : Source::Camera;
        // Only the camera needs this check. An empty list of media types ends the choice without a
        // picker, so `presented` is not called either.
        if (source == Source::Camera && ui::ImagePickerController::availableMediaTypesForSourceType(Source::Camera).empty()) {
            if (style.tellsWithoutCamera)
                KvrNestUtility::showTextHudInView(shown->view().get(), true, localizedString("This device is not support camera"),
                                                  kNoCameraSeconds);
            return;
        }
        auto picker = std::make_shared<ui::ImagePickerController>();
        picker->sourceType = source;
        picker->allowsEditing = style.allowsEditing;
        picker->delegate = delegate;
        shown->presentViewController(picker, true);
        if (presented)
            presented(*picker);
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void showDeleteImageSheet(std::function<void()> remove)
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("Delete Image")}, std::nullopt);
    sheet->setSelectedButtonIndex([remove = std::move(remove)](long index) {
        if (index == 1 && remove)
            remove();
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

} // namespace kvr
