#pragma once
// The signed-in user's own profile, to edit: under a stretchy cover header (avatar, name, badge,
// signature) seven rows, nickname, age, star sign, signature, job, school and interests, each
// opening the editor of its field. An editor that saved makes the screen read the stored record
// again and redraw; after the signature the Me tab is told too. The warning mark shows on the
// four optional rows while all four are empty.
//
// A tap on the header offers a new avatar or cover: the photo picker crops a square, the picture
// goes to the object store, and "UpdateAvatar" or "SetUserCoverImage" makes it the avatar or the
// cover. The photo strip (add, replace and delete photos), the birthday panel and the whole-form
// save are built as the screen's own, though nothing on the screen shows them.
#include "Models/AccountModels.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "Views/AgeDatePickerView/AgeDatePickerView.h"
#include "Views/EditUserAvatarBGPhotoView/EditUserAvatarBGPhotoView.h"
#include "Views/EditUserDetailViewModel/EditUserDetailViewModel.h"
#include "Views/EditingUserAvatarAndPhotoListTableViewCell/EditingUserAvatarAndPhotoListTableViewCell.h"
#include "Views/EditingUserTableViewCell/EditingUserTableViewCell.h"

#include "ui/AlertView.h"
#include "ui/ImagePickerController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class KVRZPRRequest;
class ProfileFieldEditor;

class EditUserDetailViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::AlertViewDelegate,
                                     public ui::TextFieldDelegate,
                                     public ui::ImagePickerControllerDelegate,
                                     public SLAssetPickerControllerDelegate {
public:
    static constexpr double kHeaderViewHeight = EditUserAvatarBGPhotoView::kHeaderHeight;
    static constexpr double kSectionHeaderHeight = 14;
    static constexpr double kRowHeight = 50;
    static constexpr double kDatePickerHeight = 210;

    /// `initWithMyself:` with the Me tab's member record (may be nothing).
    explicit EditUserDetailViewController(std::shared_ptr<Myself> myself);

    /// Run after the signature editor saved, once the screen has redrawn.
    void setEditUserSignBlock(std::function<void()> block) { editUserSignBlock_ = std::move(block); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    /// Reads the stored record (else the one handed over, else an empty one) and builds the model.
    void updateMySelf();
    /// The whole form in one "UpdateUserDetailV3"; nothing on the screen starts it.
    void saveLoad();
    /// Stores `image` and makes it the avatar or the cover, by `isAvatarUpload` when the store answered.
    void uploadImage(const ui::ImagePtr& image);

    // The table.
    long numberOfSections(ui::TableView&) override { return 3; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    // Alerts, the nickname hook, the pickers.
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;
    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    void assetPickerControllerDidFinishCrop(SLAssetPickerController& picker, const ui::ImagePtr& image) override;
    void assetPickerControllerDidCancel(SLAssetPickerController& picker) override;
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;

    /// The header's tap: the avatar-or-cover sheet.
    void changePhoto();
    /// A tap on slot `index` of the photo strip.
    void photoSlotTapped(long index, const std::shared_ptr<ui::Button>& slot);

    // State and views, for tests and the shell.
    const std::shared_ptr<Myself>& myself() const { return myself_; }
    const std::shared_ptr<EditUserDetailViewModel>& editUserDetailViewModel() const { return editUserDetailViewModel_; }
    bool isEditState() const { return isEditState_; }
    bool isUserInfoUpload() const { return isUserInfoUpload_; }
    bool isAvatarUpload() const { return isAvatarUpload_; }
    const std::string& qiniuUploadToken() const { return qiniuUploadToken_; }
    const std::string& birthday() const { return birthday_; }
    bool dontChangeBarColor() const { return dontChangeBarColor_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<EditUserAvatarBGPhotoView>& headerView() const { return headerView_; }
    const std::shared_ptr<EditingUserAvatarAndPhotoListTableViewCell>& photoListCell() const { return photoListCell_; }
    const std::shared_ptr<AgeDatePickerView>& datePicker() const { return datePicker_; }
    const std::shared_ptr<ui::View>& blackView() const { return blackView_; }
    const std::shared_ptr<EditingUserTableViewCell>& nameCell();
    const std::shared_ptr<EditingUserTableViewCell>& ageCell();
    const std::shared_ptr<EditingUserTableViewCell>& constellationCell();
    const std::shared_ptr<EditingUserTableViewCell>& signatureCell();
    const std::shared_ptr<EditingUserTableViewCell>& jobCell();
    const std::shared_ptr<EditingUserTableViewCell>& schoolCell();
    const std::shared_ptr<EditingUserTableViewCell>& hobbyCell();

private:
    using CellGetter = const std::shared_ptr<EditingUserTableViewCell>& (EditUserDetailViewController::*)();
    const std::shared_ptr<EditingUserTableViewCell>& fieldCell(std::shared_ptr<EditingUserTableViewCell>& cell);
    std::shared_ptr<EditingUserTableViewCell> cellAt(ui::IndexPath path);
    bool optionalFieldsEmpty() const;
    std::shared_ptr<ProfileFieldEditor> editorFor(const std::shared_ptr<ui::TableViewCell>& cell);
    void openEditor(const std::shared_ptr<ProfileFieldEditor>& editor, bool runsSignBlock);
    void buildDatePicker();
    void hideDatePicker();
    void birthdayConfirmed(const std::string& age, const std::string& constellation, const std::string& birthday);
    void wholeFormAnswered(const std::shared_ptr<net::Request>& request, const std::vector<std::string>& values);

    // Pictures (EditUserDetailViewControllerPictures.cpp).
    void fetchUploadToken();
    void presentPhotoPicker();
    void presentImagePicker(ui::ImagePickerController::SourceType source);
    void deletePhoto(long index);
    void storePicture(const ui::ImagePtr& image, std::function<void(const std::string& key)> stored);
    using PictureAnswer = void (EditUserDetailViewController::*)(const std::shared_ptr<net::Request>&, bool, const std::string&);
    void sendPictureKey(const std::shared_ptr<KVRZPRRequest>& request, bool avatar, const std::string& key, PictureAnswer answer);
    void pictureAnswered(const std::shared_ptr<net::Request>& request, bool avatar, const std::string& address);
    void stripPictureAnswered(const std::shared_ptr<net::Request>& request, bool avatar, const std::string& address);
    void photoDeleted(const std::shared_ptr<net::Request>& request, long index);
    void hideHuds();
    bool refused(const std::shared_ptr<net::Request>& request);

    std::shared_ptr<Myself> myself_;
    std::shared_ptr<EditUserDetailViewModel> editUserDetailViewModel_;
    bool isEditState_ = false;
    bool isUserInfoUpload_ = false;
    bool isAvatarUpload_ = false;
    std::string qiniuUploadToken_;
    std::string birthday_;
    bool dontChangeBarColor_ = false;
    std::function<void()> editUserSignBlock_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<EditUserAvatarBGPhotoView> headerView_;
    std::shared_ptr<EditingUserAvatarAndPhotoListTableViewCell> photoListCell_;
    std::shared_ptr<EditingUserTableViewCell> nameCell_;
    std::shared_ptr<EditingUserTableViewCell> ageCell_;
    std::shared_ptr<EditingUserTableViewCell> constellationCell_;
    std::shared_ptr<EditingUserTableViewCell> signatureCell_;
    std::shared_ptr<EditingUserTableViewCell> jobCell_;
    std::shared_ptr<EditingUserTableViewCell> schoolCell_;
    std::shared_ptr<EditingUserTableViewCell> hobbyCell_;
    std::shared_ptr<AgeDatePickerView> datePicker_;
    std::shared_ptr<ui::View> blackView_;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
};

} // namespace kvr
