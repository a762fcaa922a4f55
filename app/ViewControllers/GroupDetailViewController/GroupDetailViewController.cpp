/*
 * Loads one group's record from the server and shows it as a table of three rows with a bar of one
 * visible button below. Views and cells are built by getters on first use, then kept, so later
 * loads refill the same objects. fetchGroupDetail sends the request; a good reply goes through
 * showGroupDetail, which stores the record, wraps it in a view model and reloads the table, and
 * other outcomes end in a notice. Cell taps come back through blocks that hold the page weakly and
 * read its current record when they run. The page must be owned by a shared_ptr before its views
 * are built.
 */
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"

#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/GroupModels.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/GroupManagementViewController/GroupManagementViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "ui/BarButtonItem.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

#include <any>
#include <limits>
#include <utility>

namespace kvr {
namespace {

// Layout sizes in view units; the margin serves both as the gap under the bar and as the inset of
// the buttons on either side.
constexpr double kGroupBottomBarHeight = 40;
constexpr double kGroupBottomBarMargin = 8;
// How long each notice stays, in seconds. The unavailable and lost notices close the page when
// they end, while the refused one leaves it open.
constexpr double kGroupUnavailableSeconds = 1;
constexpr double kGroupRefusedSeconds = 0.5;
constexpr double kGroupLostSeconds = 1;
constexpr char kGroupShareThumbnailSuffix[] = "?imageView2/0/w/120/h/120";

// Builds the look shared by the two bottom buttons. The loading title is a placeholder that
// showGroupDetail replaces or removes for the button it reveals.
std::shared_ptr<ui::Button> groupBottomButton(ui::Color background)
{
    auto button = std::make_shared<ui::Button>();
    button->setBackgroundColor(background);
    button->setCornerRadius(5);
    button->setTitle(localizedString("Loading"));
    button->setTitleColor(ui::Color::whiteColor());
    button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    return button;
}

} // namespace

// Builds the page without an id and keeps the group instead. groupId() therefore stays empty until
// viewDidLoad copies the id over, so it can't be relied on before the view has loaded.
std::shared_ptr<GroupDetailViewController> GroupDetailViewController::initWithGroup(std::shared_ptr<const Group> group)
{
    auto page = std::make_shared<GroupDetailViewController>(std::nullopt);
    page->group_ = std::move(group);
    return page;
}

// Parts, made on first use ----------------------------------------------------------------------

const std::shared_ptr<ui::TableView>& GroupDetailViewController::tableView()
{
    // The table is made and wired once; later calls return the same object, so it is reloaded
    // rather than rebuilt.
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
        tableView_->setBackgroundColor(ui::Color::white(0.973));
        tableView_->separatorColor = ui::Color::white(0.898);
        // For a double, min() is the smallest positive normal value, not a negative one. The
        // header and footer thus take no visible room while their height still differs from zero.
        const double thinnest = std::numeric_limits<double>::min();
        tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, 0, thinnest}));
        tableView_->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, 0, thinnest}));
        // shared_from_this() throws when no shared_ptr owns the page, so this getter can't be used
        // from a constructor. It yields the view controller base, and only a dynamic cast can
        // cross from there to the data source and delegate interfaces.
        tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
        tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    }
    return tableView_;
}

const std::shared_ptr<ui::View>& GroupDetailViewController::bottomView()
{
    if (!bottomView_) {
        bottomView_ = std::make_shared<ui::View>();
        bottomView_->setBackgroundColor(ui::Color::clearColor());
        // The bar stays hidden until the first successful load, because the viewer's relation to
        // the group, which picks the button, is unknown before that.
        bottomView_->setHidden(true);
        // Both buttons sit in the bar for good and get the same frame; showGroupDetail hides one
        // and shows the other.
        bottomView_->addSubview(requestJoinGroupButton());
        bottomView_->addSubview(sendMessageButton());
    }
    return bottomView_;
}

const std::shared_ptr<ui::Button>& GroupDetailViewController::requestJoinGroupButton()
{
    if (!requestJoinGroupButton_) {
        requestJoinGroupButton_ = groupBottomButton(ui::Color::rgb(0, 185, 239));
        requestJoinGroupButton_->addAction(ui::ControlEvent::TouchUpInside,
                                           ui::weakAction(this, &GroupDetailViewController::requestJoinGroupButtonAction));
    }
    return requestJoinGroupButton_;
}

