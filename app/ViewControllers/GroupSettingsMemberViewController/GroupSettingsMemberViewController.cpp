/*
 * Shows two switch rows above a quit button and turns their events into work for others. Loading
 * the view builds the table, the switches with their cells, and then the notify helper, whose
 * fetch fills in the first row when it answers. The helper reaches back through two callbacks, one
 * reloading the table and one moving the notify switch, so the notify state is read from it and
 * not stored here. The nickname switch reads and writes its own setting directly, under the
 * group's id. Quitting runs from the button through a confirming alert to a request, and a success
 * pops the whole stack to its root.
 */
#include "ViewControllers/GroupSettingsMemberViewController/GroupSettingsMemberViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/CloudMessage/KvrMessage/Util/ChatNickNameManager.h"
#include "ViewControllers/GroupSettingsParts/GroupSettingsButton.h"

#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <limits>

namespace kvr {
namespace {

constexpr double kMemberSettingsRowHeight = 50;
constexpr double kMemberSettingsHeaderHeight = 20;
constexpr double kMemberSettingsQuitMargin = 8;
constexpr double kMemberSettingsQuitHeight = 40;
constexpr double kMemberSettingsHudSeconds = 0.5;
// Index the alert reports for Confirm, the button after Cancel; leaveGroup runs for this index
// alone.
constexpr long kMemberSettingsConfirmIndex = 1;

} // namespace

// ---- Building ----

void GroupSettingsMemberViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    automaticallyAdjustsScrollViewInsets = false;
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle(localizedString("Group Settings"));
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    // shared_from_this needs the controller to be owned by a shared_ptr already, so it can't be
    // built on the stack and shown.
    const auto self = std::static_pointer_cast<GroupSettingsMemberViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);

    // The order matters from here: each cell takes its switch as accessory, and the notify helper
    // captures the table and the notify switch. cellForRow dereferences the cells and the helper
    // unchecked, so all must exist before the table asks for a row.
    groupMessageIsNotificationSwitch_ = settingSwitch();
    groupMessageIsNotificationSwitch_->addAction(ui::ControlEvent::ValueChanged,
                                                 ui::weakAction(this, &GroupSettingsMemberViewController::groupMessageIsNotificationSwitchAction));
    groupIsShowMemberNickNameSwitch_ = settingSwitch();
    groupIsShowMemberNickNameSwitch_->addAction(ui::ControlEvent::ValueChanged,
                                                ui::weakAction(this, &GroupSettingsMemberViewController::groupIsShowMemberNickNameAction));
    groupMessageIsNotificationCell_ = settingCell(groupMessageIsNotificationSwitch_);
    groupIsShowMemberNickNameCell_ = settingCell(groupIsShowMemberNickNameSwitch_);

    quitGroupButton_ = groupsettings::redButton(localizedString("Quit Group"));
    quitGroupButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &GroupSettingsMemberViewController::quitGroupButtonAction));
    view()->addSubview(quitGroupButton_);

    // The controller owns the helper, and the helper keeps these callbacks. Weak pointers avoid
    // holding the table and the switch alive from there, and a late reply finds nothing to update
    // once they are gone.
    notify_ = std::make_shared<GroupTeamNotify>(
        groupDetail_->hx_groupid.value_or(""),
        GroupTeamNotify::Screen{view(), true, [table = std::weak_ptr<ui::TableView>(tableView_)] {
                                    if (const auto shown = table.lock())
                                        shown->reloadData();
                                },
                                [control = std::weak_ptr<KvrSwitch>(groupMessageIsNotificationSwitch_)](bool on) {
                                    if (const auto shown = control.lock())
                                        shown->setOn(on);
                                }});
    // Runs last because its answer reloads the table. Until then the row shows the state for an
    // unknown team, which is off.
    notify_->fetchHXGroupInfo();
}

std::shared_ptr<KvrSwitch> GroupSettingsMemberViewController::settingSwitch()
{
    return KvrSwitch::initWithFrame({0, 0, 34, 16}, ui::Color::rgb(0, 185, 239), zv::toColor("9b9b9b"), ui::Font::systemFont(15), 16);
}

std::shared_ptr<ui::TableViewCell> GroupSettingsMemberViewController::settingCell(const std::shared_ptr<KvrSwitch>& accessory)
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setAccessoryView(accessory);
    return cell;
}

