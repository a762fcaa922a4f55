/*
 * Pages through the photos of `assets` and lets the user pick, mark and send them. The owner sets
 * the public fields before the view loads, because viewDidLoad copies the photos into allAssets_
 * once and opens at currentAsset. From then on scrollViewDidScroll drives the screen: it builds
 * the pages around the current one and, when the index changes, has showCurrentPhoto bring the
 * check mark, the toggle and the size text in line. The actions work on currentIndex() and change
 * the shared selection in place. The bottom bar is built anew at each appearance, except when
 * comeFromUpdateFeedImage is set.
 */
#include "Vender/KvrAssetsPicker/SLPreviewImageViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Zv.h"
#include "Vender/KvrAssetsPicker/ALAsset+SL.h"
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "ViewControllers/CreateFeedViewController/CreateFeedViewController.h"

#include "foundation/NotificationCenter.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

constexpr uint64_t kKilobyte = 1024;
constexpr uint64_t kMegabyte = 1048576;
constexpr const char* kChecked = "AssetsPickerChecked.png";
constexpr const char* kUnchecked = "AssetsPickerUnChecked.png";

ui::Size screenSize() { return ui::Screen::main().bounds().size; }

} // namespace

SLPreviewImageViewController::SLPreviewImageViewController(bool takePhoto) : currentType_(takePhoto)
{
    setTitle(localizedString("预览"));
}

// Gives an empty string when no picker is found, so the send button then shows just the count, if
// there is one.
std::string SLPreviewImageViewController::confirmString() const
{
    const auto* picker = SLAssetPickerController::of(*this);
    return picker ? picker->confirmString : std::string();
}

// ---- Screen ----

void SLPreviewImageViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::blackColor());
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    // The pages are fixed now; the camera tile's placeholder never becomes one.
    for (const auto& element : assets ? *assets : SLGridElements{}) {
        if (auto asset = assetOf(element))
            allAssets_.push_back(asset);
    }
    addTableView();
    if (!currentType_)
        addTopBar();
    if (currentAsset) {
        // The index becomes an offset: photo 3 on a screen 375 wide opens at 1125. If the photo is
        // not in the list, the pager stays on the first page and showCurrentPhoto replaces
        // currentAsset with the first photo.
        const auto found = std::find(allAssets_.begin(), allAssets_.end(), currentAsset);
        if (found != allAssets_.end())
            pager_->setContentOffset({static_cast<double>(found - allAssets_.begin()) * screenSize().width, 0});
    }
    // Called by hand so that the first pages exist even if no scroll has taken place. It comes
    // after addTopBar because showCurrentPhoto sets the check button made there. shownIndex_
    // starts at SIZE_MAX, which no page has, so the first call counts as a change.
    scrollViewDidScroll(*pager_);
}

void SLPreviewImageViewController::viewWillAppear(bool)
{
    // The navigation bar belongs to the single-photo flow; the other flow has its own title bar
    // from addTopBar.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(!currentType_, false);
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Wraps a method as a callback that holds the controller weakly, so the bar buttons neither
    // keep it alive nor call it once it is gone.
    const auto on = [weak](void (SLPreviewImageViewController::*action)()) {
        return [weak, action] {
            if (auto self = std::static_pointer_cast<SLPreviewImageViewController>(weak.lock()))
                (self.get()->*action)();
        };
    };
    // In this mode the left button finishes the picking instead of going back, the bottom bar is
    // taken away and the pager is locked on the photo it opened with.
    if (comeFromUpdateFeedImage) {
        navigationItem().setLeftBarButtonItem(KvrNestUtility::getLeftUIBarBtnItemWithTarget(on(&SLPreviewImageViewController::finishPickingAssetsForPreview)));
        navigationItem().setRightBarButtonItem(
            KvrNestUtility::getTextItemWithTarget(localizedString("删除"), on(&SLPreviewImageViewController::deleteChooseImage)));
        if (bottomView_)
            bottomView_->removeFromSuperview();
        pager_->setScrollEnabled(false);
        return;
    }
    navigationItem().setLeftBarButtonItem(KvrNestUtility::getLeftUIBarBtnItemWithTarget(on(&SLPreviewImageViewController::popupMyself)));
    addButtomBar();
}

// ---- Pages ----

