/*
 * Fills a grid with one album's items and, under the all-videos filter, carries a chosen video
 * through export and editing to the next screen. viewDidLoad wires the grid and then collects the
 * items into dataSource_, which the grid's callbacks read by index. A tap starts exportVideo,
 * whose completion goes through gcd::async to presentEditor; the editor's delegate calls then
 * close it and, after a save, push the next screen. Button actions and the export's completion
 * hold the screen weakly, so nothing happens once it has gone.
 */
#include "Vender/KvrAssetsPicker/KvrAssetsPickerViewController.h"

#include "Resources/LocalizedString.h"
#include "Vender/KvrAssetsPicker/KvrAssetsCollectionViewCell.h"
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"

#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {

KvrAssetsPickerViewController::KvrAssetsPickerViewController(media::AssetsGroupPtr alAssetsGroup,
                                                             std::optional<media::AssetsFilter> alAssetsFilter)
    : alAssetsGroup_(std::move(alAssetsGroup)), alAssetsFilter_(alAssetsFilter)
{
}

std::filesystem::path KvrAssetsPickerViewController::exportPath() { return ns::DataRoot::temporary() / "temp.mov"; }

// Four squares and the three 1-point gaps between them fill the width exactly: on a 320-point
// screen (320 - 3) / 4 = 79.25, and 4 x 79.25 + 3 = 320. The 3 has to follow
// minimumInteritemSpacing in collectionView().
double KvrAssetsPickerViewController::itemSide() { return (ui::Screen::main().bounds().width() - 3) / 4; }

const std::shared_ptr<ui::CollectionView>& KvrAssetsPickerViewController::collectionView()
{
    // Built on first use, so the accessor also works before the view has loaded. The empty frame
    // is provisional; viewWillLayoutSubviews sets the real one.
    if (!collectionView_) {
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        layout->itemSize = {itemSide(), itemSide()};
        layout->sectionInset = {1, 0, 0, 0};
        layout->minimumLineSpacing = 1;
        layout->minimumInteritemSpacing = 1;
        collectionView_ = std::make_shared<ui::CollectionView>(ui::Rect{}, layout);
    }
    return collectionView_;
}

// ---- Screen ----

void KvrAssetsPickerViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(alAssetsGroup_ ? alAssetsGroup_->name() : std::string());
    // viewWillLayoutSubviews already keeps the grid clear of the bars, so an automatic inset would
    // leave room for them twice.
    automaticallyAdjustsScrollViewInsets = false;
    view()->setBackgroundColor(ui::Color::white(0.973));
    // The screen owns its navigation item and through it the buttons; a strong capture in their
    // actions would close a cycle and keep the screen alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withTitle(localizedString("Cancel"), [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock(); self && self->navigationController())
            self->navigationController()->dismissViewController(true);
    }));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(localizedString("Photo Album"), [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock(); self && self->navigationController())
            self->navigationController()->popViewController(true);
    }));

    auto& grid = *collectionView();
    grid.setBackgroundColor(ui::Color::whiteColor());
    grid.alwaysBounceVertical = true;
    grid.scrollsToTop = true;
    grid.registerCellClass<KvrAssetsCollectionViewCell>(kCellIdentifier);
    // shared_from_this needs a shared_ptr that already owns the screen, so this cannot move to the
    // constructor. The pointers built from self share its ownership while pointing at the
    // interface base.
    const auto self = std::static_pointer_cast<KvrAssetsPickerViewController>(shared_from_this());
    grid.setDataSource(std::shared_ptr<ui::CollectionViewDataSource>(self, self.get()));
    grid.setDelegate(std::shared_ptr<ui::CollectionViewDelegate>(self, self.get()));
    view()->addSubview(collectionView());
    enumerateAssets();
}

void KvrAssetsPickerViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double top = topLayoutGuideLength();
    // With a top guide of 64 and no bottom guide, a view 568 high gives the grid y = 64 and a
    // height of 504.
    collectionView()->setFrame({0, top, view()->bounds().width(), view()->bounds().height() - top - bottomLayoutGuideLength()});
}

