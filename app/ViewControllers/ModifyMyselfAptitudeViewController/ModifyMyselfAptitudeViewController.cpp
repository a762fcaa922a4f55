#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/PictureCommit.h"
#include "Models/Upload/UploadTokenStore.h"
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "ViewControllers/MyselfGodCategoryDetailDescriptionInputViewController/MyselfGodCategoryDetailDescriptionInputViewController.h"

#include "foundation/Log.h"
#include "ui/ActionSheet.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WebImage.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr long kModifyLevelSection = 0;
constexpr char kModifyInReviewTip[] = "修改审核中，无法多次提交，仅显示审核通过内容";

} // namespace

ModifyMyselfAptitudeViewController::ModifyMyselfAptitudeViewController(std::shared_ptr<Aptitude> aptitude,
                                                                       std::shared_ptr<MyselfAptitude> myselfAptitude,
                                                                       bool isMyselfAptitudeModifyInReview)
    : viewModel_(std::move(aptitude), std::move(myselfAptitude)), isMyselfAptitudeModifyInReview_(isMyselfAptitudeModifyInReview)
{
}

// ---- Building ----

void ModifyMyselfAptitudeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = false;
    setTitle(viewModel_.aptitudeNameText() + "资质");
    tableView_ = std::make_shared<ui::TableView>();
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    const auto self = std::static_pointer_cast<ModifyMyselfAptitudeViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    buildHead();
    tableView_->setTableHeaderView(headView_);
    levelCell_ = aptitudeform::formRow();
    myselfGodCategoryDescriptionCell_ = aptitudeform::formRow();
    buildSubmitButton();
    changeSubmitButtonState();
    fetchQiNiuToken();
    if (isMyselfAptitudeModifyInReview_)
        buildReadOnlyCover();
    navigationItem().setLeftBarButtonItem(
        KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &ModifyMyselfAptitudeViewController::backBarButtonItemAction)));
}

void ModifyMyselfAptitudeViewController::buildHead()
{
    auto area = aptitudeform::photoArea(view()->bounds().width());
    headView_ = area.head;
    headImageView_ = area.photo;
    uploadPhotoButton_ = area.upload;
    headImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(pickerAction()));
    const auto& photos = viewModel_.myselfAptitudeImageList();
    ui::WebImage::Options progressive;
    progressive.progressive = true;
    ui::WebImage::shared().setImage(*headImageView_, photos.empty() ? "" : photos.back(), ui::Image::named("touxiang_moren.png"), nullptr,
                                    progressive);
    uploadPhotoButton_->setHidden(!viewModel_.myselfAptitude()->pic_urls.empty());
    uploadPhotoButton_->addAction(ui::ControlEvent::TouchUpInside, pickerAction());
    headView_->addSubview(uploadPhotoButton_);
}

void ModifyMyselfAptitudeViewController::buildSubmitButton()
{
    submitButton_ = aptitudeform::submitButton("提交修改");
    submitButton_->setAlpha(0.5);
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ModifyMyselfAptitudeViewController::submitButtonAction));
    view()->addSubview(submitButton_);
}

void ModifyMyselfAptitudeViewController::buildReadOnlyCover()
{
    tipLabel_ = std::make_shared<ui::Label>();
    tipLabel_->setText(localizedString(kModifyInReviewTip));
    tipLabel_->setTextAlignment(ui::TextAlignment::Center);
    tipLabel_->setTextColor(zv::toColor("9b9b9b"));
    tipLabel_->setFont(ui::Font::systemFont(12));
    view()->addSubview(tipLabel_);
    maskView_ = std::make_shared<ui::View>();
    maskView_->setBackgroundColor(ui::Color::clearColor());
    maskView_->setUserInteractionEnabled(true);
    maskView_->setAccessibilityLabel("in review mask");
    view()->addSubview(maskView_);
}

void ModifyMyselfAptitudeViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    const double bottom = bounds.height() - bottomLayoutGuideLength();
    tableView_->setFrame({0, top, bounds.width(), bottom - 60 - top});
    submitButton_->setFrame({10, bottom - 54, bounds.width() - 20, 44});
    if (tipLabel_)
        tipLabel_->setFrame({0, bottom - 54 - 10 - 24, bounds.width(), 24});
    if (maskView_)
        maskView_->setFrame(bounds);
}

void ModifyMyselfAptitudeViewController::changeSubmitButtonState()
{
    const auto& key = viewModel_.myselfAptitudeImageKeyText();
    const bool ready = key && !key->empty() && !viewModel_.myselfAptitudeLevelText().empty() && haveChange_;
    submitButton_->setUserInteractionEnabled(ready);
    submitButton_->setAlpha(ready ? 1.0 : 0.5);
}

// ---- The proof photo ----