void SLPreviewImageViewController::addTableView()
{
    const ui::Size screen = screenSize();
    pager_ = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, screen.width, screen.height});
    pager_->setPagingEnabled(true);
    pager_->setBackgroundColor(ui::Color::clearColor());
    pager_->showsHorizontalScrollIndicator = false;
    pager_->setContentSize({screen.width * static_cast<double>(allAssets_.size()), screen.height});
    const auto self = std::static_pointer_cast<SLPreviewImageViewController>(shared_from_this());
    // The pointer shares the controller's ownership but points at its delegate base.
    // shared_from_this requires the controller to be held by a shared_ptr already.
    pager_->setScrollDelegate(std::shared_ptr<ui::ScrollViewDelegate>(self, self.get()));
    view()->addSubview(pager_);
}

// Builds a page once and does nothing for an index past the end or a page that exists, so callers
// may ask for neighbours without checking. A built page stays in pages_ with its image for as long
// as the controller lives.
void SLPreviewImageViewController::preparePage(size_t index)
{
    if (index >= allAssets_.size() || pages_.contains(index))
        return;
    const ui::Size screen = screenSize();
    auto page = ui::ZoomingPhotoView::create({screen.width * static_cast<double>(index), 0, screen.width, screen.height});
    page->setTag(123);
    page->setBackgroundColor(ui::Color::blackColor());
    page->setImage(allAssets_[index]->defaultRepresentation().fullScreenImage());
    const auto self = std::static_pointer_cast<SLPreviewImageViewController>(shared_from_this());
    page->photoViewDelegate = std::shared_ptr<ui::ZoomingPhotoViewDelegate>(self, self.get());
    pager_->addSubview(page);
    pages_[index] = page;
}

size_t SLPreviewImageViewController::currentIndex() const
{
    const double width = screenSize().width;
    if (!pager_ || allAssets_.empty() || width <= 0)
        return 0;
    const double page = std::floor(pager_->contentOffset().x / width);
    // A bounce before the first page gives a negative value, which must not be cast to size_t, so
    // it counts as page 0; a pull past the end is held at the last photo. At a width of 375,
    // offset 700 is 1.87 and gives page 1, and offset -20 gives 0.
    return page > 0 ? std::min(static_cast<size_t>(page), allAssets_.size() - 1) : 0;
}

void SLPreviewImageViewController::scrollViewDidScroll(ui::ScrollView&)
{
    if (allAssets_.empty())
        return;
    const size_t index = currentIndex();
    // The index is rounded down, so during a swipe the page sliding in is index + 1. At index 4
    // the loop asks for 3, 4 and 5; at index 0 it starts at 0, as index - 1 would wrap round.
    // preparePage turns down an index past the end.
    for (size_t near = index > 0 ? index - 1 : 0; near <= index + 1; ++near)
        preparePage(near);
    if (index != shownIndex_)
        showCurrentPhoto();
}

// Needs at least one photo, which both callers check. The check button and the toggle may be
// missing, depending on the picker's settings, and are then skipped.
void SLPreviewImageViewController::showCurrentPhoto()
{
    shownIndex_ = currentIndex();
    currentAsset = allAssets_[shownIndex_];
    if (checktedBtn_) {
        const bool chosen = indexPathsForSelectedItems && isInSelection(*indexPathsForSelectedItems, currentAsset);
        checktedBtn_->setImage(ui::Image::named(chosen ? kChecked : kUnchecked));
    }
    if (orignImage_) {
        // A photo that was never marked has no value and counts as not original. Passing a size of
        // 0 makes showImageSize show the text without a size.
        const bool original = assetsl::selectOrinalImage(*currentAsset).value_or(false);
        orignImage_->setSelected(original);
        showImageSize(original ? currentAsset->defaultRepresentation().size() : 0);
    }
}

// ---- Bars ----

