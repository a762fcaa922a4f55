/*
 * Lists the albums, opens the camera roll once it is delivered and shows a full-screen state when
 * there is nothing to list. viewDidLoad creates the table and then calls loadGroups, whose two
 * passes feed groupArrived album by album; a null group ends a pass and leads to reloadData.
 * groups_ is the table's one source and is rebuilt by each loadGroups. The filter, the flags and
 * the navigation stack come from the enclosing SLAssetPickerController, which is looked up at each
 * use and may be null.
 */
#include "Vender/KvrAssetsPicker/SLAssetGroupViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "Vender/KvrAssetsPicker/SLAssetViewController.h"
#include "ViewControllers/CreateFeedViewController/CreateFeedViewController.h"

#include "foundation/NotificationCenter.h"
#include "ui/Application.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationBar.h"

#include <fmt/format.h>
#include <fmt/printf.h>

namespace kvr {
namespace {

constexpr double kLabelWrapWidth = 304;
constexpr double kStackSpacing = 8;
constexpr const char* kLockedImage = "SLAssetPicker.Bundle/Images/AssetsPickerLocked@2x.png";

// Returns a label already sized to its text, at most 304 wide. Its origin stays at zero because
// centredColumn reads only the size and does the placing.
std::shared_ptr<ui::Label> stateLabel(const std::string& text, const ui::Font& font, const ui::Color& color)
{
    auto label = ui::Label::make(font, color, ui::TextAlignment::Center);
    label->setText(text);
    label->setNumberOfLines(5);
    label->setPreferredMaxLayoutWidth(kLabelWrapWidth);
    const ui::Size size = label->sizeThatFits({kLabelWrapWidth, 0});
    label->setFrame({0, 0, std::min(size.width, kLabelWrapWidth), size.height});
    return label;
}

// A background view centring a column of views, one above the other with the standard spacing.
std::shared_ptr<ui::View> centredColumn(ui::Size area, const std::vector<std::shared_ptr<ui::View>>& views)
{
    // The total is the heights plus one gap fewer than there are views, so the list must not be
    // empty: size() - 1 is unsigned and would wrap.
    double height = 0;
    for (const auto& view : views)
        height += view->frame().height();
    height += kStackSpacing * static_cast<double>(views.size() - 1);
    auto background = std::make_shared<ui::View>(ui::Rect{0, 0, area.width, area.height});
    // In an area 568 high, views of 30, 20 and 40 make 90 + 16 = 106, so the first starts at (568
    // - 106) / 2 = 231 and the others at 269 and 297. Rounding down starts the column on a whole
    // point.
    double y = std::floor((area.height - height) / 2);
    for (const auto& view : views) {
        const ui::Size size = view->frame().size;
        view->setFrame({std::floor((area.width - size.width) / 2), y, size.width, size.height});
        background->addSubview(view);
        y += size.height + kStackSpacing;
    }
    return background;
}

} // namespace

// ---- Cell ----

SLAssetGroupViewCell::SLAssetGroupViewCell(std::string reuseIdentifier) : ui::TableViewCell(ui::TableViewCellStyle::Subtitle, std::move(reuseIdentifier)) {}

void SLAssetGroupViewCell::bind(const media::AssetsGroupPtr& group)
{
    assetsGroup_ = group;
    // Dividing the pixel height by the edge gives the image's scale: on a 320-point screen the
    // edge is 77.5, so a poster 155 pixels high gets scale 2. A group without a poster sets a null
    // image, which clears the picture a reused cell had from its earlier album.
    const double edge = thumbnailSize();
    const auto poster = group->posterImage();
    // The poster shown one thumbnail tall.
    imageView()->setImage(poster ? ui::Image::fromSurface(poster->surface(), poster->pixelSize().height / edge) : nullptr);
    textLabel()->setText(group->name());
    // Counts what the group's filter lets through, since groupArrived set that filter before the
    // group was listed.
    const auto count = static_cast<long>(group->numberOfAssets());
    detailTextLabel()->setText(fmt::format("{}", count));
    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    // The localised text is a printf pattern, hence fmt::sprintf here and not fmt::format as
    // above.
    setAccessibilityLabel(group->name() + fmt::sprintf(localizedString("%ld 张照片"), count));
}

// ---- Screen ----

SLAssetGroupViewController::SLAssetGroupViewController() = default;

media::PhotoLibrary& SLAssetGroupViewController::defaultAssetsLibrary() { return KvrNestCacheManager::defaultAssetsLibrary(); }

void SLAssetGroupViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::whiteColor());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    const auto self = std::static_pointer_cast<SLAssetGroupViewController>(shared_from_this());
    tableView_->setDataSource(std::shared_ptr<ui::TableViewDataSource>(self, self.get()));
    tableView_->setDelegate(std::shared_ptr<ui::TableViewDelegate>(self, self.get()));
    // The same sum as in heightForRow, so the two have to change together: 77.5 + 12 = 89.5 on a
    // 320-point screen.
    tableView_->rowHeight = thumbnailSize() + 12;
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    view()->addSubview(tableView_);
    setUpButtons();
    setTitle(localizedString("相册"));
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTitleColor(ui::Color::whiteColor());
        navigation->navigationBar().setTitleFont(ui::Font::boldSystemFont(19));
    }
    // Comes last because the results set the table's background and reload it, and groupArrived
    // may push the camera roll's grid over this screen.
    loadGroups();
}

