#pragma once
// What the two aptitude forms (applying, changing an approved aptitude) share: the 178-pt photo
// area with its upload button, the level and description rows, the submit button, the road of the
// proof photo (`ProofPhotoForm`), the screen around them (`FormScreen`), and the question "确定退出?"
// before leaving a changed form.
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"
#include "ui/WeakCall.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

/// The screen of either form: on a light grey view the table with the photo area as its header,
/// the level row (section 0) and the description row (section 1), and the submit button under it.
/// A tap on the level row offers the levels in a sheet ("取消" keeps the level), one on the
/// description row opens the description input; either choice redraws the rows and the submit
/// button's state.
class FormScreen : public ProofPhotoForm, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    void viewWillLayoutSubviews() override;

    /// Submit takes touches (alpha 1) exactly when the form may be sent.
    virtual void changeSubmitButtonState() = 0;
    virtual void submitButtonAction() = 0;
    virtual void backBarButtonItemAction() = 0;

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::View>& headView() const { return headView_; }
    const ui::ImageViewPtr& headImageView() const { return headImageView_; }
    const std::shared_ptr<ui::Button>& uploadPhotoButton() const { return uploadPhotoButton_; }
    const std::shared_ptr<MyselfGodCategoryDescriptionCell>& levelCell() const { return levelCell_; }
    const std::shared_ptr<MyselfGodCategoryDescriptionCell>& myselfGodCategoryDescriptionCell() const
    {
        return myselfGodCategoryDescriptionCell_;
    }
    const std::shared_ptr<ui::Button>& submitButton() const { return submitButton_; }

protected:
    /// Builds the form titled `title`: the table with the head that `buildHead` makes, the rows and
    /// the submit button titled by the text of `submitTitleKey`, in its state; then asks for the
    /// picture token and puts the back button.
    void buildForm(const std::string& title, const std::string& submitTitleKey);
    /// Sets `headView_`, `headImageView_` and `uploadPhotoButton_`, the head filled.
    virtual void buildHead() = 0;
    void setSubmitReady(bool ready);

    virtual std::optional<std::string> levelText() const = 0;
    virtual const std::vector<std::string>& levels() const = 0;
    virtual void levelPicked(const std::string& level) = 0;
    virtual void configureDescriptionCell(MyselfGodCategoryDescriptionCell& cell) const = 0;
    virtual double descriptionRowHeight() const = 0;
    virtual const std::string& descriptionText() const = 0;
    virtual void descriptionEdited(const std::string& text) = 0;

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> headView_;
    ui::ImageViewPtr headImageView_;
    std::shared_ptr<ui::Button> uploadPhotoButton_;
    std::shared_ptr<MyselfGodCategoryDescriptionCell> levelCell_;
    std::shared_ptr<MyselfGodCategoryDescriptionCell> myselfGodCategoryDescriptionCell_;
    std::shared_ptr<ui::Button> submitButton_;

private:
    void showLevelSheet();
    void levelChosen(long buttonIndex);
    void openDescriptionInput();
};

} // namespace kvr::aptitudeform