void SLPreviewImageViewController::addTopBar()
{
    const ui::Size screen = screenSize();
    titleBar_ = std::make_shared<ui::View>(ui::Rect{0, 0, screen.width, 54});
    titleBar_->setBackgroundColor(hexcolor::colorWithHexString("000000", 0.7).value_or(ui::Color::white(0, 0.7)));
    view()->addSubview(titleBar_);
    std::weak_ptr<ViewController> weak = weak_from_this();
    const auto button = [&](ui::Rect frame, const ui::ImagePtr& image, void (SLPreviewImageViewController::*action)()) {
        auto item = std::make_shared<ui::Button>(frame);
        item->setImage(image, ui::ControlState::Normal);
        item->setImage(image, ui::ControlState::Highlighted);
        item->addAction(ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
            if (auto self = std::static_pointer_cast<SLPreviewImageViewController>(weak.lock()))
                (self.get()->*action)();
        });
        titleBar_->addSubview(item);
        return item;
    };
    const auto back = imagezv::overlayWithColor(ui::Image::named("image_preview_back.png"), ui::Color::whiteColor());
    button({5, 10, 40, 40}, back, &SLPreviewImageViewController::popupMyself)->setAccessibilityLabel("返回");
    const auto* picker = SLAssetPickerController::of(*this);
    // For other picker types, or without a picker, checktedBtn_ stays null and showCurrentPhoto
    // leaves it alone.
    if (picker && picker->assertPickerType == 0) {
        checktedBtn_ = button({screen.width - 50, 10, 40, 40}, ui::Image::named(kUnchecked), &SLPreviewImageViewController::checkOrNot);
        checktedBtn_->setAccessibilityLabel("选择");
    }
}

void SLPreviewImageViewController::addButtomBar()
{
    // The old bar goes first, since this runs again whenever the screen reappears and a second bar
    // would lie on top of it. The rebuild also takes the current selection count into the send
    // title.
    if (bottomView_)
        bottomView_->removeFromSuperview();
    const ui::Size screen = screenSize();
    bottomView_ = std::make_shared<ui::View>(ui::Rect{0, screen.height - 50, screen.width, 50});
    bottomView_->setBackgroundColor(currentType_ ? ui::Color::whiteColor() : ui::Color::hex(0x404040));
    view()->addSubview(bottomView_);
    std::weak_ptr<ViewController> weak = weak_from_this();

    sendBtn_ = std::make_shared<ui::Button>(ui::Rect{screen.width - 69, 10, 59, 30});
    sendBtn_->setTag(123);
    sendBtn_->setCornerRadius(3);
    sendBtn_->setClipsToBounds(true);
    sendBtn_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    const ui::Color theme = ui::Color::rgb(0, 185, 239);
    for (const unsigned state : {ui::ControlState::Normal, ui::ControlState::Highlighted})
        sendBtn_->setTitleColor(currentType_ ? theme : ui::Color::whiteColor(), state);
    sendBtn_->setBackgroundColor(currentType_ ? ui::Color::clearColor() : theme);
    sendBtn_->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = std::static_pointer_cast<SLPreviewImageViewController>(weak.lock()))
            self->finishPickingAssetsForPreview();
    });
    bottomView_->addSubview(sendBtn_);
    updateSendTitle(indexPathsForSelectedItems ? indexPathsForSelectedItems->size() : 0);

    const auto* picker = SLAssetPickerController::of(*this);
    if (!picker || !picker->enableOrinalImageChoose) {
        // Both are cleared because an earlier build may have set them; showCurrentPhoto and
        // showImageSize take null to mean that there is no toggle.
        orignImage_ = nullptr;
        orignImageLabel_ = nullptr;
        return;
    }
    orignImage_ = std::make_shared<ui::Button>(ui::Rect{10, 5, 40, 40});
    orignImage_->setImage(ui::Image::named(kUnchecked), ui::ControlState::Normal);
    orignImage_->setImage(ui::Image::named(kChecked), ui::ControlState::Selected);
    orignImage_->setAccessibilityLabel("原图");
    orignImage_->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = std::static_pointer_cast<SLPreviewImageViewController>(weak.lock()))
            self->orignImagePressed();
    });
    bottomView_->addSubview(orignImage_);
    orignImageLabel_ = std::make_shared<ui::Label>(ui::Rect{45, 5, 150, 40});
    orignImageLabel_->setBackgroundColor(ui::Color::clearColor());
    orignImageLabel_->setFont(ui::Font::systemFont(14));
    orignImageLabel_->setTextColor(ui::Color::whiteColor());
    orignImageLabel_->setText(localizedString("原图"));
    bottomView_->addSubview(orignImageLabel_);
    shownIndex_ = SIZE_MAX;
    // The new toggle and label know nothing of the photo in view, and without this call they would
    // stay at their defaults until the next page change.
    if (!allAssets_.empty())
        showCurrentPhoto();
}

void SLPreviewImageViewController::updateSendTitle(size_t count)
{
    if (!sendBtn_)
        return;
    // A count of 3 adds "(3)" to the confirm text; a count of 0 leaves the text bare.
    const std::string title = count > 0 ? fmt::sprintf("%s(%d)", confirmString(), static_cast<int>(count)) : confirmString();
    sendBtn_->setTitle(title, ui::ControlState::Normal);
    sendBtn_->setTitle(title, ui::ControlState::Highlighted);
}

