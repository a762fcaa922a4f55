#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/PictureCommit.h"
#include "Models/Upload/UploadTokenStore.h"
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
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

constexpr long kApplyLevelSection = 0;

} // namespace

// ---- Building ----

void ApplyAptitudeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = false;
    setTitle(applyAptitudeViewModel_.aptitudeNameText() + "资质");
    tableView_ = std::make_shared<ui::TableView>();
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    const auto self = std::static_pointer_cast<ApplyAptitudeViewController>(shared_from_this());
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
    navigationItem().setLeftBarButtonItem(
        KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &ApplyAptitudeViewController::backBarButtonItemAction)));
}

void ApplyAptitudeViewController::buildHead()
{
    auto area = aptitudeform::photoArea(view()->bounds().width());
    headView_ = area.head;
    headImageView_ = area.photo;
    uploadPhotoButton_ = area.upload;
    headImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakSelf = weak_from_this()](ui::GestureRecognizer&) {
        auto self = std::static_pointer_cast<ApplyAptitudeViewController>(weakSelf.lock());
        if (self && !self->uploadPhotoURLStrings_.empty())
            self->uploadPhotoButtonsAction();
    }));
    iconImageView_ = std::make_shared<ui::ImageView>(ui::Rect{0, 31, 150, 147});
    ui::WebImage::Options progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    ui::WebImage::shared().setImage(*iconImageView_, applyAptitudeViewModel_.aptitudeDefaultIconImageURL().value_or(""),
                                    ui::Image::named("touxiang_moren.png"), nullptr, progressive);
    uploadPhotoButton_->addAction(ui::ControlEvent::TouchUpInside, pickerAction());
    headView_->addSubview(iconImageView_);
    headView_->addSubview(uploadPhotoButton_);
}

void ApplyAptitudeViewController::buildSubmitButton()
{
    submitButton_ = aptitudeform::submitButton("Submit");
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ApplyAptitudeViewController::submitButtonAction));
    view()->addSubview(submitButton_);
}

void ApplyAptitudeViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    const double bottom = bounds.height() - bottomLayoutGuideLength();
    tableView_->setFrame({0, top, bounds.width(), bottom - 60 - top});
    submitButton_->setFrame({10, bottom - 54, bounds.width() - 20, 44});
}

bool ApplyAptitudeViewController::isReadyToSubmit() const
{
    return !uploadPhotoURLStrings_.empty() && levelString_ && !levelString_->empty();
}

void ApplyAptitudeViewController::changeSubmitButtonState()
{
    const bool ready = isReadyToSubmit();
    submitButton_->setUserInteractionEnabled(ready);
    submitButton_->setAlpha(ready ? 1.0 : 0.5);
}

// ---- The proof photo ----

void ApplyAptitudeViewController::uploadImage(const ui::ImagePtr& image)
{
    if (!image)
        return;
    const auto self = std::static_pointer_cast<ApplyAptitudeViewController>(shared_from_this());
    commitPicture(*view(), *image, [self, image](const std::optional<std::string>& key) { self->photoStored(image, key); });
}

void ApplyAptitudeViewController::photoStored(const ui::ImagePtr& image, const std::optional<std::string>& key)
{
    if (key) {
        headImageView_->setImage(image);
        uploadPhotoButton_->setHidden(true);
        iconImageView_->setHidden(true);
        uploadPhotoURLStrings_ = {*key};
    }
    changeSubmitButtonState();
}

// ---- Level and description ----

std::shared_ptr<ui::TableViewCell> ApplyAptitudeViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == kApplyLevelSection) {
        levelCell_->configWithLevel(levelString_);
        return levelCell_;
    }
    if (path.section == 1) {
        myselfGodCategoryDescriptionCell_->configWithApplyAptitudeViewModel(applyAptitudeViewModel_);
        return myselfGodCategoryDescriptionCell_;
    }
    return std::make_shared<ui::TableViewCell>();
}

std::optional<double> ApplyAptitudeViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    return path.section == kApplyLevelSection ? aptitudeform::kLevelRowHeight : applyAptitudeViewModel_.aptitudeDescriptionCellHeight();
}

void ApplyAptitudeViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path)
{
    aptitudeform::addFormSeparators(cell, path.section == kApplyLevelSection);
}

void ApplyAptitudeViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, false);
    if (path.section == kApplyLevelSection)
        showLevelSheet();
    else
        openDescriptionInput();
}

void ApplyAptitudeViewController::showLevelSheet()
{
    auto sheet = std::make_shared<ui::ActionSheet>(std::nullopt, std::weak_ptr<ui::ActionSheetDelegate>(), localizedString("Cancel"),
                                                   std::nullopt, applyAptitudeViewModel_.levelList());
    sheet->showInView(*view(), ui::weakCall(this, &ApplyAptitudeViewController::levelChosen));
}

void ApplyAptitudeViewController::levelChosen(long buttonIndex)
{
    const auto& levels = applyAptitudeViewModel_.levelList();
    if (buttonIndex < 1 || static_cast<size_t>(buttonIndex) > levels.size())
        return;
    levelString_ = levels[static_cast<size_t>(buttonIndex) - 1];
    changeSubmitButtonState();
    tableView_->reloadData();
}

void ApplyAptitudeViewController::openDescriptionInput()
{
    auto input = std::make_shared<MyselfGodCategoryDetailDescriptionInputViewController>(applyAptitudeViewModel_.aptitudeApplyDescriptionText());
    input->setDone([weakSelf = weak_from_this()](const std::string& text) {
        if (auto self = std::static_pointer_cast<ApplyAptitudeViewController>(weakSelf.lock())) {
            self->applyAptitudeViewModel_.updateAptitudeApplyDescriptionText(text);
            self->tableView_->reloadData();
        }
    });
    if (auto* navigation = navigationController())
        navigation->pushViewController(input, true);
}

// ---- Submitting and leaving ----

void ApplyAptitudeViewController::submitButtonAction()
{
    if (!isReadyToSubmit())
        return;
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<ApplyAptitudeRequest>(MySelfSingleton::sharedInstance().token(), applyAptitudeViewModel_.aptitude()->id,
                                                          levelString_, uploadPhotoURLStrings_,
                                                          applyAptitudeViewModel_.aptitudeApplyDescriptionText());
    const auto self = std::static_pointer_cast<ApplyAptitudeViewController>(shared_from_this());
    request->start([self](const std::shared_ptr<net::Request>& done) { self->applicationAnswered(done); },
                   [self](const std::shared_ptr<net::Request>& failed) { self->applicationFailed(failed); });
}

void ApplyAptitudeViewController::applicationAnswered(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Submit Succeed"), 0.5, [weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        auto* navigation = self ? self->navigationController() : nullptr;
        if (!navigation)
            return;
        auto audit = std::make_shared<AuthenticationWaitingForAuditViewController>(std::string("2"));
        audit->hidesBottomBarWhenPushed = true;
        navigation->pushViewController(audit, true);
    });
}

void ApplyAptitudeViewController::applicationFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the aptitude application got no answer (HTTP {})", request->responseStatusCode());
}

void ApplyAptitudeViewController::backBarButtonItemAction()
{
    if (!uploadPhotoURLStrings_.empty() || (levelString_ && !levelString_->empty())) {
        showAlert();
        return;
    }
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void ApplyAptitudeViewController::showAlert() { aptitudeform::confirmLeaving(*this); }

} // namespace kvr