// The status bar style belongs to the whole application, so it is set at each appearance and not
// just once at load.
void SLAssetGroupViewController::viewWillAppear(bool) { ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent); }

void SLAssetGroupViewController::setUpButtons()
{
    // Outside a picker, or when the picker does not ask for it, the screen has no cancel button.
    const auto* picker = SLAssetPickerController::of(*this);
    if (!picker || !picker->showCancelButton)
        return;
    std::weak_ptr<ViewController> weak = weak_from_this();
    navigationItem().setRightBarButtonItem(KvrNestUtility::getTextItemWithTarget("取消", [weak] {
        if (auto self = std::static_pointer_cast<SLAssetGroupViewController>(weak.lock()))
            self->dismiss();
    }));
}

// ---- Albums ----

void SLAssetGroupViewController::loadGroups()
{
    if (!assetsLibrary_)
        assetsLibrary_ = &defaultAssetsLibrary();
    // Emptied first because backToCreateFeed loads again; otherwise each album would be listed
    // twice.
    groups_.clear();
    std::weak_ptr<ViewController> weak = weak_from_this();
    const auto result = [weak](const media::AssetsGroupPtr& group, bool&) {
        auto self = std::static_pointer_cast<SLAssetGroupViewController>(weak.lock());
        if (!self)
            return;
        if (group)
            self->groupArrived(group);
        else
            self->reloadData();
    };
    const auto failure = [weak](const std::string&) {
        if (auto self = std::static_pointer_cast<SLAssetGroupViewController>(weak.lock()))
            self->showNotAllowed();
    };
    // The camera roll is asked for in a pass of its own, ahead of the rest. Masking it out of the
    // second pass keeps it from being listed and opened a second time.
    assetsLibrary_->enumerateGroups(media::AssetsGroupType::SavedPhotos, result, failure);
    assetsLibrary_->enumerateGroups(media::AssetsGroupType::All & ~media::AssetsGroupType::SavedPhotos, result, failure);
}

void SLAssetGroupViewController::groupArrived(const media::AssetsGroupPtr& group)
{
    const auto* picker = SLAssetPickerController::of(*this);
    // The filter must be set before the count is read: an album of 12 videos under a photos-only
    // filter counts 0 and is listed only if the picker shows empty groups.
    group->setAssetsFilter(picker ? picker->assetsFilter : media::AssetsFilter::AllAssets);
    if (group->numberOfAssets() > 0 || (picker && picker->showEmptyGroups))
        groups_.push_back(group);
    // Independent of the test above, so the camera roll's grid opens even when the album is empty
    // and has no row.
    if (group->type() == media::AssetsGroupType::SavedPhotos)
        showGroupDetail(group);
}

void SLAssetGroupViewController::showGroupDetail(const media::AssetsGroupPtr& group)
{
    auto* picker = SLAssetPickerController::of(*this);
    if (!picker)
        return;
    // The grid gets its album and the re-choosing flag before the push, so both are in place when
    // it comes on screen.
    auto grid = SLAssetViewController::initWithStyle(picker->assertPickerType != 0);
    grid->createFeedReChoose = picker->createFeedReChoose;
    grid->assetsGroup = group;
    picker->pushViewController(grid, false);
}

void SLAssetGroupViewController::reloadData()
{
    // Runs at the end of each pass and decides the state afresh. If the first pass finds nothing
    // the empty state appears, and albums from the second pass remove it again.
    if (groups_.empty())
        showNoAssets();
    else
        tableView_->setBackgroundView(nullptr);
    tableView_->reloadData();
}

