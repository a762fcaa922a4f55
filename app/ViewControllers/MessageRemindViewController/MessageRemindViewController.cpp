/*
 * Shows device switches and a choice of quiet hours in one table, and passes the quiet hours on to
 * the chat client. Loading copies the client's push setting into held fields; the controls then
 * change those fields or the stored defaults, and saveLoad compares the fields with setting_ to
 * decide whether to send. The rows are drawn from the same state, so a handler that reloads the
 * table stores its new values first.
 */
#include "ViewControllers/MessageRemindViewController/MessageRemindViewController.h"

#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"

#include "foundation/UserDefaults.h"
#include "services/im/ChatClient.h"
#include "ui/AlertView.h"
#include "ui/ConstraintMaker.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

constexpr double kRemindRowHeight = 50;
constexpr double kRemindCheckSide = 15;
constexpr int kRemindDisplayWithText = 1;
constexpr int kRemindDisplayBare = 2;

// One do-not-disturb row: its text key and the three values that choose takes. An end below the
// start, as in 22 to 7, runs past midnight.
struct RemindChoiceRow {
    const char* textKey;
    bool status;
    int start;
    int end;
};

// The order must follow NoDisturbChoice, because row numbers are cast straight to that enum: index
// 1 is Night. Reordering only one of them would move the check mark and the all-day question to
// the wrong row.
constexpr std::array<RemindChoiceRow, 3> kRemindChoices{{
    {"setting.open", true, 0, 24},
    {"setting.nightOpen", true, 22, 7},
    {"setting.close", false, -1, -1},
}};

// Keys, titles, switches_ and the handlers in viewDidLoad are matched by index: 0 notices, 1
// sound, 2 vibration. A change of order has to be made in all of them.
constexpr std::array<const char*, 3> kRemindSwitchKeys{MainTabBarController::kMessagePushSwitch, MainTabBarController::kChatSoundSwitch,
                                                       MainTabBarController::kChatVibrationSwitch};
constexpr std::array<const char*, 3> kRemindSwitchTitles{"新消息通知", "声音", "振动"};

/// A switch key is on unless it is stored with the integer value 0.
bool remindSwitchIsOn(const char* key)
{
    const auto& defaults = ns::UserDefaults::standardUserDefaults();
    // Presence is tested first because a missing key also reads as integer 0, which would
    // otherwise show the switch as off.
    return !defaults.hasObjectForKey(key) || defaults.integerForKey(key) != 0;
}

} // namespace

MessageRemindViewController::MessageRemindViewController()
{
    hidesBottomBarWhenPushed = true;
    edgesForExtendedLayout = ui::RectEdge::None;
}

// Off wins whatever the hours are; otherwise both hours must match a row that is on. Held hours 22
// and 7 give index 1, Night, while 23 and 7 match no row and give nullopt.
std::optional<MessageRemindViewController::NoDisturbChoice> MessageRemindViewController::checkedChoice() const
{
    if (!noDisturbing_)
        return NoDisturbChoice::Off;
    for (std::size_t row = 0; row < kRemindChoices.size(); ++row) {
        const auto& choice = kRemindChoices[row];
        if (choice.status && choice.start == noDisturbingStart_ && choice.end == noDisturbingEnd_)
            return static_cast<NoDisturbChoice>(row);
    }
    return std::nullopt;
}

// ---- Load ----

void MessageRemindViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("title.apnsSetting"));
    setting_ = svc::im::ChatClient::sharedClient().currentPushSetting();
    type_ = setting_.type;
    noDisturbing_ = setting_.noDisturbing;
    // With quiet hours off, the held hours keep their initial -1 and -1, the pair of the Off row,
    // whatever hours the client's setting contains.
    if (noDisturbing_) {
        noDisturbingStart_ = setting_.noDisturbingStartH;
        noDisturbingEnd_ = setting_.noDisturbingEndH;
    }
    // Kept unchanged from here on, so that backBarButtonItemAction can tell whether quiet hours
    // were turned on or off since loading.
    openingStatus_ = noDisturbing_;

    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    // shared_from_this needs the screen to be owned by a shared_ptr already, so this wiring can't
    // move into the constructor. The cast is dynamic because it crosses from the controller base
    // to a sibling interface.
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    view()->addSubview(tableView_);
    tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });

    using Changed = void (MessageRemindViewController::*)(ui::Control&);
    constexpr std::array<Changed, 3> actions{&MessageRemindViewController::showNewMessageChanged,
                                             &MessageRemindViewController::soundDisplayChanged,
                                             &MessageRemindViewController::vibrateDisplayChanged};
    // The switches must exist before the reload at the end, since cellForRow hangs them in the
    // rows and sets their state.
    for (std::size_t i = 0; i < switches_.size(); ++i) {
        switches_[i] = std::make_shared<ui::Switch>();
        switches_[i]->onTintColor = ui::Color::rgb(0, 185, 239);
        switches_[i]->setAccessibilityLabel(std::string(kRemindSwitchTitles[i]) + "开关");
        switches_[i]->addAction(ui::ControlEvent::ValueChanged, ui::weakCall(this, actions[i]));
    }
    displayStyleSwitch_ = std::make_shared<ui::Switch>();
    displayStyleSwitch_->addAction(ui::ControlEvent::ValueChanged, ui::weakCall(this, &MessageRemindViewController::displayStyleChanged));
    tableView_->reloadData();
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> MessageRemindViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // Three rows per section give slots 0 to 5, so the last quiet-hours row is 1 * 3 + 2 = 5. More
    // rows or sections need a larger cells_ and another formula; at() throws when the index is out
    // of range.
    const auto index = static_cast<std::size_t>(path.section * 3 + path.row);
    auto& cell = cells_.at(index);
    // A cell is built once and kept, so the fixed parts are set here, and whatever can change is
    // refreshed below on each call.
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "MessageRemindCell");
        // The sound and vibration rows can shrink to height 0, and without clipping their text and
        // switch would still be drawn over the neighbouring rows.
        cell->setClipsToBounds(true);
        cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        if (path.section == 0) {
            cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
            cell->textLabel()->setText(kRemindSwitchTitles.at(static_cast<std::size_t>(path.row)));
            cell->setAccessoryView(switches_.at(static_cast<std::size_t>(path.row)));
        } else {
            cell->textLabel()->setText(localizedString(kRemindChoices.at(static_cast<std::size_t>(path.row)).textKey));
            auto check = std::make_shared<ui::ImageView>(ui::Image::named("iconfontgou"));
            check->setFrame({{0, 0}, {kRemindCheckSide, kRemindCheckSide}});
            check->setContentMode(ui::ContentMode::ScaleAspectFill);
            cell->setAccessoryView(check);
        }
    }
    if (path.section == 0) {
        switches_.at(static_cast<std::size_t>(path.row))->setOn(remindSwitchIsOn(kRemindSwitchKeys.at(static_cast<std::size_t>(path.row))));
    } else {
        const auto checked = checkedChoice();
        // With Night checked, only row 1 shows its image. An empty choice hides the mark on
        // whichever row is asked for, and the test for it must come first because the choice is
        // dereferenced next.
        cell->accessoryView()->setHidden(!checked || static_cast<long>(*checked) != path.row);
    }
    return cell;
}

// Folds rows 1 and 2 of the first section when the notices key is stored with a value other than
// 1. A missing key leaves them at 50 points, and row 0 stays visible so that notices can be turned
// on again.
std::optional<double> MessageRemindViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& defaults = ns::UserDefaults::standardUserDefaults();
    const bool noticesOff =
        defaults.hasObjectForKey(MainTabBarController::kMessagePushSwitch) && defaults.integerForKey(MainTabBarController::kMessagePushSwitch) != 1;
    if (path.section == 0 && path.row > 0 && noticesOff)
        return 0;
    return kRemindRowHeight;
}

// For a double, min() is the smallest positive normal value and not a negative one, so the footer
// has practically no height without being exactly zero.
std::optional<double> MessageRemindViewController::heightForFooter(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

std::shared_ptr<ui::View> MessageRemindViewController::viewForHeader(ui::TableView&, long section)
{
    auto header = std::make_shared<ui::View>(ui::Rect{{0, 0}, {ui::Screen::main().bounds().width(), 30}});
    header->setBackgroundColor(ui::Color::white(0.973));
    auto label = std::make_shared<ui::Label>(ui::Rect{{15, 5}, {ui::Screen::main().bounds().width(), 20}});
    label->setTextColor(ui::Color::white(0.29));
    label->setFont(ui::Font::systemFont(14));
    label->setText(section == 0 ? "新消息提醒" : localizedString("setting.notDisturb"));
    header->addSubview(label);
    return header;
}

// ---- Switches ----

void MessageRemindViewController::switchChanged(const char* key, const ui::Control& control)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // The state is stored as text and read back through integerForKey, which turns "1" and "0"
    // into numbers. The cast throws if the control is not a switch.
    defaults.setObject(dynamic_cast<const ui::Switch&>(control).isOn() ? "1" : "0", key);
    defaults.synchronize();
    // Marks that a device switch was touched, which is enough for backBarButtonItemAction to ask
    // before leaving. The switch value itself is not part of setting_, so saveLoad sends only if
    // the type or the hours differ.
    isUpload_ = true;
    saveLoad();
}

