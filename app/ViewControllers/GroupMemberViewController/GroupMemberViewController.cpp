/*
 * Lets the user pick one member of a group to mention. viewDidLoad puts up the title bar and
 * requests the group; a good answer stores the record and only then adds the table, whose
 * callbacks read that record. Tapping a row posts the chosen member as a notification and closes
 * the screen, so the chat side needs no direct link to this controller. A refused request leaves
 * the screen open with a message, while a failed one closes it.
 */
#include "ViewControllers/GroupMemberViewController/GroupMemberViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"
#include "ViewControllers/GroupMemberViewController/GroupMemberCell.h"

#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "ui/ConstraintMaker.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kStatusBarHeight = 20;
constexpr double kBarContentHeight = 44;
constexpr double kCancelHeight = 40;
constexpr double kCancelPadding = 20;

double screenWidth() { return ui::Screen::main().bounds().width(); }

} // namespace

// The parts ------------------------------------------------------------------------------------------

const std::shared_ptr<ui::View>& GroupMemberViewController::topView()
{
    // Built on first use and kept, so repeated calls return the same view and callers need not
    // care which comes first.
    if (!topView_) {
        topView_ = std::make_shared<ui::View>(ui::Rect{0, 0, screenWidth(), kTopBarHeight});
        topView_->setBackgroundColor(themeColor());
    }
    return topView_;
}

const ui::LabelPtr& GroupMemberViewController::titleLab()
{
    if (!titleLab_) {
        titleLab_ = std::make_shared<ui::Label>(ui::Rect{0, kStatusBarHeight, screenWidth(), kBarContentHeight});
        titleLab_->setText(kTitle);
        titleLab_->setTextColor(ui::Color::whiteColor());
        titleLab_->setFont(ui::Font::boldSystemFont(17));
        titleLab_->setTextAlignment(ui::TextAlignment::Center);
    }
    return titleLab_;
}

const std::shared_ptr<ui::TableView>& GroupMemberViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
        // shared_from_this requires that a shared_ptr already owns the controller, so tableView()
        // must not be called from a constructor.
        const auto self = std::static_pointer_cast<GroupMemberViewController>(shared_from_this());
        tableView_->setDataSource(self);
        tableView_->setDelegate(self);
        tableView_->setBackgroundColor(ui::Color::white(0.973));
        tableView_->separatorColor = ui::Color::white(0.898);
        // cellForRow dequeues by this identifier and casts the result without a type check, so the
        // class registered here must stay GroupMemberCell.
        tableView_->registerCellClass<GroupMemberCell>(GroupMemberCell::kReuseIdentifier);
    }
    return tableView_;
}

// Unlike the other parts the button is not kept: each call makes a new one, and viewDidLoad calls
// it once.
ui::ButtonPtr GroupMemberViewController::backBtn()
{
    const std::string title = localizedString("取消");
    // The width follows the translated title and is cut to whole points: a title 34.6 points wide
    // gives 54.6, so 54.
    const double width = std::trunc(KvrNestUtility::widthForString(title, KvrNestUtility::getFontForDeviceSize()) + kCancelPadding);
    auto button = std::make_shared<ui::Button>(ui::Rect{0, kStatusBarHeight, width, kCancelHeight});
    // Both states get the same title and colour, so pressing does not change the text.
    for (const auto state : {ui::ControlState::Normal, ui::ControlState::Highlighted}) {
        button->setTitle(title, state);
        button->setTitleColor(ui::Color::whiteColor(), state);
    }
    button->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &GroupMemberViewController::closeMe));
    button->showsTouchWhenHighlighted = false;
    return button;
}

// Load -----------------------------------------------------------------------------------------------

void GroupMemberViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.922));
    view()->addSubview(topView());
    topView()->addSubview(titleLab());
    topView()->addSubview(backBtn());
    // Loading starts last, so the bar and its cancel button are already in place when the spinner
    // appears.
    loadMembers();
}

void GroupMemberViewController::loadMembers()
{
    // The spinner has no time limit here; both reply handlers have to hide it.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    std::make_shared<GetGroupDetailRequest>(MySelfSingleton::sharedInstance().token(), currentGroupId_)
        ->start(ui::weakCall(this, &GroupMemberViewController::membersArrived),
                ui::weakCall(this, &GroupMemberViewController::membersFailed));
}

// Replies --------------------------------------------------------------------------------------------

void GroupMemberViewController::membersArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // Hidden before the message is shown, because hiding all HUDs afterwards would remove the
        // message as well.
        ui::ProgressHUD::hideAllForView(*view(), true);
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kRefusalSeconds);
        return;
    }
    // The record has to be stored before showTable, since the table asks for its rows from it.
    currentGroupDetail_ = KvrModelMapper::modelFromJson<GroupDetail>(reply.result);
    showTable();
    ui::ProgressHUD::hideAllForView(*view(), true);
}

void GroupMemberViewController::membersFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGE("the group's members did not load: HTTP status {}", request->responseStatusCode());
    // closeMe is handed to the HUD instead of being called here, because dismissing at once would
    // take the message away with the view.
    KvrNestUtility::showTextHudInView(view().get(), true, kLoadFailedText, kLoadFailedSeconds,
                                      ui::weakAction(this, &GroupMemberViewController::closeMe));
}

void GroupMemberViewController::showTable()
{
    // The table must be in the view before its constraints are made, as they refer to the
    // superview. It was created with an empty frame, so its size comes from them: the whole view
    // below the top bar.
    view()->addSubview(tableView());
    tableView()->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.top().equalToSuperview().offset(kTopBarHeight);
    });
}

// The list -------------------------------------------------------------------------------------------

std::shared_ptr<UserInGroup> GroupMemberViewController::memberAt(long row) const
{
    // Negative rows are ruled out before the cast to an unsigned type. Null can mean no record, a
    // row out of range or an empty entry in the list, so callers check the result.
    if (!currentGroupDetail_ || row < 0 || static_cast<size_t>(row) >= currentGroupDetail_->members.size())
        return nullptr;
    return currentGroupDetail_->members[static_cast<size_t>(row)];
}

long GroupMemberViewController::numberOfRows(ui::TableView&, long)
{
    // Before a record is stored the list simply has no rows.
    return currentGroupDetail_ ? static_cast<long>(currentGroupDetail_->members.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> GroupMemberViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<GroupMemberCell>(table.dequeueReusableCell(GroupMemberCell::kReuseIdentifier, path));
    if (const auto member = memberAt(path.row))
        cell->fillData(*member);
    return cell;
}

void GroupMemberViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // A row without a member is only deselected: nothing is posted and the screen stays open.
    const auto member = memberAt(path.row);
    if (!member)
        return;
    // The member itself travels as the notification's object, and it is posted before the screen
    // starts to close.
    ns::NotificationCenter::defaultCenter().post(ZazSessionViewController::kChooseAtMemberNotification, member);
    closeMe();
}

// Closing --------------------------------------------------------------------------------------------

void GroupMemberViewController::closeMe() { dismissViewController(true); }

} // namespace kvr