void KvrAssetsPickerViewController::enumerateAssets()
{
    if (!alAssetsGroup_)
        return;
    // The filter is set on the group object itself, so it also holds for whoever shares that
    // group. It has to come before the enumeration; without one the group keeps the filter it has.
    if (alAssetsFilter_)
        alAssetsGroup_->setAssetsFilter(*alAssetsFilter_);
    // Null entries are dropped here, which lets cellForItem and didSelectItem dereference the
    // elements of dataSource_ without a test.
    alAssetsGroup_->enumerateAssets(true, [this](const media::AssetPtr& asset, size_t, bool&) {
        if (asset)
            dataSource_.push_back(asset);
    });
    gcd::async(ui::weakCall(this, [](KvrAssetsPickerViewController& self) { self.collectionView()->reloadData(); }));
}

// ---- Grid ----

long KvrAssetsPickerViewController::numberOfItems(ui::CollectionView&, long) { return static_cast<long>(dataSource_.size()); }

std::shared_ptr<ui::CollectionViewCell> KvrAssetsPickerViewController::cellForItem(ui::CollectionView& grid, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<KvrAssetsCollectionViewCell>(grid.dequeueReusableCell(kCellIdentifier, path));
    // An index past the end leaves the cell unconfigured instead of reading outside the vector.
    if (cell && static_cast<size_t>(path.item()) < dataSource_.size())
        cell->configWithALAsset(*dataSource_[static_cast<size_t>(path.item())]);
    return cell;
}

void KvrAssetsPickerViewController::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    if (path.item() < 0 || static_cast<size_t>(path.item()) >= dataSource_.size())
        return;
    // Only the video picker acts on a choice; the photo picker ends at the grid.
    if (alAssetsFilter_ == media::AssetsFilter::AllVideos)
        exportVideo(*dataSource_[static_cast<size_t>(path.item())]);
}

// ---- Video ----

void KvrAssetsPickerViewController::exportVideo(const media::Asset& asset)
{
    const auto output = exportPath();
    // The client's own temporary folder; an entry planted at the name (a link) is removed, never followed.
    ns::Files::makePrivateFolder(output.parent_path());
    // The name is the same for each export, so the file of an earlier one is cleared first.
    ns::Files::remove(output);
    const media::VideoAsset video(asset.defaultRepresentation().file());
    auto session = media::AssetExportSession::create(video, media::kAssetExportPresetHighestQuality);
    session->outputURL = output;
    session->outputFileType = media::kFileTypeQuickTimeMovie;
    // Covers the whole video, with the zero start expressed in its own timescale: a duration of
    // 900/600 gives a range from 0/600 lasting 1.5 seconds.
    session->timeRange = {{0, video.duration().timescale}, video.duration()};
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The handler holds the session so that its status and error can still be read when it runs.
    // Only Completed leads on; after other outcomes the grid stays as it is.
    session->exportAsynchronously([weak, session, output] {
        switch (session->status()) {
        case media::AssetExportSession::Status::Completed:
            gcd::async([weak, output] {
                if (auto self = std::static_pointer_cast<KvrAssetsPickerViewController>(weak.lock()))
                    self->presentEditor(output);
            });
            break;
        case media::AssetExportSession::Status::Failed: KVR_LOGD("the video could not be copied out: {}", session->error()); break;
        default: break;
        }
    });
}

void KvrAssetsPickerViewController::presentEditor(const std::filesystem::path& video)
{
    auto editor = std::make_shared<ui::VideoEditorController>();
    editor->setNavigationBarHidden(true, false);
    const auto self = std::static_pointer_cast<KvrAssetsPickerViewController>(shared_from_this());
    editor->delegate = std::shared_ptr<ui::VideoEditorControllerDelegate>(self, self.get());
    editor->videoPath = video;
    editor->videoQuality = ui::VideoQuality::High;
    presentViewController(editor, true);
}

void KvrAssetsPickerViewController::videoEditorControllerDidSaveEditedVideoToPath(ui::VideoEditorController& editor,
                                                                                  const std::filesystem::path& path)
{
    // The editor is taken down before the push, which goes to the navigation stack beneath it. The
    // next screen gets the path the editor reports, not exportPath().
    editor.dismissViewController(true);
    if (auto* navigation = navigationController())
        navigation->pushViewController(KvrEditVideoViewController::initWithVideoPath(path), true);
}

void KvrAssetsPickerViewController::videoEditorControllerDidCancel(ui::VideoEditorController& editor) { editor.dismissViewController(true); }

} // namespace kvr
