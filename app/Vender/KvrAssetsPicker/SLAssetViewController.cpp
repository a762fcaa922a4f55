/*
 * Runs the photo grid of one album, from listing its assets to handing over the user's choice.
 * Appearing works out the columns and fills the element list, which the table cuts into rows. One
 * shared selection list links the cells, the picker and multi-pick previews, so a change made in
 * one place reaches the others after a refresh. Choices leave by the confirm button, by a
 * notification from a preview, or through the camera and crop screens. Settings come from the
 * hosting picker, so steps that depend on it end early when there is none.
 */
#include "Vender/KvrAssetsPicker/SLAssetViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "Vender/KvrAssetsPicker/SLImageCropViewController.h"
#include "Vender/KvrAssetsPicker/SLPreviewImageViewController.h"
#include "ViewControllers/CreateFeedViewController/CreateFeedViewController.h"
#include "ViewControllers/PhotoPreviewViewController/PhotoPreviewViewController.h"

#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

constexpr double kBottomBarHeight = 50;
constexpr double kSpacerRowHeight = 44;

void postFeedCreated() { ns::NotificationCenter::defaultCenter().post(kFeedCreatedNotification); }

} // namespace

// ---- Creation ----

SLAssetViewController::SLAssetViewController(Passkey, bool singlePick) : singlePick_(singlePick)
{
    edgesForExtendedLayout = ui::RectEdge::None;
}

std::shared_ptr<SLAssetViewController> SLAssetViewController::init() { return initWithStyle(false); }

std::shared_ptr<SLAssetViewController> SLAssetViewController::initWithStyle(bool singlePick)
{
    return std::make_shared<SLAssetViewController>(Passkey{}, singlePick);
}

// Needs the grid to be owned by a shared_ptr, which initWithStyle ensures; a call from the
// constructor would fail.
std::shared_ptr<SLAssetViewController> SLAssetViewController::self()
{
    return std::static_pointer_cast<SLAssetViewController>(shared_from_this());
}

SLAssetPickerController* SLAssetViewController::picker() const { return SLAssetPickerController::of(*this); }

void SLAssetViewController::tellDelegate(const std::function<void(SLAssetPickerControllerDelegate&, SLAssetPickerController&)>& message) const
{
    auto* owner = picker();
    if (!owner)
        return;
    // A delegate may close the picker inside its message, so this reference keeps it alive until
    // the message returns.
    auto keep = owner->shared_from_this();
    if (auto delegate = owner->delegate())
        message(*delegate, *owner);
}

// Made on first use. On a screen 568 points high the table gets 568 - 64 - 50 = 454 points with
// the bottom bar and 504 without it.
const std::shared_ptr<ui::TableView>& SLAssetViewController::tableView()
{
    if (!tableView_) {
        const ui::Rect screen = ui::Screen::main().bounds();
        const double height = screen.height() - 64 - (singlePick_ ? 0 : kBottomBarHeight);
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, screen.width(), height});
        tableView_->setBackgroundColor(ui::Color::clearColor());
        tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
        const auto me = self();
        tableView_->setDataSource(std::shared_ptr<ui::TableViewDataSource>(me, me.get()));
        tableView_->setDelegate(std::shared_ptr<ui::TableViewDelegate>(me, me.get()));
        tableView_->setContentInset({2, 0, 0, 0});
        view()->addSubview(tableView_);
    }
    return tableView_;
}

// ---- Screen ----

void SLAssetViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::whiteColor());
    // Called for its effect: the table is built and added before the bottom bar, which is placed
    // at its lower edge.
    tableView();
    if (!singlePick_)
        setupBottomBar();
    setupButtons();
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Both observers capture the grid weakly, so a registration does not keep a closed grid alive.
    finishObserver_ = ns::NotificationCenter::defaultCenter().addObserver(kFinishPickingAssetsForPreviewNotification, [weak](const ns::Notification& notice) {
        if (auto grid = std::static_pointer_cast<SLAssetViewController>(weak.lock()))
            grid->finishPickingAssetsForPreview(notice);
    });
    limitObserver_ = ns::NotificationCenter::defaultCenter().addObserver(kSelectedPhotoReachLimitNotification, [weak](const ns::Notification&) {
        if (auto grid = std::static_pointer_cast<SLAssetViewController>(weak.lock()))
            grid->selectedPhotoReachLimt();
    });
}

