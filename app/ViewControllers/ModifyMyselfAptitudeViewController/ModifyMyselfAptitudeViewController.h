#pragma once
// The screen on which a god changes an approved aptitude: a new proof photo (uploaded to the object
// store at once, with the picture token known from the screen's load), another level, another
// description, and "UserUpdateCertApply" for review. Submit takes touches only once something was
// changed here and a photo key and a level exist. Leaving after a change asks first.
//
// While an earlier change waits for review the screen shows the approved content read-only: a tip
// above the submit button and a clear mask over the whole view that takes every touch (the
// navigation bar stays usable, and leaving asks nothing).
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewModel.h"
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class ModifyMyselfAptitudeViewController : public aptitudeform::ProofPhotoForm,
                                           public ui::TableViewDataSource,
                                           public ui::TableViewDelegate {
public:
    ModifyMyselfAptitudeViewController(std::shared_ptr<Aptitude> aptitude, std::shared_ptr<MyselfAptitude> myselfAptitude,
                                       bool isMyselfAptitudeModifyInReview);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    /// Submit takes touches (alpha 1) exactly when a photo key and a level exist and something changed.
    void changeSubmitButtonState();
    void uploadImage(const ui::ImagePtr& image) override;
    void submitButtonAction() { editGodPlayItem(); }
    void editGodPlayItem();
    void backBarButtonItemAction();
    /// "确定退出?": "退出" leaves, "取消" stays.
    void showAlert();

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const ModifyMyselfAptitudeViewModel& modifyMyselfAptitudeViewModel() const { return viewModel_; }
    bool isMyselfAptitudeModifyInReview() const { return isMyselfAptitudeModifyInReview_; }
    bool haveChange() const { return haveChange_; }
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
    const ui::LabelPtr& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<ui::View>& maskView() const { return maskView_; }

private:
    void buildHead();
    void buildSubmitButton();
    void buildReadOnlyCover();
    void photoStored(const ui::ImagePtr& image, const std::optional<std::string>& key);
    void showLevelSheet();
    void levelChosen(long buttonIndex);
    void openDescriptionInput();
    void modificationAnswered(const std::shared_ptr<net::Request>& request);
    void modificationFailed(const std::shared_ptr<net::Request>& request);
    void leave();

    ModifyMyselfAptitudeViewModel viewModel_;
    bool isMyselfAptitudeModifyInReview_;
    bool haveChange_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> headView_;
    ui::ImageViewPtr headImageView_;
    std::shared_ptr<ui::Button> uploadPhotoButton_;
    std::shared_ptr<MyselfGodCategoryDescriptionCell> levelCell_;
    std::shared_ptr<MyselfGodCategoryDescriptionCell> myselfGodCategoryDescriptionCell_;
    std::shared_ptr<ui::Button> submitButton_;
    ui::LabelPtr tipLabel_;
    std::shared_ptr<ui::View> maskView_;
};

} // namespace kvr
