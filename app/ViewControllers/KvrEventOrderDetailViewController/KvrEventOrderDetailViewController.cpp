/*
 * Fetches one event order and shows it as a table above a footer text and up to two bottom
 * buttons. viewDidLoad adds the views and sends the request; detailArrived then makes viewModel_,
 * which switches on the rest: until it is set the table has no sections, the buttons have empty
 * frames and their actions return. Section 0 is the picture row, sections 1 and 2 show the view
 * model's lists 0 and 1, and section 2 ends with the total row. Sharing uses a thumbnail whose
 * download detailArrived starts early.
 */
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"

#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailTableViewCell.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"

#include "KShareMethod.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/EventRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/PictureUrl.h"
#include "MySelfSingleton.h"
#include "Navigation/GodNavigationController.h"
#include "Resources/LocalizedString.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

#include <limits>

namespace kvr {
namespace {

constexpr double kEventOrderHeaderRowHeight = 70;
constexpr double kEventOrderRowHeight = 45;
constexpr double kEventOrderSectionHeaderHeight = 10;
constexpr double kEventOrderButtonHeight = 44;
// Measured from the view's bottom edge to the footer's. The buttons take the lowest 44 of these 67
// points, which leaves 23 between them and the footer; a taller button needs a larger gap.
constexpr double kEventOrderFooterBottomGap = 67;
constexpr double kEventOrderFailureSeconds = 0.5;
constexpr double kEventOrderNoAddressSeconds = 0.7;
constexpr ui::Color kEventOrderTheme = {0, 185.0 / 255, 239.0 / 255, 1};

ui::WebImage::Options eventOrderThumbnailOptions()
{
    ui::WebImage::Options options;
    // Both loads of the thumbnail, the early one and the one on a share tap, take their options
    // from here, so they treat an address that failed before in the same way.
    options.retryFailed = false;
    return options;
}

} // namespace

// ---- State ----

const std::shared_ptr<ui::TableView>& KvrEventOrderDetailViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
        tableView_->setBackgroundColor(ui::Color::white(0.973));
        tableView_->separatorColor = ui::Color::white(0.898);
        tableView_->showsVerticalScrollIndicator = false;
        tableView_->showsHorizontalScrollIndicator = false;
        // shared_from_this needs a shared_ptr owner, so tableView() can't be called from the
        // constructor.
        const auto self = std::static_pointer_cast<KvrEventOrderDetailViewController>(shared_from_this());
        tableView_->setDataSource(self);
        tableView_->setDelegate(self);
    }
    return tableView_;
}

const ui::ButtonPtr& KvrEventOrderDetailViewController::kvrEventInfoButton()
{
    if (!kvrEventInfoButton_) {
        kvrEventInfoButton_ = std::make_shared<ui::Button>();
        kvrEventInfoButton_->setBackgroundColor(ui::Color::whiteColor());
        kvrEventInfoButton_->setTitle("查看活动");
        kvrEventInfoButton_->setTitleColor(kEventOrderTheme);
        kvrEventInfoButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        kvrEventInfoButton_->addAction(ui::ControlEvent::TouchUpInside,
                                       ui::weakAction(this, &KvrEventOrderDetailViewController::kvrEventInfoButtonAction));
    }
    return kvrEventInfoButton_;
}

const ui::ButtonPtr& KvrEventOrderDetailViewController::shareKvrEventButton()
{
    if (!shareKvrEventButton_) {
        shareKvrEventButton_ = std::make_shared<ui::Button>();
        shareKvrEventButton_->setBackgroundColor(kEventOrderTheme);
        shareKvrEventButton_->setTitle(localizedString("Share"));
        shareKvrEventButton_->setTitleColor(ui::Color::whiteColor());
        shareKvrEventButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        shareKvrEventButton_->addAction(ui::ControlEvent::TouchUpInside,
                                        ui::weakAction(this, &KvrEventOrderDetailViewController::shareKvrEventButtonAction));
    }
    return shareKvrEventButton_;
}

const std::shared_ptr<KvrEventOrderDetailAvatarTableViewCell>& KvrEventOrderDetailViewController::kvrEventOrderDetailAvatarTableViewCell()
{
    // Appears once in the table, so one cell is kept and configured again instead of going through
    // the reuse queue; the total row's cell is kept the same way.
    if (!avatarCell_)
        avatarCell_ = std::make_shared<KvrEventOrderDetailAvatarTableViewCell>();
    return avatarCell_;
}

const std::shared_ptr<OrderKvrEventTotalFeeTableViewCell>& KvrEventOrderDetailViewController::orderKvrEventTotalFeeTableViewCell()
{
    if (!totalFeeCell_)
        totalFeeCell_ = std::make_shared<OrderKvrEventTotalFeeTableViewCell>();
    return totalFeeCell_;
}

