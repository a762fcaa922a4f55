#pragma once
// Applying for one aptitude: a proof photo uploaded to the object store (a tap on the photo picks
// another, which replaces it and its key), a level from the aptitude's levels, an optional
// description, and "UserApplyCert". Submit takes touches only once a photo is stored and a level
// chosen (it is never disabled, only faded); after "8000" the audit screen shows the application
// in review on top of this screen. Leaving with a photo or a level asks first.
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewModel.h"

#include "ui/ImageView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ApplyAptitudeViewController : public aptitudeform::FormScreen {
public:
    explicit ApplyAptitudeViewController(std::shared_ptr<Aptitude> aptitude) : applyAptitudeViewModel_(std::move(aptitude)) {}

    void viewDidLoad() override;

    /// Submit takes touches (alpha 1) exactly when a photo is stored and a level chosen.
    void changeSubmitButtonState() override;
    /// Uploads `image` as the proof photo; on success it shows and its key replaces the earlier one.
    void uploadImage(const ui::ImagePtr& image) override;
    void submitButtonAction() override;
    void backBarButtonItemAction() override;
    /// "确定退出?": "退出" leaves, "取消" stays.
    void showAlert();

    const ApplyAptitudeViewModel& applyAptitudeViewModel() const { return applyAptitudeViewModel_; }
    const ui::ImageViewPtr& iconImageView() const { return iconImageView_; }
    const std::vector<std::string>& uploadPhotoURLStrings() const { return uploadPhotoURLStrings_; }
    const std::optional<std::string>& levelString() const { return levelString_; }

private:
    void buildHead() override;
    std::optional<std::string> levelText() const override { return levelString_; }
    const std::vector<std::string>& levels() const override { return applyAptitudeViewModel_.levelList(); }
    void levelPicked(const std::string& level) override { levelString_ = level; }
    void configureDescriptionCell(MyselfGodCategoryDescriptionCell& cell) const override;
    double descriptionRowHeight() const override { return applyAptitudeViewModel_.aptitudeDescriptionCellHeight(); }
    const std::string& descriptionText() const override { return applyAptitudeViewModel_.aptitudeApplyDescriptionText(); }
    void descriptionEdited(const std::string& text) override { applyAptitudeViewModel_.updateAptitudeApplyDescriptionText(text); }

    bool isReadyToSubmit() const;
    void photoStored(const ui::ImagePtr& image, const std::optional<std::string>& key);
    void applicationAnswered(const std::shared_ptr<net::Request>& request);
    void applicationFailed(const std::shared_ptr<net::Request>& request);

    ApplyAptitudeViewModel applyAptitudeViewModel_;
    ui::ImageViewPtr iconImageView_;
    std::vector<std::string> uploadPhotoURLStrings_;
    std::optional<std::string> levelString_;
};

} // namespace kvr