const std::shared_ptr<ui::Button>& GroupDetailViewController::sendMessageButton()
{
    if (!sendMessageButton_) {
        sendMessageButton_ = groupBottomButton(ui::Color::whiteColor());
        sendMessageButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &GroupDetailViewController::sendMessageButtonAction));
    }
    return sendMessageButton_;
}

const std::shared_ptr<GroupDetailMainInfoTableViewCell>& GroupDetailViewController::groupDetailMainInfoTableViewCell()
{
    if (!mainInfoCell_)
        mainInfoCell_ = std::make_shared<GroupDetailMainInfoTableViewCell>();
    return mainInfoCell_;
}

const std::shared_ptr<GroupDetailCreateUserCell>& GroupDetailViewController::groupDetailCreateUserCell()
{
    if (!createUserCell_)
        createUserCell_ = std::make_shared<GroupDetailCreateUserCell>();
    return createUserCell_;
}

const std::shared_ptr<GroupAllMembersAvatarCell>& GroupDetailViewController::groupAllMembersAvatarCell()
{
    // The arrow is added here rather than in configMembersCell, so reloading the table doesn't
    // build another one each time.
    if (!membersCell_) {
        membersCell_ = std::make_shared<GroupAllMembersAvatarCell>();
        membersCell_->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    }
    return membersCell_;
}

// Load ------------------------------------------------------------------------------------------

void GroupDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Group Detail"));
    edgesForExtendedLayout = ui::RectEdge::All;
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));
    view()->setBackgroundColor(ui::Color::white(0.973));
    view()->addSubview(tableView());
    // Added after the table, so the bar lies above it in the view order.
    view()->addSubview(bottomView());
    // Must come before the fetch, which sends groupId_. A page made from an id has no group_ and
    // keeps the id it was given.
    if (group_)
        groupId_ = group_->id;
    fetchGroupDetail();
    // The cast gives null when the page isn't inside the main tab bar, and then no reload is
    // hooked to the login.
    if (auto* tabs = dynamic_cast<MainTabBarController*>(tabBarController()))
        tabs->setTouristLoginBlock(ui::weakAction(this, &GroupDetailViewController::fetchGroupDetail));
}

void GroupDetailViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Reads and clears the flag in one step, so a removal causes one reload, not one at each later
    // appearance. On the first appearance the flag is false, and the load begun in viewDidLoad
    // isn't doubled.
    if (std::exchange(membersChanged_, false))
        fetchGroupDetail();
}

void GroupDetailViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto box = view()->bounds();
    // With a view 600 high, the bar's top is 600 - 8 - 40 = 552, leaving 8 free beneath it.
    const double barTop = box.height() - kGroupBottomBarMargin - kGroupBottomBarHeight;
    bottomView()->setFrame({0, barTop, box.width(), kGroupBottomBarHeight});
    // The frame is relative to the bar, so its top is 0. A view 320 wide gives buttons from 8 to
    // 312, which is 304 wide.
    const ui::Rect buttonFrame{kGroupBottomBarMargin, 0, box.width() - 2 * kGroupBottomBarMargin, kGroupBottomBarHeight};
    requestJoinGroupButton()->setFrame(buttonFrame);
    sendMessageButton()->setFrame(buttonFrame);
    // Starts one unit above the view and is one unit taller to make up for it: with the bar at 552
    // the height is 553, and the table's lower edge falls exactly at 552.
    tableView()->setFrame({0, -1, box.width(), barTop + 1});
    tableView()->separatorInset = ui::EdgeInsets{};
}

// Also serves as the reload for login, changed settings and removed members. The token is read at
// each call, so a reload after login sends the one held at that moment. Both handlers must hide
// the spinner shown here.
void GroupDetailViewController::fetchGroupDetail()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    std::make_shared<GetGroupDetailRequest>(MySelfSingleton::sharedInstance().token(), groupId_)
        ->start(ui::weakCall(this, &GroupDetailViewController::groupDetailArrived),
                ui::weakCall(this, &GroupDetailViewController::groupDetailFailed));
}

// Replies ---------------------------------------------------------------------------------------