void SLAssetViewController::viewWillAppear(bool)
{
    auto* owner = picker();
    if (owner)
        owner->createFeedReChoose = createFeedReChoose;
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    // Coming back from a preview normally keeps the loaded list and the columns; the feed and
    // upload uses read the album again each time.
    if (!loaded_ || createFeedReChoose || (owner && (owner->isCreateFeed || owner->isUploadAptitudeImage))) {
        // The columns must be set before setupAssets, whose reload already counts rows with them.
        // A width of 320 with thumbnails of 76 and a gap of 2 gives floor(320 / 78) = 4.
        columns_ = static_cast<long>(std::floor(view()->bounds().width() / (thumbnailSize() + minimumInteritemSpacing_)));
        setupAssets();
        loaded_ = true;
    }
    // A multi-pick preview is handed this same selection and may have changed it, so the count and
    // the ticks are refreshed on every return.
    updateSendTitle(selection_->size());
    tableView()->reloadData();
    // The bar is made according to singlePick_ while the type is a picker setting, so a grid
    // created with a bar still hides it for types other than 0.
    if (bottomView_ && owner && owner->assertPickerType != 0)
        bottomView_->setHidden(true);
}

void SLAssetViewController::setupButtons()
{
    std::weak_ptr<ViewController> weak = weak_from_this();
    navigationItem().setLeftBarButtonItem(KvrNestUtility::getLeftTextItemWithTarget("相册", [weak] {
        if (auto grid = std::static_pointer_cast<SLAssetViewController>(weak.lock()))
            grid->popupMyself();
    }));
    navigationItem().setRightBarButtonItem(KvrNestUtility::getTextItemWithTarget("取消", [weak] {
        if (auto grid = std::static_pointer_cast<SLAssetViewController>(weak.lock()))
            grid->cancel();
    }));
}

void SLAssetViewController::setupBottomBar()
{
    const ui::Rect screen = ui::Screen::main().bounds();
    bottomView_ = std::make_shared<ui::View>(ui::Rect{0, tableView()->frame().maxY(), screen.width(), kBottomBarHeight});
    bottomView_->setBackgroundColor(ui::Color::hex(0xf2f2f2));
    view()->addSubview(bottomView_);
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Builds a button that calls a member function. This lambda may capture by reference because
    // it is used only within this method; the tap action outlives it and so copies its captures.
    const auto button = [&](ui::Rect frame, const std::string& title, void (SLAssetViewController::*action)()) {
        auto item = std::make_shared<ui::Button>(frame);
        item->setCornerRadius(3);
        item->setClipsToBounds(true);
        item->setTitle(title, ui::ControlState::Normal);
        item->setTitle(title, ui::ControlState::Highlighted);
        item->titleLabel()->setFont(ui::Font::systemFont(14));
        item->addAction(ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
            if (auto grid = std::static_pointer_cast<SLAssetViewController>(weak.lock()))
                (grid.get()->*action)();
        });
        bottomView_->addSubview(item);
        return item;
    };
    previewButton_ = button({10, 10, 59, 30}, "预览", &SLAssetViewController::previewImages);
    previewButton_->setTitleColor(ui::Color::hex(0x404040));
    previewButton_->setBorderColor(ui::Color::hex(0xc9c9c9));
    previewButton_->setBorderWidth(0.5);
    previewButton_->setBackgroundColor(ui::Color::whiteColor());
    const auto* owner = picker();
    confirmButton_ = button({screen.width() - 69, 10, 59, 30}, owner ? owner->confirmString : std::string(), &SLAssetViewController::finishPickingAssets);
    confirmButton_->setTitleColor(ui::Color::hex(0xffffff));
    confirmButton_->setBackgroundColor(ui::Color::rgb(0, 185, 239));
}