const ui::LabelPtr& KvrEventOrderDetailViewController::footerLabel()
{
    if (!footerLabel_) {
        footerLabel_ = std::make_shared<ui::Label>();
        footerLabel_->setFont(ui::Font::systemFont(16));
        footerLabel_->setTextColor(ui::Color::white(0.608));
        footerLabel_->setTextAlignment(ui::TextAlignment::Center);
        footerLabel_->setNumberOfLines(0);
    }
    return footerLabel_;
}

std::string KvrEventOrderDetailViewController::thumbnailURL() const
{
    // Needs viewModel_ to be set. The result is both the address to load and the key of the cache
    // lookup, so the early load and the share tap must both build it here or the cached picture
    // would not be found.
    return viewModel_->kvrEventOrderDetail()->activity_logo.value_or("") + pictureurl::kSmallAvatarSuffix;
}

// ---- Load ----

void KvrEventOrderDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Details about playing"));
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withImage(
        ui::Image::named("navi_back"), ui::weakAction(this, &KvrEventOrderDetailViewController::backBarButtonItemAction)));
    view()->setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = false;
    // The casts bring four different pointer types to one, which a braced list in a range-for
    // requires.
    for (const std::shared_ptr<ui::View>& part :
         {std::static_pointer_cast<ui::View>(tableView()), std::static_pointer_cast<ui::View>(footerLabel()),
          std::static_pointer_cast<ui::View>(kvrEventInfoButton()), std::static_pointer_cast<ui::View>(shareKvrEventButton())})
        view()->addSubview(part);

    auto request = std::make_shared<GetKvrEventOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), kvrEventId_);
    request->start(ui::weakCall(this, &KvrEventOrderDetailViewController::detailArrived),
                   ui::weakCall(this, &KvrEventOrderDetailViewController::detailFailed));
}

void KvrEventOrderDetailViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    // The frames are worked out from the bottom up. In a view 375 wide and 667 high, with a top of
    // 64 and a footer 20 high, the footer ends at 600 and starts at 580, and the table fills 64 to
    // 580, a height of 516. A footer too tall for the space gives the table height 0 instead of a
    // negative one.
    const double footerBottom = bounds.height() - kEventOrderFooterBottomGap;
    const double footerHeight = footerLabel()->sizeThatFits({bounds.width(), 0}).height;
    footerLabel()->setFrame({0, footerBottom - footerHeight, bounds.width(), footerHeight});
    tableView()->setFrame({0, top, bounds.width(), std::max(0.0, footerBottom - footerHeight - top)});
    layOutButtons();
}

void KvrEventOrderDetailViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    // The table's inset is cleared here and each cell's in willDisplayCell, so that the separators
    // start at the edge.
    tableView()->separatorInset = ui::EdgeInsets{};
}

void KvrEventOrderDetailViewController::detailArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kEventOrderFailureSeconds);
        return;
    }
    // A result that is not an object is treated like one that can't be mapped: viewModel_ stays as
    // it was and the table is not reloaded.
    const auto detail = reply.result.is_object() ? KvrModelMapper::modelFromJson<KvrEventOrderDetail>(reply.result) : nullptr;
    if (!detail) {
        KVR_LOGW("the event order's detail came without its record; nothing is shown");
        return;
    }
    // Has to be set before reloadData, because the table's section and row counts are read from
    // it.
    viewModel_ = std::make_shared<KvrEventOrderDetailViewModel>(detail);
    footerLabel()->setText(detail->activity_lottery_des.value_or(""));
    tableView()->reloadData();
    // The picture itself is ignored here; the load is made so that a later share tap can find it
    // in the cache.
    ui::WebImage::shared().load(thumbnailURL(), [](const ui::ImagePtr&, const std::string&) {}, eventOrderThumbnailOptions());
    // Comes before the layout pass below, since layOutButtons takes the widths from buttons_.
    placeButtons();
    // The new footer text changes the footer's height, and with it the table's, so the frames are
    // worked out again at once.
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

void KvrEventOrderDetailViewController::detailFailed(const std::shared_ptr<net::Request>& request)
{
    // Nothing is shown to the user; with viewModel_ unset the table stays without sections.
    KVR_LOGW("the event order's detail got no answer (HTTP {})", request->responseStatusCode());
}

