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
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"

#include "ui/Label.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ModifyMyselfAptitudeViewController : public aptitudeform::FormScreen {
public:
    ModifyMyselfAptitudeViewController(std::shared_ptr<Aptitude> aptitude, std::shared_ptr<MyselfAptitude> myselfAptitude,
                                       bool isMyselfAptitudeModifyInReview);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    /// Submit takes touches (alpha 1) exactly when a photo key and a level exist and something changed.
    void changeSubmitButtonState() override;
    void uploadImage(const ui::ImagePtr& image) override;
    void submitButtonAction() override { editGodPlayItem(); }
    void editGodPlayItem();
    void backBarButtonItemAction() override;
    /// "确定退出?": "退出" leaves, "取消" stays.
    void showAlert();

    const ModifyMyselfAptitudeViewModel& modifyMyselfAptitudeViewModel() const { return viewModel_; }
    bool isMyselfAptitudeModifyInReview() const { return isMyselfAptitudeModifyInReview_; }
    bool haveChange() const { return haveChange_; }
    const ui::LabelPtr& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<ui::View>& maskView() const { return maskView_; }

private:
    void buildHead() override;
    std::optional<std::string> levelText() const override { return viewModel_.myselfAptitudeLevelText(); }
    const std::vector<std::string>& levels() const override { return viewModel_.aptitudeLevelList(); }
    void levelPicked(const std::string& level) override;
    void configureDescriptionCell(MyselfGodCategoryDescriptionCell& cell) const override;
    double descriptionRowHeight() const override { return viewModel_.myselfAptitudeDescriptionCellHeight(); }
    const std::string& descriptionText() const override { return viewModel_.myselfAptitudeDescriptionText(); }
    void descriptionEdited(const std::string& text) override;

    void buildReadOnlyCover();
    void photoStored(const ui::ImagePtr& image, const std::optional<std::string>& key);
    void modificationAnswered(const std::shared_ptr<net::Request>& request);
    void modificationFailed(const std::shared_ptr<net::Request>& request);
    void leave();

    ModifyMyselfAptitudeViewModel viewModel_;
    bool isMyselfAptitudeModifyInReview_;
    bool haveChange_ = false;
    ui::LabelPtr tipLabel_;
    std::shared_ptr<ui::View> maskView_;
};

} // namespace kvr