void SLAssetViewController::updateSendTitle(size_t count)
{
    if (!confirmButton_)
        return;
    const auto* owner = picker();
    const std::string base = owner ? owner->confirmString : std::string();
    // Three picks with the base 确定 show 确定(3); none shows the bare text on a disabled button.
    const std::string title = count > 0 ? fmt::sprintf("%s(%d)", base, static_cast<int>(count)) : base;
    confirmButton_->setTitle(title, ui::ControlState::Normal);
    confirmButton_->setTitle(title, ui::ControlState::Highlighted);
    confirmButton_->setEnabled(count > 0);
}

// ---- Assets ----

void SLAssetViewController::setupAssets()
{
    if (!assetsGroup)
        return;
    setTitle(assetsGroup->name());
    numberOfPhotos_ = 0;
    numberOfVideos_ = 0;
    // Emptied in place, because previews are handed this same list object.
    assets_->clear();
    const auto* owner = picker();
    // The placeholder takes index 0, so in type 1 an asset's index in the list is one higher than
    // its place in the enumeration.
    if (owner && owner->assertPickerType == 1)
        assets_->emplace_back(std::string(kCameraTilePlaceholder));
    assetsGroup->enumerateAssets(true, [this](const media::AssetPtr& asset, size_t, bool&) {
        assets_->emplace_back(asset);
        if (asset->type() == media::AssetType::Photo)
            ++numberOfPhotos_;
        else if (asset->type() == media::AssetType::Video)
            ++numberOfVideos_;
    });
    if (!assets_->empty())
        tableView()->reloadData();
}

// ---- Table ----

long SLAssetViewController::numberOfRows(ui::TableView&, long)
{
    // Rounds up and adds the spacer row: 9 elements in 4 columns give (9 + 3) / 4 = 3 rows plus 1.
    // An empty list gives 1, and so does a column count of zero, which must not reach the
    // division.
    const long count = static_cast<long>(assets_->size());
    return columns_ > 0 ? (count + columns_ - 1) / columns_ + 1 : 1;
}

std::optional<double> SLAssetViewController::heightForRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.row == numberOfRows(table, path.section) - 1)
        return kSpacerRowHeight;
    return thumbnailSize() + minimumLineSpacing_;
}

std::shared_ptr<ui::TableViewCell> SLAssetViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    const auto* owner = picker();
    const bool top = path.section == 0 && path.row == 0 && owner && owner->assertPickerType == 1;
    // The row with the camera tile has its own identifier, since a reused cell keeps its tile and
    // would show it in an ordinary row.
    const std::string identifier = top ? "kAssetViewCellIdentifierTop" : "AssetViewCellIdentifier";
    auto cell = std::dynamic_pointer_cast<SLAssetViewCell>(table.dequeueReusableCell(identifier));
    if (!cell)
        cell = std::make_shared<SLAssetViewCell>(identifier);
    const auto me = self();
    cell->delegate = std::shared_ptr<SLAssetViewCellDelegate>(me, me.get());
    cell->selection = selection_;
    SLGridElements row;
    for (long c = 0; c < columns_; ++c) {
        // With 4 columns and 9 elements, row 2 covers 8 to 11 and gets only 8. The spacer row
        // starts at 12 and gets nothing, which clears a reused cell's thumbnails.
        const auto index = static_cast<size_t>(path.row * columns_ + c);
        if (index < assets_->size())
            row.push_back((*assets_)[index]);
    }
    // The filter matters only for check boxes, where it disables those of rejected assets. Types 1
    // and 2 have no boxes, so there it changes nothing; without a picker every box is disabled.
    std::function<bool(const media::Asset&)> filter = [](const media::Asset&) { return false; };
    if (owner && owner->assertPickerType != 2)
        filter = owner->selectionFilter;
    const bool singleSelect = owner && (owner->assertPickerType == 1 || owner->assertPickerType == 2);
    cell->bind(row, filter, minimumInteritemSpacing_, minimumLineSpacing_, singleSelect, path);
    return cell;
}