// Places the quit button from the bottom up and gives the table what remains below the top guide.
// With a view 568 high and a guide of 64, the button starts at 568 - 8 - 40 = 520 and the table is
// 520 - 64 = 456 high. A view too short for both gets a table of height 0, not a negative one.
void GroupSettingsMemberViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double quitTop = bounds.height() - kMemberSettingsQuitMargin - kMemberSettingsQuitHeight;
    quitGroupButton_->setFrame({kMemberSettingsQuitMargin, quitTop, bounds.width() - 2 * kMemberSettingsQuitMargin, kMemberSettingsQuitHeight});
    const double top = topLayoutGuideLength();
    tableView_->setFrame({0, top, bounds.width(), std::max(0.0, quitTop - top)});
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> GroupSettingsMemberViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.row == 0) {
        groupMessageIsNotificationCell_->textLabel()->setText(notify_->notifyCaption());
        groupMessageIsNotificationSwitch_->setOn(notify_->notifies());
        return groupMessageIsNotificationCell_;
    }
    groupIsShowMemberNickNameCell_->textLabel()->setText(localizedString("Group Is Show Member Nickname"));
    // This setting is kept under the group's own id, while the notify helper works with
    // hx_groupid; the two must not be swapped.
    groupIsShowMemberNickNameSwitch_->setOn(ChatNickNameManager::getIsShowNickName(groupDetail_->id.value_or("")));
    return groupIsShowMemberNickNameCell_;
}

std::optional<double> GroupSettingsMemberViewController::heightForRow(ui::TableView&, ui::IndexPath) { return kMemberSettingsRowHeight; }

std::optional<double> GroupSettingsMemberViewController::heightForHeader(ui::TableView&, long) { return kMemberSettingsHeaderHeight; }

// min() of a double is its smallest positive normal value, about 2.2e-308, not the most negative
// one. The footer takes practically no room, yet its height stays above zero.
std::optional<double> GroupSettingsMemberViewController::heightForFooter(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

// ---- Switches ----

void GroupSettingsMemberViewController::groupMessageIsNotificationSwitchAction()
{
    // The switch has already moved when this runs. The helper decides whether to send a request
    // and may move the switch back.
    notify_->switchChanged(groupMessageIsNotificationSwitch_->isOn());
}

void GroupSettingsMemberViewController::groupIsShowMemberNickNameAction()
{
    // Takes effect at once with no server request, so there is no spinner and nothing to undo.
    ChatNickNameManager::updateItemByGroupId(groupDetail_->id.value_or(""), groupIsShowMemberNickNameSwitch_->isOn());
}

// ---- Leaving ----

void GroupSettingsMemberViewController::quitGroupButtonAction()
{
    auto alert = std::make_shared<ui::AlertView>("", localizedString("Confirm to quite group?"), std::weak_ptr<ui::AlertViewDelegate>(),
                                                 localizedString("Cancel"), std::vector<std::string>{localizedString("Confirm")});
    // The alert has no delegate; its answer arrives through this block, and any index other than
    // Confirm changes nothing.
    alert->showWithBlock([confirm = ui::weakAction(this, &GroupSettingsMemberViewController::leaveGroup)](long buttonIndex) {
        if (buttonIndex == kMemberSettingsConfirmIndex)
            confirm();
    });
}

// Sends the quit request behind a spinner. Both handlers hold the controller strongly, so it lives
// until the request is answered and view() stays usable in them even if the screen was closed
// meanwhile.
void GroupSettingsMemberViewController::leaveGroup()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const auto self = std::static_pointer_cast<GroupSettingsMemberViewController>(shared_from_this());
    std::make_shared<QuitGroupRequest>(MySelfSingleton::sharedInstance().token(), groupDetail_->id)
        ->start([self](const std::shared_ptr<net::Request>& request) { self->leaveAnswered(request); },
                [self](const std::shared_ptr<net::Request>& request) {
                    // Without an answer the group is not treated as left: the spinner goes, the
                    // screen stays and the button can be pressed again.
                    KVR_LOGW("leaving the group got no answer (HTTP {})", request->responseStatusCode());
                    ui::ProgressHUD::hideAllForView(*self->view(), true);
                });
}

void GroupSettingsMemberViewController::leaveAnswered(const std::shared_ptr<net::Request>& request)
{
    // Must come before the refusal text, since hiding every HUD of the view afterwards would take
    // that text away too.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kMemberSettingsHudSeconds);
        return;
    }
    // The controller may no longer be in a navigation stack when the answer comes, and then there
    // is nothing to pop.
    if (auto* navigation = navigationController())
        navigation->popToRootViewController(false);
}

} // namespace kvr
