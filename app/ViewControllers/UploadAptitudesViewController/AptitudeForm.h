#pragma once
// What the two aptitude forms (applying, changing an approved aptitude) share: the 178-pt photo
// area with its upload button, the level and description rows, the submit button, the one-photo
// picker marked as picking an aptitude photo and the photo it hands back (a library photo read
// whole and compressed, a camera photo as taken), and the question "确定退出?" before leaving a
// changed form.
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr::aptitudeform {

using PhotoTaken = std::function<void(const ui::ImagePtr& photo)>;

inline constexpr double kPhotoAreaHeight = 178;
inline constexpr double kLevelRowHeight = 51;

struct PhotoArea {
    ui::ViewPtr head;
    ui::ImageViewPtr photo;
    std::shared_ptr<ui::Button> upload;
};
/// The photo area ("ebebeb") as wide as `width`: the photo view filling it (aspect fill, clipped,
/// taking touches) and the 149 × 44 upload button in its middle; the caller adds the actions.
PhotoArea photoArea(double width);
/// A level or description row with the grey arrow.
std::shared_ptr<MyselfGodCategoryDescriptionCell> formRow();
/// The level row gets a full-width line at its top; both rows one at their bottom.
void addFormSeparators(ui::TableViewCell& cell, bool levelRow);
/// The theme-coloured submit button with rounded corners, titled by the text of `titleKey`.
std::shared_ptr<ui::Button> submitButton(const std::string& titleKey);

/// Presents the picker for one photo (no videos) over `screen`, which is told through `delegate`.
void presentPicker(ui::ViewController& screen, const std::shared_ptr<SLAssetPickerControllerDelegate>& delegate);
/// Dismisses the picker, then hands the last picked photo to `taken` while `screen` lives; a photo
/// whose bytes cannot be read is handed over as nothing.
void takePicked(ui::ViewController& screen, const SLAssetSelection& assets, PhotoTaken taken);
/// Dismisses the picker, then hands the camera's photo to `taken` while `screen` lives.
void takeShot(ui::ViewController& screen, const ui::ImagePtr& photo, PhotoTaken taken);
/// "提示" / "确定退出?": "退出" pops `screen`, "取消" stays.
void confirmLeaving(ui::ViewController& screen);

} // namespace kvr::aptitudeform