void GroupDetailViewController::groupDetailArrived(const std::shared_ptr<net::Request>& request)
{
    KvrNestUtility::hideHudInView(view().get());
    const auto reply = KvrResult::of(*request);
    // A null model stands for two cases: a reply that reports failure, and one that reports
    // success but can't be turned into a record. Both fall through to the message branches below,
    // and a record already on the page stays untouched.
    auto groupDetail = reply.succeeded() ? KvrModelMapper::modelFromJson<GroupDetail>(reply.result) : nullptr;
    if (groupDetail) {
        showGroupDetail(std::move(groupDetail));
        return;
    }
    if (reply.code == GetGroupDetailRequest::kGroupUnavailable)
        showTextAndPop(reply.msg, kGroupUnavailableSeconds);
    else
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kGroupRefusedSeconds);
}

void GroupDetailViewController::groupDetailFailed(const std::shared_ptr<net::Request>&)
{
    KvrNestUtility::hideHudInView(view().get());
    showTextAndPop("加载群组详情失败,自动返回上层", kGroupLostSeconds);
}

void GroupDetailViewController::showTextAndPop(const std::string& text, double seconds)
{
    // The closing step runs through the callback given to the notice, not straight away, so the
    // text can be read first. The weak pointer keeps a waiting notice from prolonging the page's
    // life.
    KvrNestUtility::showTextHudInView(view().get(), true, text, seconds, [weakSelf = weak_from_this()] {
        // A page already off every stack has no navigation controller: nothing to pop then.
        const auto self = weakSelf.lock();
        if (auto* navigation = self ? self->navigationController() : nullptr)
            navigation->popViewController(true);
    });
}

// Takes over a newly loaded record, on the first load and on every reload. Because the relation
// may have changed since the last load, each branch sets both buttons and the bar item anew
// instead of counting on their earlier state.
void GroupDetailViewController::showGroupDetail(std::shared_ptr<GroupDetail> groupDetail)
{
    bottomView()->setHidden(false);
    // The record is stored first, since the view model is built on this same object and
    // shareThumbnailURL() below gives an empty string without it.
    groupDetail_ = std::move(groupDetail);
    groupDetailViewModel_ = std::make_shared<GroupDetailViewModel>(groupDetail_);
    setTitle(groupDetailViewModel_->groupNameText());
    if (groupDetailViewModel_->groupRelationship() == GroupDetailViewModel::Outsider) {
        sendMessageButton()->setHidden(true);
        requestJoinGroupButton()->setHidden(false);
        requestJoinGroupButton()->setTitle(localizedString("Request Join"));
        // Clears the more button that an earlier load may have set, for instance when a member has
        // since become an outsider.
        navigationItem().setRightBarButtonItem(nullptr);
    } else {
        sendMessageButton()->setHidden(false);
        // Removes the loading title so that only the chat icon shows.
        sendMessageButton()->setTitle(std::nullopt);
        sendMessageButton()->setImage(ui::Image::named("liaotian11"));
        sendMessageButton()->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
        requestJoinGroupButton()->setHidden(true);
        navigationItem().setRightBarButtonItem(
            ui::BarButtonItem::withImage(ui::Image::named("gengduo.png"), ui::weakAction(this, &GroupDetailViewController::moreActionButtonAction)));
    }
    // Warm the image cache so that the more sheet finds the share thumbnail.
    ui::WebImage::shared().load(shareThumbnailURL(), nullptr);
    // Last, because the table asks for its section count, heights and cells from the view model
    // set above. Before the first load there is no view model, so the table has no sections.
    tableView()->reloadData();
}

// Table -----------------------------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> GroupDetailViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // The page hands out its own three kept cells instead of a reuse queue, and refills one each
    // time its row is asked for. Row 2 is the default case, as the table has exactly three rows.
    switch (path.row) {
    case 0:
        configMainInfoCell();
        return groupDetailMainInfoTableViewCell();
    case 1:
        configCreateUserCell();
        return groupDetailCreateUserCell();
    default:
        configMembersCell();
        return groupAllMembersAvatarCell();
    }
}