void ModifyMyselfAptitudeViewController::uploadImage(const ui::ImagePtr& image)
{
    if (!image) {
        // A photo whose bytes cannot be read fails like a refused upload.
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Upload File Failed"), 0.5);
        changeSubmitButtonState();
        return;
    }
    commitPicture(*view(), *image, [weakSelf = weak_from_this(), image](const std::optional<std::string>& key) {
        if (auto self = std::static_pointer_cast<ModifyMyselfAptitudeViewController>(weakSelf.lock()))
            self->photoStored(image, key);
    });
}

void ModifyMyselfAptitudeViewController::photoStored(const ui::ImagePtr& image, const std::optional<std::string>& key)
{
    if (key) {
        haveChange_ = true;
        headImageView_->setImage(image);
        viewModel_.updateMyselfAptitudeImageKeyText(key);
        uploadPhotoButton_->setHidden(true);
    }
    changeSubmitButtonState();
}

// ---- Level and description ----

std::shared_ptr<ui::TableViewCell> ModifyMyselfAptitudeViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == kModifyLevelSection) {
        levelCell_->configWithLevel(viewModel_.myselfAptitudeLevelText());
        return levelCell_;
    }
    myselfGodCategoryDescriptionCell_->configWithModifyMyselfAptitudeViewModel(viewModel_);
    return myselfGodCategoryDescriptionCell_;
}

std::optional<double> ModifyMyselfAptitudeViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    return path.section == kModifyLevelSection ? aptitudeform::kLevelRowHeight : viewModel_.myselfAptitudeDescriptionCellHeight();
}

void ModifyMyselfAptitudeViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path)
{
    aptitudeform::addFormSeparators(cell, path.section == kModifyLevelSection);
}

void ModifyMyselfAptitudeViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, false);
    if (path.section == kModifyLevelSection)
        showLevelSheet();
    else
        openDescriptionInput();
}

void ModifyMyselfAptitudeViewController::showLevelSheet()
{
    auto sheet = std::make_shared<ui::ActionSheet>(std::nullopt, std::weak_ptr<ui::ActionSheetDelegate>(), localizedString("Cancel"),
                                                   std::nullopt, viewModel_.aptitudeLevelList());
    sheet->showInView(*view(), ui::weakCall(this, &ModifyMyselfAptitudeViewController::levelChosen));
}

void ModifyMyselfAptitudeViewController::levelChosen(long buttonIndex)
{
    const auto& levels = viewModel_.aptitudeLevelList();
    if (buttonIndex < 1 || static_cast<size_t>(buttonIndex) > levels.size())
        return;
    const auto& chosen = levels[static_cast<size_t>(buttonIndex) - 1];
    if (chosen != viewModel_.myselfAptitudeLevelText())
        haveChange_ = true;
    viewModel_.updateMyselfAptitudeLevelText(chosen);
    changeSubmitButtonState();
    tableView_->reloadData();
}

void ModifyMyselfAptitudeViewController::openDescriptionInput()
{
    auto input = std::make_shared<MyselfGodCategoryDetailDescriptionInputViewController>(viewModel_.myselfAptitudeDescriptionText());
    input->setDone([weakSelf = weak_from_this()](const std::string& text) {
        auto self = std::static_pointer_cast<ModifyMyselfAptitudeViewController>(weakSelf.lock());
        if (!self)
            return;
        self->haveChange_ = true;
        self->viewModel_.updateMyselfAptitudeDescriptionText(text);
        self->changeSubmitButtonState();
        self->tableView_->reloadData();
    });
    if (auto* navigation = navigationController())
        navigation->pushViewController(input, true);
}

// ---- Submitting and leaving ----

void ModifyMyselfAptitudeViewController::editGodPlayItem()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    const auto key = viewModel_.myselfAptitudeImageKeyText().value_or("");
    auto request = std::make_shared<ModifyAptitudeRequest>(MySelfSingleton::sharedInstance().token(), viewModel_.aptitude()->id,
                                                           viewModel_.myselfAptitudeLevelText(), std::vector<std::string>{key},
                                                           viewModel_.myselfAptitudeDescriptionText());
    request->start(ui::weakCall(this, &ModifyMyselfAptitudeViewController::modificationAnswered),
                   ui::weakCall(this, &ModifyMyselfAptitudeViewController::modificationFailed));
}

void ModifyMyselfAptitudeViewController::modificationAnswered(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, "提交成功，请等待审核", 0.5, ui::weakAction(this, &ModifyMyselfAptitudeViewController::leave));
}

void ModifyMyselfAptitudeViewController::modificationFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the aptitude change got no answer (HTTP {})", request->responseStatusCode());
}

void ModifyMyselfAptitudeViewController::backBarButtonItemAction()
{
    if (haveChange_)
        showAlert();
    else
        leave();
}

void ModifyMyselfAptitudeViewController::showAlert() { aptitudeform::confirmLeaving(*this); }

void ModifyMyselfAptitudeViewController::leave()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
