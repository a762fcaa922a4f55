/*
 * Lists the photo library's albums and opens the first one by itself. After the view loads, the
 * library is enumerated: groups are collected in assetsGroupList_ as they arrive, and the end or a
 * refusal sets alAssetsLibraryType_ and reloads the table. That state decides whether the table
 * has a section at all, so it must be set before the reload. Choosing an album pushes the picker
 * with the same filter.
 */
#include "Vender/KvrAssetsPicker/KvrAssetsGroupViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/KvrAssetsPicker/KvrAssetsPickerViewController.h"

#include "dispatch/MainQueue.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

namespace kvr {

// ---- Cell ----

KvrAssetsGroupTableViewCell::KvrAssetsGroupTableViewCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Subtitle, std::move(reuseIdentifier))
{
}

void KvrAssetsGroupTableViewCell::configWithALAssetsGroup(const media::AssetsGroupPtr& group)
{
    const auto poster = group->posterImage();
    // The scale is the pixel height divided by kPosterHeight, so posters of different sizes all
    // come out equally tall: one with twice as many pixel rows gets a scale of 2. An album without
    // a poster clears the image, which a reused cell might still hold.
    imageView()->setImage(poster ? ui::Image::fromSurface(poster->surface(), poster->pixelSize().height / kPosterHeight) : nullptr);
    textLabel()->setText(group->name());
    detailTextLabel()->setText(fmt::format("{}", group->numberOfAssets()));
    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
}

// ---- Screen ----

KvrAssetsGroupViewController::KvrAssetsGroupViewController(uint64_t assetsFilterType) : assetsFilter_(filterOfType(assetsFilterType)) {}

// Types 0 and 2 both mean photos. An unknown type gives no filter, and the groups then keep the
// one they came with.
std::optional<media::AssetsFilter> KvrAssetsGroupViewController::filterOfType(uint64_t assetsFilterType)
{
    switch (assetsFilterType) {
    case 0:
    case 2: return media::AssetsFilter::AllPhotos;
    case 1: return media::AssetsFilter::AllVideos;
    case 3: return media::AssetsFilter::AllAssets;
    default: return std::nullopt;
    }
}

const std::shared_ptr<ui::TableView>& KvrAssetsGroupViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
        tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    }
    return tableView_;
}

// The library is looked up on first use and held by a plain pointer; this screen does not own it.
media::PhotoLibrary& KvrAssetsGroupViewController::assetsLibrary()
{
    if (!assetsLibrary_)
        assetsLibrary_ = &KvrNestCacheManager::defaultAssetsLibrary();
    return *assetsLibrary_;
}

void KvrAssetsGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    automaticallyAdjustsScrollViewInsets = false;
    setTitle(localizedString("Photo Album"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    // The button belongs to this screen's own navigation item, so a strong capture would keep the
    // screen alive through its own button.
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(localizedString("Cancel"), [weak = weak_from_this()](ui::BarButtonItem&) {
        if (auto self = weak.lock(); self && self->navigationController())
            self->navigationController()->dismissViewController(true);
    }));
    const auto self = std::static_pointer_cast<KvrAssetsGroupViewController>(shared_from_this());
    // Each pointer shares ownership with the screen but points at the interface the table needs,
    // so no separate delegate object is made.
    tableView()->setDataSource(std::shared_ptr<ui::TableViewDataSource>(self, self.get()));
    tableView()->setDelegate(std::shared_ptr<ui::TableViewDelegate>(self, self.get()));
    view()->addSubview(tableView());
    enumerateGroups();
}

void KvrAssetsGroupViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double top = topLayoutGuideLength();
    tableView()->setFrame({0, top, view()->bounds().width(), view()->bounds().height() - top - bottomLayoutGuideLength()});
}

// ---- Albums ----

void KvrAssetsGroupViewController::enumerateGroups()
{
    // The library may call back after the screen has gone, so both callbacks hold it weakly.
    std::weak_ptr<ViewController> weak = weak_from_this();
    assetsLibrary().enumerateGroups(
        media::AssetsGroupType::All,
        [weak](const media::AssetsGroupPtr& group, bool&) {
            auto self = std::static_pointer_cast<KvrAssetsGroupViewController>(weak.lock());
            if (!self)
                return;
            // A null group marks the end of the enumeration. Groups are taken in at once, but the
            // end is queued, so the reload and the push of the first album happen after this
            // callback has returned.
            if (group)
                self->groupArrived(group);
            else
                gcd::async(ui::weakAction(self.get(), &KvrAssetsGroupViewController::enumerationEnded));
        },
        [weak](const std::string&) {
            if (auto self = std::static_pointer_cast<KvrAssetsGroupViewController>(weak.lock()))
                gcd::async(ui::weakAction(self.get(), &KvrAssetsGroupViewController::enumerationRefused));
        });
}

void KvrAssetsGroupViewController::groupArrived(const media::AssetsGroupPtr& group)
{
    // The filter is set before the count is read below, so an album is judged by its assets of the
    // wanted type.
    if (assetsFilter_)
        group->setAssetsFilter(*assetsFilter_);
    // The saved photos go to the front, even when empty, while other albums are kept in order of
    // arrival and only if they hold something. With A of 3, B of 0 and then the saved photos
    // arriving, the list is saved photos, A.
    if (group->type() == media::AssetsGroupType::SavedPhotos)
        assetsGroupList_.insert(assetsGroupList_.begin(), group);
    else if (group->numberOfAssets() > 0)
        assetsGroupList_.push_back(group);
}

void KvrAssetsGroupViewController::enumerationEnded()
{
    alAssetsLibraryType_ = assetsGroupList_.empty() ? kNoAlbum : kAlbumsFound;
    tableView()->reloadData();
    // The first album opens as if its row had been tapped; this list stays beneath it, so going
    // back shows the albums.
    if (alAssetsLibraryType_ == kAlbumsFound)
        didSelectRow(*tableView(), ui::IndexPath::forRow(0, 0));
}

void KvrAssetsGroupViewController::enumerationRefused()
{
    // This state gives the table no sections, even if some groups had arrived before the refusal.
    alAssetsLibraryType_ = kAccessRefused;
    tableView()->reloadData();
}

// ---- Table ----

long KvrAssetsGroupViewController::numberOfSections(ui::TableView&) { return alAssetsLibraryType_ == kAlbumsFound ? 1 : 0; }

long KvrAssetsGroupViewController::numberOfRows(ui::TableView&, long) { return static_cast<long>(assetsGroupList_.size()); }

std::shared_ptr<ui::TableViewCell> KvrAssetsGroupViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<KvrAssetsGroupTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
    if (!cell)
        cell = std::make_shared<KvrAssetsGroupTableViewCell>(kCellIdentifier);
    cell->configWithALAssetsGroup(assetsGroupList_.at(static_cast<size_t>(path.row)));
    return cell;
}

void KvrAssetsGroupViewController::didSelectRow(ui::TableView&, ui::IndexPath path)
{
    auto* navigation = navigationController();
    // The checks matter for the direct call from enumerationEnded too, which can come when the
    // screen is no longer in a navigation controller.
    if (!navigation || path.row < 0 || static_cast<size_t>(path.row) >= assetsGroupList_.size())
        return;
    // The push is not animated, for a tap as well as for the automatic opening.
    navigation->pushViewController(
        std::make_shared<KvrAssetsPickerViewController>(assetsGroupList_[static_cast<size_t>(path.row)], assetsFilter_), false);
}

} // namespace kvr
