#pragma once
// Applying for one aptitude: a proof photo uploaded to the object store (a tap on the photo picks
// another, which replaces it and its key), a level from the aptitude's levels, an optional
// description, and "UserApplyCert". Submit takes touches only once a photo is stored and a level
// chosen (it is never disabled, only faded); after "8000" the audit screen shows the application
// in review on top of this screen. Leaving with a photo or a level asks first.
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ApplyAptitudeViewController : public aptitudeform::ProofPhotoForm,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
public:
    explicit ApplyAptitudeViewController(std::shared_ptr<Aptitude> aptitude) : applyAptitudeViewModel_(std::move(aptitude)) {}

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    /// Submit takes touches (alpha 1) exactly when a photo is stored and a level chosen.
    void changeSubmitButtonState();
    /// Uploads `image` as the proof photo; on success it shows and its key replaces the earlier one.
    void uploadImage(const ui::ImagePtr& image) override;
    void submitButtonAction();
    void backBarButtonItemAction();
    /// "确定退出?": "退出" leaves, "取消" stays.
    void showAlert();

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const ApplyAptitudeViewModel& applyAptitudeViewModel() const { return applyAptitudeViewModel_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::View>& headView() const { return headView_; }
    const ui::ImageViewPtr& headImageView() const { return headImageView_; }
    const ui::ImageViewPtr& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<ui::Button>& uploadPhotoButton() const { return uploadPhotoButton_; }
    const std::shared_ptr<MyselfGodCategoryDescriptionCell>& levelCell() const { return levelCell_; }
    const std::shared_ptr<MyselfGodCategoryDescriptionCell>& myselfGodCategoryDescriptionCell() const { return myselfGodCategoryDescriptionCell_; }
    const std::shared_ptr<ui::Button>& submitButton() const { return submitButton_; }
    const std::vector<std::string>& uploadPhotoURLStrings() const { return uploadPhotoURLStrings_; }
    const std::optional<std::string>& levelString() const { return levelString_; }

private:
    void buildHead();
    void buildSubmitButton();
    bool isReadyToSubmit() const;
    void photoStored(const ui::ImagePtr& image, const std::optional<std::string>& key);
    void showLevelSheet();
    void levelChosen(long buttonIndex);
    void openDescriptionInput();
    void applicationAnswered(const std::shared_ptr<net::Request>& request);
    void applicationFailed(const std::shared_ptr<net::Request>& request);

    ApplyAptitudeViewModel applyAptitudeViewModel_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> headView_;
    ui::ImageViewPtr headImageView_;
    ui::ImageViewPtr iconImageView_;
    std::shared_ptr<ui::Button> uploadPhotoButton_;
    std::shared_ptr<MyselfGodCategoryDescriptionCell> levelCell_;
    std::shared_ptr<MyselfGodCategoryDescriptionCell> myselfGodCategoryDescriptionCell_;
    std::shared_ptr<ui::Button> submitButton_;
    std::vector<std::string> uploadPhotoURLStrings_;
    std::optional<std::string> levelString_;
};

} // namespace kvr
