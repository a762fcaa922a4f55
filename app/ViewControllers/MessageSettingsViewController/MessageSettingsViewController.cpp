/*
 * Lets a god refuse messages from some users through a single switch, and saves the choice to the
 * service. The switch shows the opposite of isChat_, which holds the pending choice, while is_chat
 * in the shared god model holds the accepted one. Save sends the pending value, and the answer
 * either copies it into the model and leaves or resets the switch from the model. Going back after
 * a change first asks whether to save.
 */
#include "ViewControllers/MessageSettingsViewController/MessageSettingsViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {

// Only the exact text "1" counts as accepting everyone; any other value shows the switch as on.
bool MessageSettingsViewController::godAcceptsEveryone() { return MySelfSingleton::sharedInstance().god_model()->is_chat == "1"; }

void MessageSettingsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    // One owning pointer to the concrete class converts to both table interfaces. It needs the
    // screen to be held by a shared_ptr already, so this can't be done in the constructor.
    const auto self = std::static_pointer_cast<MessageSettingsViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    systemSwitch_ = std::make_shared<ui::Switch>(ui::Rect{0, 0, 60, 24});
    systemSwitch_->onTintColor = ui::Color::rgb(0, 185, 239);
    systemSwitch_->setAccessibilityLabel(std::string(kShieldTitle) + "开关");
    systemSwitch_->addAction(ui::ControlEvent::ValueChanged, ui::weakAction(this, &MessageSettingsViewController::switchValueChanged));
    shieldMessageTableViewCell_ = std::make_shared<ui::TableViewCell>();
    shieldMessageTableViewCell_->textLabel()->setText(kShieldTitle);
    shieldMessageTableViewCell_->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    shieldMessageTableViewCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
    shieldMessageTableViewCell_->separatorInset = {};
    shieldMessageTableViewCell_->setAccessoryView(systemSwitch_);
    view()->addSubview(tableView_);
    view()->setBackgroundColor(ui::Color::white(0.973));
    // viewWillLayoutSubviews already starts the table below the top bar, so an automatic inset
    // would add that space a second time.
    automaticallyAdjustsScrollViewInsets = false;
    setTitle(localizedString("MessageSetings"));
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Save"), ui::weakAction(this, &MessageSettingsViewController::saveSettingAction)));
    navigationItem().setLeftBarButtonItem(
        ui::BarButtonItem::withImage(ui::Image::named("navi_back"), ui::weakAction(this, &MessageSettingsViewController::backBarButtonItemAction)));
    // Comes after the switch has been created, because showIsChat sets it directly.
    showIsChat(godAcceptsEveryone());
}

// The table is created with an empty frame and gets its real one here, again on each layout pass.
// With a view 667 high and a top guide of 64, it starts at 64 and is 603 high.
void MessageSettingsViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    tableView_->setFrame({0, top, bounds.width(), bounds.height() - top});
}

// The text tells what the switch shields from: messages of users without identity verification or
// without a successful order. The label's 4 points of offset and 16 of height fill the footer's
// 20.
std::shared_ptr<ui::View> MessageSettingsViewController::viewForFooter(ui::TableView&, long)
{
    const double width = view()->bounds().width();
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, width, 20});
    auto text = std::make_shared<ui::Label>(ui::Rect{15, 4, width - 15, 16});
    text->setText("不接收未身份认证用户或无成功订单记录用户的消息");
    text->setTextColor(ui::Color::white(0.608));
    text->setFont(ui::Font::systemFont(12));
    footer->addSubview(text);
    return footer;
}

// Sets the pending value and the switch together so that they stay opposites: accepting everyone,
// true, turns the shield switch off.
void MessageSettingsViewController::showIsChat(bool isChat)
{
    isChat_ = isChat;
    systemSwitch_->setOn(!isChat_, true);
}

// The flag records that the switch was touched, not that the value differs, so switching on and
// off again still brings up the question on leaving.
void MessageSettingsViewController::switchValueChanged()
{
    shouldSaveWhenBack_ = true;
    isChat_ = !systemSwitch_->isOn();
}

// ---- Saving and leaving ----

void MessageSettingsViewController::saveSettingAction()
{
    auto request = std::make_shared<SetGodChatInfoRequest>(MySelfSingleton::sharedInstance().token(), isChat_ ? "1" : "0");
    // The progress view goes up before the request starts, and both answer handlers take it down.
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    request->start(ui::weakCall(this, &MessageSettingsViewController::saveAnswered), ui::weakCall(this, &MessageSettingsViewController::saveFailed));
}

// The model is written only after the service accepts, so on a refusal it still has the old value
// to restore from. With is_chat "1" and a refused "0", isChat_ goes back to true and the switch to
// off.
void MessageSettingsViewController::saveAnswered(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        showIsChat(godAcceptsEveryone());
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    MySelfSingleton::sharedInstance().god_model()->is_chat = isChat_ ? "1" : "0";
    // Leaving is handed to the success message as its callback instead of being called here, so
    // that the message can be seen first.
    KvrNestUtility::showTextHudInView(view().get(), true, "设置成功", 1, ui::weakAction(this, &MessageSettingsViewController::leave));
}

// Without an answer the model, the switch and the pending value stay as they are, so Save can be
// tapped again with the same choice.
void MessageSettingsViewController::saveFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the chat setting got no answer (HTTP {})", request->responseStatusCode());
}

void MessageSettingsViewController::leave()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void MessageSettingsViewController::backBarButtonItemAction()
{
    if (!shouldSaveWhenBack_) {
        leave();
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "是否保存设置", std::weak_ptr<ui::AlertViewDelegate>(), "取消", std::vector<std::string>{"保存"});
    // The weak pointer keeps the alert from prolonging the screen's life; if the screen is gone,
    // the answer is dropped.
    alert->showWithBlock([weakSelf = weak_from_this()](long buttonIndex) {
        auto self = std::static_pointer_cast<MessageSettingsViewController>(weakSelf.lock());
        if (!self)
            return;
        // Button 1 is Save, which doesn't leave by itself: the screen closes through saveAnswered
        // once the service accepts. Cancel leaves at once and drops the pending value, as the
        // model was never changed.
        if (buttonIndex == 1)
            self->saveSettingAction();
        else
            self->leave();
    });
}

} // namespace kvr