void SLAssetGroupViewController::backToCreateFeed()
{
    // Takes the create-feed screen off without animation. The reload then delivers the camera roll
    // again, and groupArrived pushes its grid, so the user lands on the photos and not on this
    // list.
    if (auto* navigation = navigationController())
        navigation->popViewController(false);
    loadGroups();
}

void SLAssetGroupViewController::dismiss()
{
    auto* picker = SLAssetPickerController::of(*this);
    if (!picker)
        return;
    // While re-choosing, cancelling does not end the picker: a new create-feed screen goes on its
    // stack and the delegate is not told.
    if (picker->createFeedReChoose) {
        auto feed = std::make_shared<CreateFeedViewController>(nullptr);
        feed->setDone([] { ns::NotificationCenter::defaultCenter().post(kFeedCreatedNotification); });
        std::weak_ptr<ViewController> weak = weak_from_this();
        // The feed screen's way back into the album leads to backToCreateFeed. The weak pointer
        // keeps that callback from owning this list.
        feed->setGoIntoAlbum([weak] {
            if (auto self = std::static_pointer_cast<SLAssetGroupViewController>(weak.lock()))
                self->backToCreateFeed();
        });
        picker->pushViewController(feed, true);
        return;
    }
    // The delegate may let go of the picker during the call, so this reference keeps it alive for
    // dismissIfAsked.
    auto keep = picker->shared_from_this();
    if (auto delegate = picker->delegate())
        delegate->assetPickerControllerDidCancel(*picker);
    picker->dismissIfAsked();
}

// ---- States ----

void SLAssetGroupViewController::showNotAllowed()
{
    // Leaving out the top edge starts the view below the navigation bar, so the column is centred
    // in the area that can be seen.
    edgesForExtendedLayout = ui::RectEdge::Left | ui::RectEdge::Bottom | ui::RectEdge::Right;
    setTitle("");
    const ui::Color grey = ui::Color::rgb(129, 136, 148);
    auto padlock = std::make_shared<ui::ImageView>(ui::Image::named(kLockedImage));
    // centredColumn works from frame sizes, so the image view needs its size before it is handed
    // over.
    padlock->sizeToFit();
    auto title = stateLabel("此应用无法使用您的照片。", ui::Font::boldSystemFont(17), grey);
    auto message = stateLabel("你可以在「隐私设置」中启用存取。", ui::Font::systemFont(14), grey);
    tableView_->setBackgroundView(centredColumn(tableView_->bounds().size, {padlock, title, message}));
}

void SLAssetGroupViewController::showNoAssets()
{
    const ui::Color grey = ui::Color::rgb(153, 153, 153);
    auto title = stateLabel("没有照片。", ui::Font::systemFont(26), grey);
    auto message = stateLabel("您可以使用iTunes将照片和视频\n同步到iPhone。", ui::Font::systemFont(18), grey);
    // Replaces whatever background was there, so repeated calls do not stack up states.
    tableView_->setBackgroundView(centredColumn(tableView_->bounds().size, {title, message}));
}

// ---- Table ----

long SLAssetGroupViewController::numberOfRows(ui::TableView&, long) { return static_cast<long>(groups_.size()); }

std::shared_ptr<ui::TableViewCell> SLAssetGroupViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // No cell class is registered in viewDidLoad, so the first rows find nothing to reuse and
    // create their own cell under the same identifier.
    auto cell = std::dynamic_pointer_cast<SLAssetGroupViewCell>(table.dequeueReusableCell("Cell"));
    if (!cell)
        cell = std::make_shared<SLAssetGroupViewCell>("Cell");
    cell->bind(groups_.at(static_cast<size_t>(path.row)));
    return cell;
}

std::optional<double> SLAssetGroupViewController::heightForRow(ui::TableView&, ui::IndexPath) { return thumbnailSize() + 12; }

void SLAssetGroupViewController::didSelectRow(ui::TableView&, ui::IndexPath path)
{
    // The grid goes onto the picker's own stack, so without a picker a tap does nothing; a row
    // outside groups_ is ignored as well.
    auto* picker = SLAssetPickerController::of(*this);
    if (!picker || path.row < 0 || static_cast<size_t>(path.row) >= groups_.size())
        return;
    auto grid = SLAssetViewController::init();
    grid->createFeedReChoose = picker->createFeedReChoose;
    grid->assetsGroup = groups_[static_cast<size_t>(path.row)];
    picker->pushViewController(grid, true);
}

} // namespace kvr