// ---- Selecting ----

bool SLAssetViewController::shouldSelectAsset(const media::AssetPtr& asset)
{
    // Comes first because the box asks on unticking too; otherwise a full selection would send the
    // maximum message while an asset is being removed.
    if (isInSelection(*selection_, asset))
        return true;
    auto* owner = picker();
    if (!owner)
        return false;
    const bool accepted = !owner->selectionFilter || (asset && owner->selectionFilter(*asset));
    // With a maximum of 9, the ninth tick finds 8 entries and passes; the tenth finds 9, is
    // refused and is reported to the delegate.
    const bool room = static_cast<int64_t>(selection_->size()) < owner->maximumNumberOfSelection;
    if (!room)
        tellDelegate([](SLAssetPickerControllerDelegate& delegate, SLAssetPickerController& picker) { delegate.assetPickerControllerDidMaximum(picker); });
    return accepted && room;
}

void SLAssetViewController::didSelectAsset(const media::AssetPtr& asset)
{
    // Appending keeps the order of the ticks. The picker and the button are updated before the
    // delegate hears, so it reads the new state.
    selection_->push_back(asset);
    selectionChanged();
    tellDelegate([&asset](SLAssetPickerControllerDelegate& delegate, SLAssetPickerController& owner) {
        delegate.assetPickerControllerDidSelectAsset(owner, asset);
    });
}

void SLAssetViewController::didDeselectAsset(const media::AssetPtr& asset)
{
    selection_->erase(std::remove(selection_->begin(), selection_->end(), asset), selection_->end());
    selectionChanged();
    tellDelegate([&asset](SLAssetPickerControllerDelegate& delegate, SLAssetPickerController& owner) {
        delegate.assetPickerControllerDidDeselectAsset(owner, asset);
    });
}

void SLAssetViewController::selectionChanged()
{
    if (auto* owner = picker())
        owner->indexPathsForSelectedItems = selection_;
    updateSendTitle(selection_->size());
}

// ---- Tapping a thumbnail ----

void SLAssetViewController::touchTapAssetForFullscreen(const media::AssetPtr& asset)
{
    auto* owner = picker();
    if (!asset || !owner)
        return;
    // The delegate's veto covers opening a photo; ticking a check box goes through
    // shouldSelectAsset above, which does not ask it.
    if (auto delegate = owner->delegate(); delegate && !delegate->assetPickerControllerShouldSelectAsset(*owner, asset))
        return;
    const ui::Rect screen = ui::Screen::main().bounds();
    if (owner->assertPickerType == 2) {
        const auto& representation = asset->defaultRepresentation();
        owner->pushViewController(std::make_shared<SLImageCropViewController>(
                                      representation.fullScreenImage(), ui::Rect{0, 100, screen.width(), screen.width()}, 3,
                                      static_cast<imageorientation::ImageOrientation>(representation.orientation())),
                                  true);
        return;
    }
    if (owner->assertPickerType == 1 && owner->needEditToSquare) {
        showSquareCrop(asset->defaultRepresentation().fullResolutionImage());
        return;
    }
    auto preview = makePreview(*owner);
    // In type 1 this list still has the camera placeholder at its front, so the preview receives
    // it as well.
    preview->assets = assets_;
    preview->currentAsset = asset;
    owner->pushViewController(preview, true);
}

// Shared set-up for both ways into a preview. Multi-pick passes the grid's own selection, so
// changes made there count here. Type 1 passes a fresh list, and the pick comes back through the
// finish notification instead.
std::shared_ptr<SLPreviewImageViewController> SLAssetViewController::makePreview(const SLAssetPickerController& owner) const
{
    auto preview = std::make_shared<SLPreviewImageViewController>(owner.assertPickerType == 1);
    // Clamped before the cast, as a maximum of -1 would become a huge unsigned limit.
    preview->maxLimit = static_cast<size_t>(std::max<int64_t>(0, owner.maximumNumberOfSelection));
    preview->indexPathsForSelectedItems = owner.assertPickerType == 1 ? std::make_shared<SLAssetSelection>() : selection_;
    return preview;
}