// Dereferences the view model without a check. That holds because the table has no rows until
// showGroupDetail has set it.
void GroupDetailViewController::configMainInfoCell()
{
    const auto& cell = groupDetailMainInfoTableViewCell();
    cell->configWithGroupDetailViewModel(*groupDetailViewModel_);
    // The page owns the cell and the cell owns these blocks, so a strong pointer here would form a
    // cycle and keep all of them alive.
    const std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    const auto page = [weakSelf] { return std::static_pointer_cast<GroupDetailViewController>(weakSelf.lock()); };
    cell->imageViewTapBlock = [page](long index) {
        const auto self = page();
        if (!self || index < 0)
            return;
        // Read at tap time, so after a reload the browser gets the current addresses and not those
        // of the time the block was set.
        const auto& urls = self->groupDetailViewModel_->photoURLsArray();
        const std::vector<std::any> photos(urls.begin(), urls.end());
        const auto& slots = self->groupDetailMainInfoTableViewCell()->groupPhotoImageViewList();
        // The tapped picture view is passed along with the index. at() throws for an index of 4 or
        // more, so the cell must report only its own slots, 0 to 3.
        KvrNestUtility::showPhotoBrowserWithPhotoURLArray(photos, static_cast<size_t>(index), *self,
                                                          slots.at(static_cast<size_t>(index)));
    };
    cell->avatarImageViewTapBlock = [page] {
        if (const auto self = page())
            KvrNestUtility::showPhotoBrowserWithPhotoURLArray({std::any(self->groupDetailViewModel_->groupAvatarImageURL())}, 0, *self,
                                                              self->groupDetailMainInfoTableViewCell()->groupAvatarImageView());
    };
    cell->jumpToMapViewBlock = [page] {
        const auto self = page();
        if (!self)
            return;
        const auto& group = *self->groupDetail_;
        // A missing latitude or longitude is passed as an empty string, so the map screen is
        // pushed even for a group without a position.
        self->pushScreen(std::make_shared<SimpleMapViewController>(2, group.poi_name, std::string(), group.lat.value_or(""),
                                                                   group.lng.value_or("")));
    };
}

void GroupDetailViewController::configCreateUserCell()
{
    const auto& cell = groupDetailCreateUserCell();
    cell->configWithGroupDetail(*groupDetailViewModel_);
    cell->avatarImageViewTapActionBlock = [weakSelf = weak_from_this()] {
        // The owner is looked up in the record at tap time; openProfile ignores a null result.
        if (const auto self = std::static_pointer_cast<GroupDetailViewController>(weakSelf.lock()))
            self->openProfile(GroupDetailViewModel::firstOwner(*self->groupDetail_));
    };
}

void GroupDetailViewController::configMembersCell()
{
    const auto& cell = groupAllMembersAvatarCell();
    cell->configWithGroupDetailViewModel(*groupDetailViewModel_);
    cell->avatarImageViewBlock = [weakSelf = weak_from_this()](long index) {
        const auto self = std::static_pointer_cast<GroupDetailViewController>(weakSelf.lock());
        if (!self || index < 0)
            return;
        const auto& members = self->groupDetail_->members;
        // The index counts within the record's member list. With 3 members, 0 to 2 open a profile
        // and 3 does nothing.
        if (static_cast<size_t>(index) < members.size())
            self->openProfile(members[static_cast<size_t>(index)]);
    };
}

void GroupDetailViewController::openProfile(const std::shared_ptr<UserInGroup>& member)
{
    if (member)
        pushScreen(std::make_shared<UserProfileDetailViewController>(member->user_token));
}

// The one way this page opens another screen. Without a navigation controller the screen is simply
// dropped.
void GroupDetailViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

std::optional<double> GroupDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // Covers a height query made before the first load, when there is no view model to measure
    // with.
    if (!groupDetailViewModel_)
        return 0.0;
    switch (path.row) {
    case 0: return groupDetailViewModel_->groupDetailMainInfoCellHeight();
    case 1: return groupDetailViewModel_->groupCreaterCellHeight();
    default: return groupDetailViewModel_->groupDetailAllUserCellHeight();
    }
}

// Same smallest positive height as the table's own header and footer, so the single section adds
// no visible gap.
std::optional<double> GroupDetailViewController::heightForHeader(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

std::optional<double> GroupDetailViewController::heightForFooter(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

void GroupDetailViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    // Clears the inset on the cell as well as on the table, so that the separator isn't indented
    // by either.
    cell.separatorInset = ui::EdgeInsets{};
}

void GroupDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Only the members row leads anywhere by row tap; the first two rows react through their
    // cells' own blocks.
    if (path.row != 2 || !groupDetail_)
        return;
    auto members = std::make_shared<GroupManagementViewController>(groupDetail_);
    // Only sets a flag, because the member list is still on top at this point. However many
    // members are removed, viewWillAppear loads once on return.
    members->memberRemoved = [weakSelf = std::weak_ptr<GroupDetailViewController>(
                                  std::static_pointer_cast<GroupDetailViewController>(shared_from_this()))] {
        if (const auto self = weakSelf.lock())
            self->membersChanged_ = true;
    };
    pushScreen(members);
}

} // namespace kvr
