/*
 * Shows a fixed table of three sections for one group and turns taps into a pushed friend picker
 * or a WeChat share. The view model and the four cells are made on first use and then kept in
 * members, so cellForRow hands out the same objects every time instead of dequeuing. Both WeChat
 * rows end in shareGroup, which first loads the group's thumbnail and opens the share from a
 * queued block once the picture is there.
 */
#include "ViewControllers/InviteFriendsJoinGroupViewController/InviteFriendsJoinGroupViewController.h"

#include "GroupShare.h"
#include "KShareMethod.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/InviteKvrFriendJoinGroupViewController/InviteKvrFriendJoinGroupViewController.h"

#include "dispatch/MainQueue.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/WebImage.h"

#include <limits>

namespace kvr {
namespace {

// The order here is the order of the sections on screen. The last entry must stay last, since its
// value, 3, is the number of sections.
enum InviteFriendsSection : long { kInviteCardSection, kInviteFriendsSection, kInviteShareSection, kInviteSectionCount };
constexpr double kInviteTextRowHeight = 50;
constexpr double kInviteHeaderHeight = 30;
constexpr double kInviteTextRowFontSize = 14;
// The scene numbers WeChat expects. They differ from the modes of shareGroup: mode 1 becomes scene
// 0 and mode 2 becomes scene 1.
constexpr int kInviteWeChatSessionScene = 0;
constexpr int kInviteWeChatTimelineScene = 1;

} // namespace

// A null record is replaced by an empty one, so the rest of the class can dereference groupDetail_
// unchecked.
InviteFriendsJoinGroupViewController::InviteFriendsJoinGroupViewController(std::shared_ptr<GroupDetail> groupDetail)
    : groupDetail_(groupDetail ? std::move(groupDetail) : std::make_shared<GroupDetail>())
{
}

InviteFriendsJoinGroupViewController::~InviteFriendsJoinGroupViewController() = default;

// Built on the first call and never rebuilt, so texts taken from the record stay as they were
// then. The reference stays valid as long as the screen lives.
const InviteFriendsJoinGroupViewModel& InviteFriendsJoinGroupViewController::inviteFriendsJoinGroupViewModel()
{
    if (!inviteFriendsJoinGroupViewModel_)
        inviteFriendsJoinGroupViewModel_ = std::make_unique<InviteFriendsJoinGroupViewModel>(groupDetail_);
    return *inviteFriendsJoinGroupViewModel_;
}

void InviteFriendsJoinGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    // Works only while a shared_ptr owns the screen, which is why the table is set up here and not
    // in the constructor.
    const auto self = std::static_pointer_cast<InviteFriendsJoinGroupViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    view()->addSubview(tableView_);
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));
    setTitle(inviteFriendsJoinGroupViewModel().titleText);
    // Last: the table asks for its rows as soon as it has its data source.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

// Sharing.

void InviteFriendsJoinGroupViewController::shareGroup(int mode)
{
    // Any other mode gives -1 and ends the call before something is loaded.
    const int scene = mode == kShareToWeChatSession ? kInviteWeChatSessionScene : mode == kShareToWeChatTimeline ? kInviteWeChatTimelineScene : -1;
    if (scene < 0)
        return;
    ui::WebImage::Options options;
    options.retryFailed = false;
    ui::WebImage::shared().load(
        groupshare::thumbnailURL(*groupDetail_),
        [scene, title = groupshare::title(*groupDetail_), link = groupshare::link(*groupDetail_)](ui::ImagePtr image, const std::string&) {
            gcd::async([scene, title, link, image] {
                // The share takes the picture along, so without one it is not started.
                if (image)
                    KShareMethod::weixinShareWithTitle(title, "", image, link, scene);
            });
        },
        options);
}

// The table.

long InviteFriendsJoinGroupViewController::numberOfSections(ui::TableView&) { return kInviteSectionCount; }

// The friends section has two rows, one for friends of the app and one for WeChat; the card and
// the share row stand alone in theirs.
long InviteFriendsJoinGroupViewController::numberOfRows(ui::TableView&, long section) { return section == kInviteFriendsSection ? 2 : 1; }