bool SLAssetViewController::alertIfNothingSelected() const
{
    if (!selection_->empty())
        return false;
    KvrNestUtility::showSimpleAlertViewWithMessage(kNothingSelectedMessage);
    return true;
}

void SLAssetViewController::previewImages()
{
    auto* owner = picker();
    if (!owner || alertIfNothingSelected())
        return;
    auto preview = makePreview(*owner);
    // A snapshot, so the list of pages stays the same when an asset leaves selection_ during the
    // preview.
    preview->assets = std::make_shared<SLGridElements>(selection_->begin(), selection_->end());
    owner->pushViewController(preview, true);
}

// ---- Camera and square crop ----

void SLAssetViewController::takePhoto()
{
    using Picker = ui::ImagePickerController;
    if (Picker::availableMediaTypesForSourceType(Picker::SourceType::Camera).empty())
        return;
    auto camera = std::make_shared<Picker>();
    camera->sourceType = Picker::SourceType::Camera;
    const auto me = self();
    camera->delegate = std::shared_ptr<ui::ImagePickerControllerDelegate>(me, me.get());
    presentViewController(camera, true);
}

bool SLAssetViewController::imagePickerControllerDidCancel(ui::ImagePickerController& camera)
{
    camera.dismissViewController(true);
    return true;
}

void SLAssetViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& camera, const ui::ImagePickerMediaInfo& info)
{
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Copied out because the info is a reference that may be gone when the completion runs.
    const auto image = info.originalImage;
    // The next screen opens only after the camera has closed, since the grid presents the crop
    // screen in the camera's place.
    camera.dismissViewController(false, [weak, image] {
        auto grid = std::static_pointer_cast<SLAssetViewController>(weak.lock());
        auto* owner = grid ? grid->picker() : nullptr;
        if (!owner)
            return;
        if (owner->needEditToSquare)
            grid->showSquareCrop(image);
        else
            grid->pushPhotoPreview(image);
    });
}

void SLAssetViewController::pushPhotoPreview(ui::ImagePtr image)
{
    auto preview = std::make_shared<PhotoPreviewViewController>(std::move(image), 1);
    std::weak_ptr<ViewController> weak = weak_from_this();
    preview->setConfirmButtonActionBlock([weak](const ui::ImagePtr& photo) {
        auto grid = std::static_pointer_cast<SLAssetViewController>(weak.lock());
        auto* owner = grid ? grid->picker() : nullptr;
        if (!owner)
            return;
        if (owner->isCreateFeed)
            grid->pushCreateFeed(photo, true);
        else if (auto delegate = owner->delegate())
            delegate->assetPickerControllerTakePhoto(*owner, photo);
    });
    if (auto* owner = picker())
        owner->pushViewController(preview, true);
}

void SLAssetViewController::pushCreateFeed(ui::ImagePtr image, bool fromCamera)
{
    auto feed = std::make_shared<CreateFeedViewController>(std::move(image));
    feed->setComeFromTakePhoto(fromCamera);
    if (auto* owner = picker())
        owner->pushViewController(feed, true);
    feed->setDone(postFeedCreated);
}

void SLAssetViewController::showSquareCrop(ui::ImagePtr image)
{
    const auto* owner = picker();
    // The member keeps the crop screen until squareCropFinished takes it; its callback holds the
    // grid weakly to avoid a cycle.
    squareCrop_ = std::make_shared<ui::ImageCropViewController>(std::move(image));
    squareCrop_->defaultAspectRatioPreset = owner ? owner->cropScale : 1;
    std::weak_ptr<ViewController> weak = weak_from_this();
    squareCrop_->onDidCropToImage = [weak](ui::ImagePtr cropped, ui::Rect, long) {
        if (auto grid = std::static_pointer_cast<SLAssetViewController>(weak.lock()))
            grid->squareCropFinished(cropped);
    };
    presentViewController(squareCrop_, true);
}