void SLPreviewImageViewController::showImageSize(uint64_t bytes)
{
    if (!orignImageLabel_)
        return;
    const std::string text = localizedString("orinal_photo");
    if (bytes == 0)
        orignImageLabel_->setText(text);
    else if (bytes > kMegabyte)
        orignImageLabel_->setText(fmt::sprintf("%s(%.1fMB)", text, static_cast<double>(bytes) / kMegabyte));
    else
        orignImageLabel_->setText(fmt::sprintf("%s(%.1fKB)", text, static_cast<double>(bytes) / kKilobyte));
}

// ---- Actions ----

void SLPreviewImageViewController::popupMyself()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// Adds or removes the photo in view in the list shared with the owner, so the change is seen there
// at once. It uses checktedBtn_ without a test, so it may be called only when addTopBar has made
// that button.
void SLPreviewImageViewController::checkOrNot()
{
    if (!allAssets_.empty() && indexPathsForSelectedItems) {
        const auto photo = allAssets_[currentIndex()];
        auto& selection = *indexPathsForSelectedItems;
        if (isInSelection(selection, photo)) {
            selection.erase(std::remove(selection.begin(), selection.end(), photo), selection.end());
            // The limit is tested only when adding, so a photo can still be unchecked when the
            // list is full. maxLimit starts at 0, and until the owner sets it each new photo is
            // refused.
            checktedBtn_->setImage(ui::Image::named(kUnchecked));
        } else if (selection.size() >= maxLimit) {
            ns::NotificationCenter::defaultCenter().post(kSelectedPhotoReachLimitNotification);
            return;
        } else {
            selection.push_back(photo);
            checktedBtn_->setImage(ui::Image::named(kChecked));
        }
    }
    updateSendTitle(indexPathsForSelectedItems ? indexPathsForSelectedItems->size() : 0);
}

void SLPreviewImageViewController::orignImagePressed()
{
    if (!orignImage_ || allAssets_.empty())
        return;
    const auto photo = allAssets_[currentIndex()];
    const bool original = !orignImage_->isSelected();
    orignImage_->setSelected(original);
    // The mark is stored with the photo and not in this controller, so showCurrentPhoto finds it
    // again when the user swipes back. The selection does not change.
    assetsl::setSelectOrinalImage(*photo, original);
    showImageSize(original ? photo->defaultRepresentation().size() : 0);
}

void SLPreviewImageViewController::finishPickingAssetsForPreview()
{
    if (!indexPathsForSelectedItems || allAssets_.empty())
        return;
    const auto inView = allAssets_[currentIndex()];
    // With nothing checked, the photo in view is sent. The sizes are tested on a copy, so a photo
    // that is too large leaves the shared selection as it was. One such photo stops the whole
    // sending; a size equal to the maximum passes.
    const SLAssetSelection sending = indexPathsForSelectedItems->empty() ? SLAssetSelection{inView} : *indexPathsForSelectedItems;
    for (const auto& photo : sending) {
        if (photo->defaultRepresentation().size() > kMaximumPhotoBytes) {
            KvrNestUtility::showSimpleAlertViewWithMessage(localizedString(kPhotoTooLargeMessage));
            return;
        }
    }
    if (indexPathsForSelectedItems->empty())
        indexPathsForSelectedItems->push_back(inView);
    // The notification carries the shared pointer itself, so an observer must cast the std::any to
    // exactly SLAssetSelectionPtr and then works on the same list.
    ns::NotificationCenter::defaultCenter().post(kFinishPickingAssetsForPreviewNotification, std::any(indexPathsForSelectedItems));
}

// Each bar is flipped by itself, and one that was not built is skipped; the single-photo flow has
// no title bar.
void SLPreviewImageViewController::toggleFullScreen()
{
    if (titleBar_)
        titleBar_->setHidden(!titleBar_->isHidden());
    if (bottomView_)
        bottomView_->setHidden(!bottomView_->isHidden());
}

void SLPreviewImageViewController::deleteChooseImage()
{
    auto feed = std::make_shared<CreateFeedViewController>(nullptr);
    // The callback captures nothing, so it can still run after this controller is gone.
    feed->setDone([] { ns::NotificationCenter::defaultCenter().post(kFeedCreatedNotification); });
    if (auto* navigation = navigationController())
        navigation->pushViewController(feed, true);
}

} // namespace kvr