// Fills the given slot on the first call and returns it unchanged later, so `text` counts just
// that first time. The result is a reference to the slot itself, so callers pass a member and not
// a local.
const std::shared_ptr<ui::TableViewCell>& InviteFriendsJoinGroupViewController::textRow(std::shared_ptr<ui::TableViewCell>& cell,
                                                                                    const std::string& text)
{
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
        cell->textLabel()->setFont(ui::Font::systemFont(kInviteTextRowFontSize));
        cell->textLabel()->setText(text);
    }
    return cell;
}

// The card is filled once, when it is made. Its reuse identifier is empty because it is held by
// the member and not fetched from the table's pool.
const std::shared_ptr<InviteFriendsJoinGroupTableViewCell>& InviteFriendsJoinGroupViewController::inviteFriendsJoinGroupTableViewCell()
{
    if (!inviteFriendsJoinGroupTableViewCell_) {
        inviteFriendsJoinGroupTableViewCell_ = std::make_shared<InviteFriendsJoinGroupTableViewCell>(ui::TableViewCellStyle::Default, "");
        inviteFriendsJoinGroupTableViewCell_->configWithInviteFriendsJoinGroupViewModel(inviteFriendsJoinGroupViewModel());
    }
    return inviteFriendsJoinGroupTableViewCell_;
}

const std::shared_ptr<ui::TableViewCell>& InviteFriendsJoinGroupViewController::inviteKvrFriendsCell()
{
    return textRow(inviteKvrFriendsCell_, inviteFriendsJoinGroupViewModel().inviteKvrFriendsCellText);
}

const std::shared_ptr<ui::TableViewCell>& InviteFriendsJoinGroupViewController::inviteWeChatFriendsCell()
{
    return textRow(inviteWeChatFriendsCell_, inviteFriendsJoinGroupViewModel().inviteWeChatFriendsCellText);
}

const std::shared_ptr<ui::TableViewCell>& InviteFriendsJoinGroupViewController::shareToWeChatTimeLineCell()
{
    return textRow(shareToWeChatTimeLineCell_, inviteFriendsJoinGroupViewModel().shareToWeChatTimeLineCellText);
}

// Each path has a cell of its own. That matters because the cells are single views, and one view
// cannot stand in two rows at once.
std::shared_ptr<ui::TableViewCell> InviteFriendsJoinGroupViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    switch (path.section) {
    case kInviteCardSection: return inviteFriendsJoinGroupTableViewCell();
    case kInviteFriendsSection: return path.row == 0 ? inviteKvrFriendsCell() : inviteWeChatFriendsCell();
    default: return shareToWeChatTimeLineCell();
    }
}

std::optional<double> InviteFriendsJoinGroupViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    return path.section == kInviteCardSection ? InviteFriendsJoinGroupTableViewCell::kRowHeight : kInviteTextRowHeight;
}

// For doubles, min() is the smallest positive normal value, about 2.2e-308, and not a negative
// number. The card's header is thus invisible without being exactly 0, a height that grouped
// tables in UIKit replace by their default.
std::optional<double> InviteFriendsJoinGroupViewController::heightForHeader(ui::TableView&, long section)
{
    return section == kInviteCardSection ? std::numeric_limits<double>::min() : kInviteHeaderHeight;
}

std::optional<std::string> InviteFriendsJoinGroupViewController::titleForHeader(ui::TableView&, long section)
{
    switch (section) {
    case kInviteFriendsSection: return localizedString("Invite Friends");
    case kInviteShareSection: return localizedString("Share Group");
    // The card's section has no title, in keeping with its vanishing header.
    default: return std::nullopt;
    }
}

std::optional<double> InviteFriendsJoinGroupViewController::heightForFooter(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

// Row 0 of the friends section opens the picker, row 1 shares to a chat and the share section goes
// to the timeline. A tap on the card just loses its highlight.
void InviteFriendsJoinGroupViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path == ui::IndexPath{kInviteFriendsSection, 0}) {
        // Outside a navigation stack there is nothing to push onto. The picker gets the same
        // shared record, not a copy.
        if (auto* navigation = navigationController())
            navigation->pushViewController(std::make_shared<InviteKvrFriendJoinGroupViewController>(groupDetail_), true);
    } else if (path == ui::IndexPath{kInviteFriendsSection, 1}) {
        shareGroup(kShareToWeChatSession);
    } else if (path.section == kInviteShareSection) {
        shareGroup(kShareToWeChatTimeline);
    }
}

} // namespace kvr
