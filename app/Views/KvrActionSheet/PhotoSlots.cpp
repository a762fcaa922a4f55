#include "Views/KvrActionSheet/PhotoSlots.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

namespace kvr::photoslots {
namespace {

constexpr char kEmptySlotImage[] = "UploadImageButton";

} // namespace

void redraw(std::span<const std::shared_ptr<ui::Button>> slots, const std::vector<ui::ImagePtr>& images)
{
    const auto empty = ui::Image::named(kEmptySlotImage);
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        slots[slot]->setBackgroundImage(slot < images.size() ? images[slot] : empty);
        slots[slot]->setHidden(slot > images.size());
    }
}

bool isEmpty(const ui::Button& slot)
{
    const auto image = slot.backgroundImage(ui::ControlState::Normal);
    return !image || image->name() == std::optional<std::string>(kEmptySlotImage);
}

void offerSources(std::weak_ptr<ui::View> hudView, std::function<void(ui::ImagePickerController::SourceType)> pick)
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"),
                                                           {localizedString("Photo Album"), localizedString("Take Photo")}, std::nullopt);
    sheet->setSelectedButtonIndex([hudView = std::move(hudView), pick = std::move(pick)](long index) {
        using Source = ui::ImagePickerController::SourceType;
        if (index == 1) {
            pick(Source::PhotoLibrary);
        } else if (index == 2) {
            if (!ui::ImagePickerController::availableMediaTypesForSourceType(Source::Camera).empty())
                pick(Source::Camera);
            else if (const auto view = hudView.lock())
                KvrNestUtility::showTextHudInView(view.get(), true, localizedString("This device is not support camera"), 0.5);
        }
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void offerDeletion(std::function<void()> remove)
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("Delete Image")}, std::nullopt);
    sheet->setSelectedButtonIndex([remove = std::move(remove)](long index) {
        if (index == 1)
            remove();
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

std::shared_ptr<ui::ImagePickerController> presentPicker(ui::ViewController& screen, ui::ImagePickerController::SourceType source,
                                                         std::weak_ptr<ui::ImagePickerControllerDelegate> delegate)
{
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = source;
    picker->allowsEditing = false;
    picker->delegate = std::move(delegate);
    screen.presentViewController(picker, true);
    return picker;
}

} // namespace kvr::photoslots