// The value has to be stored before the reload, because heightForRow reads it from the defaults to
// fold or unfold the two rows below.
void MessageRemindViewController::showNewMessageChanged(ui::Control& control)
{
    switchChanged(MainTabBarController::kMessagePushSwitch, control);
    tableView_->reloadData();
}

void MessageRemindViewController::soundDisplayChanged(ui::Control& control) { switchChanged(MainTabBarController::kChatSoundSwitch, control); }

void MessageRemindViewController::vibrateDisplayChanged(ui::Control& control)
{
    switchChanged(MainTabBarController::kChatVibrationSwitch, control);
}

void MessageRemindViewController::displayStyleChanged(ui::Control& control)
{
    // The new type is only held here; saveLoad copies it into setting_ and sends it if it differs.
    type_ = dynamic_cast<const ui::Switch&>(control).isOn() ? kRemindDisplayWithText : kRemindDisplayBare;
    saveLoad();
}

// ---- Do not disturb ----

void MessageRemindViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.section != 1)
        return;
    const auto choice = static_cast<NoDisturbChoice>(path.row);
    // Night and Off apply at once, while AllDay waits for the confirmation below and leaves the
    // held values alone until then.
    if (choice != NoDisturbChoice::AllDay) {
        const auto& row = kRemindChoices.at(static_cast<std::size_t>(path.row));
        choose(row.status, row.start, row.end);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>(localizedString("Tip"), localizedString("setting.sureNotDisturb"),
                                                 std::weak_ptr<ui::AlertViewDelegate>(), localizedString("Cancel"),
                                                 std::vector<std::string>{localizedString("Confirm")});
    // The block holds the screen weakly, so an open alert doesn't keep it alive, and an answer
    // after the screen is gone does nothing. Button 0 is Cancel and 1 is Confirm, so only 1
    // applies the hours.
    const auto allDay = [weak = std::weak_ptr<MessageRemindViewController>(
                             std::static_pointer_cast<MessageRemindViewController>(shared_from_this()))](long buttonIndex) {
        const auto screen = weak.lock();
        if (screen && buttonIndex == 1)
            screen->choose(kRemindChoices[0].status, kRemindChoices[0].start, kRemindChoices[0].end);
    };
    blockalert::showAlertViewWithBlock(*alert, allDay);
    // The held values are sent as they stand before the answer comes.
    saveLoad();
}

// Puts a whole row into the held fields before anything reads them: saveLoad compares them with
// setting_, and the reload moves the check mark through checkedChoice. Choosing Night holds true,
// 22 and 7.
void MessageRemindViewController::choose(bool status, int start, int end)
{
    noDisturbing_ = status;
    noDisturbingStart_ = start;
    noDisturbingEnd_ = end;
    saveLoad();
    tableView_->reloadData();
}

// setting_ stands for what was last loaded or sent, and is updated before the send. Going from
// hours -1 and -1 to Night finds 22 and 7 different, copies the status and both hours and sends; a
// second call with the same held values finds no difference and returns.
void MessageRemindViewController::saveLoad()
{
    bool changed = false;
    if (type_ != setting_.type) {
        setting_.type = type_;
        changed = true;
    }
    if (setting_.noDisturbingStartH == noDisturbingStart_ && setting_.noDisturbingEndH == noDisturbingEnd_) {
        // Equal hours alone don't end the call, since a changed type still has to be sent.
        if (!changed)
            return;
    } else {
        setting_.noDisturbing = noDisturbing_;
        setting_.noDisturbingStartH = noDisturbingStart_;
        setting_.noDisturbingEndH = noDisturbingEnd_;
    }
    svc::im::ChatClient::sharedClient().updatePushSetting(setting_, nullptr);
}

// Leaves without asking when no device switch was touched and quiet hours are on or off as they
// were at loading; otherwise the alert decides.
void MessageRemindViewController::backBarButtonItemAction()
{
    const auto leave = ui::weakAction(this, &MessageRemindViewController::leave);
    if (!isUpload_ && noDisturbing_ == openingStatus_) {
        leave();
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "是否保存设置", std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"保存"});
    const auto save = ui::weakAction(this, &MessageRemindViewController::saveLoad);
    blockalert::showAlertViewWithBlock(*alert, [leave, save](long buttonIndex) {
        if (buttonIndex == 0)
            leave();
        else
            save();
    });
}

void MessageRemindViewController::leave()
{
    // The navigation controller is null when the screen isn't on a navigation stack, and there is
    // then nothing to pop.
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
