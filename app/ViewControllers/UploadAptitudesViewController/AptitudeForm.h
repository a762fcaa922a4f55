#pragma once
// What the two aptitude forms (applying, changing an approved aptitude) share: the 178-pt photo
// area with its upload button, the level and description rows, the submit button, the road of the
// proof photo (`ProofPhotoForm`), and the question "确定退出?" before leaving a changed form.
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewController.h"
#include "ui/WeakCall.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr::aptitudeform {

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

/// "提示" / "确定退出?": "退出" pops `screen`, "取消" stays.
void confirmLeaving(ui::ViewController& screen);

/// The screen of either form, as far as its proof photo goes: the picture token asked for when it
/// loads, the picker for one photo (no videos) marked as picking an aptitude photo, and the photo it
/// hands back to `uploadImage` (a library photo read whole and compressed, nothing when its bytes
/// cannot be read; a camera photo as taken).
class ProofPhotoForm : public ui::ViewController, public SLAssetPickerControllerDelegate {
public:
    /// The picture token of the session, asked for once when the screen loads.
    void fetchQiNiuToken();
    /// Presents the photo picker over this screen.
    void uploadPhotoButtonsAction();
    /// Uploads `image` as the proof photo.
    virtual void uploadImage(const ui::ImagePtr& image) = 0;

    void assetPickerControllerDidFinishPickingAssets(SLAssetPickerController& picker, const SLAssetSelection& assets) override;
    void assetPickerControllerTakePhoto(SLAssetPickerController& picker, const ui::ImagePtr& image) override;
    void assetPickerControllerDidCancel(SLAssetPickerController& picker) override;

    const std::optional<std::string>& qiniuUploadToken() const { return qiniuUploadToken_; }

protected:
    /// What a tap on the photo or its upload button does: `uploadPhotoButtonsAction` while the screen lives.
    auto pickerAction() { return ui::weakAction(this, &ProofPhotoForm::uploadPhotoButtonsAction); }

private:
    std::optional<std::string> qiniuUploadToken_;
};

} // namespace kvr::aptitudeform