void KvrEventOrderDetailViewController::placeButtons()
{
    const auto& detail = *viewModel_->kvrEventOrderDetail();
    const bool hasPage = !detail.activity_url.value_or("").empty();
    const bool hasShare = !detail.share_url.value_or("").empty();
    // An unset address counts as an empty one. buttons_ decides the widths and the hidden flags
    // decide visibility, so both must come from the same two tests.
    buttons_ = hasPage && hasShare ? Buttons::InfoAndShare : hasPage ? Buttons::InfoOnly : hasShare ? Buttons::ShareOnly : Buttons::None;
    kvrEventInfoButton()->setHidden(!hasPage);
    shareKvrEventButton()->setHidden(!hasShare);
}

void KvrEventOrderDetailViewController::layOutButtons()
{
    // Layout also runs before the reply has come, when there is no detail to choose the buttons
    // by.
    if (!viewModel_) {
        kvrEventInfoButton()->setFrame({});
        shareKvrEventButton()->setFrame({});
        return;
    }
    const auto bounds = view()->bounds();
    const double screenWidth = ui::Screen::main().bounds().width();
    // On a screen 375 wide, both buttons together get 125 and 250. With the info button alone it
    // takes all 375 and the other gets 0; with sharing alone the info width is 0, so the share
    // button starts at the left edge and fills the row. With neither, both are hidden.
    const double infoWidth = buttons_ == Buttons::InfoAndShare ? screenWidth / 3
                             : buttons_ == Buttons::InfoOnly   ? screenWidth
                                                               : 0;
    const double y = bounds.height() - kEventOrderButtonHeight;
    kvrEventInfoButton()->setFrame({0, y, infoWidth, kEventOrderButtonHeight});
    shareKvrEventButton()->setFrame({infoWidth, y, std::max(0.0, bounds.width() - infoWidth), kEventOrderButtonHeight});
}

// ---- Table ----

long KvrEventOrderDetailViewController::numberOfSections(ui::TableView&) { return viewModel_ ? 3 : 0; }

long KvrEventOrderDetailViewController::numberOfRows(ui::TableView&, long section)
{
    if (!viewModel_)
        return 0;
    // Section 0 has no list behind it and must return before the lookup, where section - 1 would
    // turn into a huge index.
    if (section == 0)
        return 1;
    const auto rows = static_cast<long>(viewModel_->dataSource()[static_cast<size_t>(section - 1)].size());
    // The extra row is the total: with 4 entries in the second list, section 2 has 5 rows and the
    // total is row 4.
    return section == 2 ? rows + 1 : rows;
}

bool KvrEventOrderDetailViewController::isTotalRow(ui::IndexPath path) const
{
    // Must agree with the extra row counted in numberOfRows. viewModel_ is used unchecked, because
    // without it the table has no sections to ask about.
    return path.section == 2 && path.row == static_cast<long>(viewModel_->dataSource()[1].size());
}

std::shared_ptr<ui::TableViewCell> KvrEventOrderDetailViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == 0) {
        const auto& cell = kvrEventOrderDetailAvatarTableViewCell();
        cell->configWithKvrEventOrderDetailViewModel(*viewModel_);
        cell->setAvatarImageViewTapBlock(ui::weakCall(this, &KvrEventOrderDetailViewController::showAvatar));
        return cell;
    }
    // Tested before the reuse path, because the total row lies one past the end of its list and
    // has no entry to configure a field cell with.
    if (isTotalRow(path)) {
        const auto& cell = orderKvrEventTotalFeeTableViewCell();
        cell->configWithKvrEventOrderDetailViewModel(*viewModel_);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<KvrEventOrderDetailTableViewCell>(
        table.dequeueReusableCell(KvrEventOrderDetailTableViewCell::kReuseIdentifier));
    // The queue gives null, or a cell of another type that the cast turns into null; either way a
    // new cell is made.
    if (!cell)
        cell = std::make_shared<KvrEventOrderDetailTableViewCell>();
    cell->configWithKvrEventOrderDetailViewModel(*viewModel_, path);
    return cell;
}

std::optional<double> KvrEventOrderDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == 0)
        return kEventOrderHeaderRowHeight;
    // Only a place row takes its height from the view model, which leaves room for the address.
    // The total row, or another position where rowAt finds nothing, gets the fixed 45.
    const auto row = viewModel_->rowAt(path.section, path.row);
    return row && row->isPlaceRow() ? viewModel_->addressCellHeight() : kEventOrderRowHeight;
}

std::optional<double> KvrEventOrderDetailViewController::heightForHeader(ui::TableView&, long)
{
    return kEventOrderSectionHeaderHeight;
}

std::optional<double> KvrEventOrderDetailViewController::heightForFooter(ui::TableView&, long)
{
    // For double, min() is the smallest positive normal value, not the most negative one: the
    // footer has no visible height, yet the answer is not zero.
    return std::numeric_limits<double>::min();
}

void KvrEventOrderDetailViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    cell.separatorInset = ui::EdgeInsets{};
}

void KvrEventOrderDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // The row is looked up again by position, so a tap on the picture or the total, which are not
    // place rows, does nothing more than clear the selection.
    const auto row = viewModel_ ? viewModel_->rowAt(path.section, path.row) : nullptr;
    if (!row || !row->isPlaceRow())
        return;
    const auto& detail = *viewModel_->kvrEventOrderDetail();
    // Coordinates that the detail lacks are passed on as empty text.
    auto map = std::make_shared<SimpleMapViewController>(1, viewModel_->poiText(), viewModel_->addressDetailText(),
                                                         detail.play_poi_lat.value_or(""), detail.play_poi_lng.value_or(""));
    if (auto* navigation = navigationController())
        navigation->pushViewController(map, true);
}

// ---- Actions ----

void KvrEventOrderDetailViewController::backBarButtonItemAction()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The kind of navigation stack decides how far back goes: a GodNavigationController returns to
    // its first screen, another one goes back a single step.
    if (dynamic_cast<GodNavigationController*>(navigation))
        navigation->popToRootViewController(true);
    else
        navigation->popViewController(true);
}

void KvrEventOrderDetailViewController::showAvatar(ui::ImageView& tapped)
{
    // A list of one picture, so the starting index is 0. The tap hands over only a reference, and
    // shared_from_this turns it back into the owning pointer passed on here.
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray({std::any(viewModel_->kvrEventAvatarImageURL())}, 0, *this,
                                                      std::static_pointer_cast<ui::ImageView>(tapped.shared_from_this()));
}

void KvrEventOrderDetailViewController::kvrEventInfoButtonAction()
{
    if (!viewModel_)
        return;
    const auto& detail = *viewModel_->kvrEventOrderDetail();
    auto page = std::make_shared<CommonWebViewController>(detail.share_title.value_or(""), detail.activity_url.value_or(""),
                                                          detail.share_img.value_or(""));
    page->setHideShareButton(true);
    if (auto* navigation = navigationController())
        navigation->pushViewController(page, true);
}

void KvrEventOrderDetailViewController::shareKvrEventButtonAction()
{
    if (!viewModel_)
        return;
    // placeButtons hides the button in this case, so the message appears only if the action is run
    // some other way. The test is on share_url even though shareSheet prefers activity_url as the
    // link.
    if (viewModel_->kvrEventOrderDetail()->share_url.value_or("").empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "地址错误", kEventOrderNoAddressSeconds);
        return;
    }
    const std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    // Holds the controller weakly, since it may run after a download or a later turn of the queue,
    // when the screen can be gone.
    const auto present = [weakSelf](const std::shared_ptr<ui::ViewController>& sheet) {
        if (auto self = weakSelf.lock())
            popup::presentPopupViewController(*self, sheet, true, nullptr);
    };
    if (const auto cached = ui::WebImage::shared().cachedImage(thumbnailURL())) {
        // The sheet is built now, while the controller is certain to exist, and only its
        // presentation is queued.
        gcd::async([present, sheet = shareSheet(cached)] { present(sheet); });
        return;
    }
    ui::WebImage::shared().load(
        thumbnailURL(),
        [weakSelf, present](const ui::ImagePtr& image, const std::string&) {
            auto self = std::static_pointer_cast<KvrEventOrderDetailViewController>(weakSelf.lock());
            // Without a picture no sheet opens. The controller is needed here as well as in
            // present, because shareSheet reads its view model.
            if (self && image)
                present(self->shareSheet(image));
        },
        eventOrderThumbnailOptions());
}

std::shared_ptr<ui::ViewController> KvrEventOrderDetailViewController::shareSheet(const ui::ImagePtr& thumbnail)
{
    const auto& detail = *viewModel_->kvrEventOrderDetail();
    const auto title = detail.activity_name.value_or("");
    // The event's page is the shared link; a detail without one shares its share address instead.
    const auto pageURL = detail.activity_url.value_or("");
    const auto link = pageURL.empty() ? detail.share_url.value_or("") : pageURL;
    // Title, picture and link are captured by value, so choosing a scene later needs neither this
    // controller nor its view model.
    auto sheet = makeWeixinShareSheet(*this, [title, thumbnail, link](int scene) {
        KShareMethod::weixinShareWithTitle(title, "", thumbnail, link, scene);
    });
    // False is right for both callers: each of them gets here only with a picture that is not
    // null.
    sheet->reloadTableViewWithImageIsNil(false);
    return sheet;
}

} // namespace kvr