void SLAssetViewController::squareCropFinished(const ui::ImagePtr& image)
{
    // Taken out of the member so that the grid lets go of the crop screen, while the local keeps
    // it alive through the dismissal call.
    auto crop = std::move(squareCrop_);
    std::weak_ptr<ViewController> weak = weak_from_this();
    crop->dismissViewController(true, [weak, image] {
        auto grid = std::static_pointer_cast<SLAssetViewController>(weak.lock());
        auto* owner = grid ? grid->picker() : nullptr;
        if (!owner)
            return;
        // The crop closes first, then the picker, and then the delegate is told. The reference
        // travels into the last step, so the picker passed to the delegate still exists after
        // closing. It closes here whatever isFinishDismissViewController says.
        auto keep = std::static_pointer_cast<SLAssetPickerController>(owner->shared_from_this());
        keep->dismissViewController(false, [keep, image] {
            if (auto delegate = keep->delegate())
                delegate->assetPickerControllerDidFinishCrop(*keep, image);
        });
    });
}

// ---- Finishing ----

void SLAssetViewController::finishPickingAssetsForPreview(const ns::Notification& notification)
{
    // The pointer form gives null for an object of another type instead of throwing; such a
    // notice, a null list and an empty list are ignored.
    const auto* list = std::any_cast<SLAssetSelectionPtr>(&notification.object);
    auto* owner = picker();
    if (!list || !*list || (*list)->empty() || !owner)
        return;
    // Here the picker stays open: the last asset alone is turned into an image and the new feed is
    // pushed on top.
    if (owner->assertPickerType == 1 && owner->isCreateFeed) {
        const std::string data = KvrNestUtility::getUploadAlbumOrPostCreateImageData(*(*list)->back());
        pushCreateFeed(ui::Image::fromData(data), false);
        return;
    }
    // A type 1 preview has its own list, so its last asset replaces the contents of selection_,
    // which finishPickingAssets reads. A multi-pick preview shares selection_, so nothing is
    // copied.
    if (owner->assertPickerType == 1)
        *selection_ = {(*list)->back()};
    finishPickingAssets();
}

void SLAssetViewController::selectedPhotoReachLimt()
{
    tellDelegate([](SLAssetPickerControllerDelegate& delegate, SLAssetPickerController& owner) { delegate.assetPickerControllerDidMaximum(owner); });
}

void SLAssetViewController::finishPickingAssets()
{
    auto* owner = picker();
    if (!owner || alertIfNothingSelected())
        return;
    for (const auto& asset : *selection_) {
        // One photo over the limit stops the whole finish before the delegate hears anything; a
        // size equal to the limit passes.
        if (asset->defaultRepresentation().size() > kMaximumPhotoBytes) {
            KvrNestUtility::showSimpleAlertViewWithMessage(kPhotoTooLargeMessage);
            return;
        }
    }
    // Holds the picker past the delegate's messages, since dismissIfAsked still uses it after a
    // delegate may have closed it.
    auto keep = std::static_pointer_cast<SLAssetPickerController>(owner->shared_from_this());
    auto delegate = owner->delegate();
    if (delegate && static_cast<int64_t>(selection_->size()) < owner->minimumNumberOfSelection)
        delegate->assetPickerControllerDidMinimum(*owner);
    if (delegate)
        delegate->assetPickerControllerDidFinishPickingAssets(*owner, *selection_);
    keep->dismissIfAsked();
}

void SLAssetViewController::cancel()
{
    auto* owner = picker();
    if (!owner)
        return;
    // When choosing again for a feed, cancelling leads to a feed without an image instead of
    // closing the picker.
    if (createFeedReChoose) {
        auto feed = std::make_shared<CreateFeedViewController>(nullptr);
        feed->setDone(postFeedCreated);
        owner->pushViewController(feed, true);
        return;
    }
    owner->dismissViewController(true);
}

void SLAssetViewController::popupMyself()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
