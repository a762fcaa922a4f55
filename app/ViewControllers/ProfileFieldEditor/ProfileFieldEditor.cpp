/*
 * Carries the common part of editing one profile field: the bar buttons, the question about
 * unsaved changes, the request and the storing of the result. Subclasses supply the value, an
 * optional check and the test for unsaved changes. Saving runs from the check through the request
 * to `answered`, which writes the value to the session and the cached record only after the server
 * has accepted it, then tells the listener and closes. A refused or failed request leaves the
 * editor open with its entry.
 */
#include "ViewControllers/ProfileFieldEditor/ProfileFieldEditor.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <array>
#include <utility>

namespace kvr {
namespace {

using SessionSetter = void (MySelfSingleton::*)(std::optional<std::string>);
using RecordField = std::optional<std::string> Myself::*;

// Ties a field's key to the session setter and the record member that hold the same value, so both
// are updated through one lookup.
struct ProfileField {
    const char* keyName;
    SessionSetter session;
    RecordField record;
};

// The key is also the one sent to the server. An editor for a new field needs a row here;
// otherwise the server takes the value but nothing is stored locally.
constexpr std::array kProfileFields{
    ProfileField{"nickname", &MySelfSingleton::setNickname, &Myself::nickname},
    ProfileField{"sign", &MySelfSingleton::setSign, &Myself::sign},
    ProfileField{"school", &MySelfSingleton::setSchool, &Myself::school},
    ProfileField{"position", &MySelfSingleton::setPosition, &Myself::position},
    ProfileField{"birthday", &MySelfSingleton::setBirthday, &Myself::birthday},
    ProfileField{"hobbies", &MySelfSingleton::setHobbies, &Myself::hobbies},
};

// The cancel button has index 0, so the first of the other buttons has index 1.
constexpr long kProfileSaveButton = 1;

} // namespace

// Updates two local copies, the session first and the cached record second. The session is
// archived before the record is looked up, so its change lasts even when there is no record.
void storeProfileField(const std::string& keyName, const std::string& value)
{
    const auto* field = std::find_if(kProfileFields.begin(), kProfileFields.end(),
                                     [&](const ProfileField& candidate) { return keyName == candidate.keyName; });
    // An unknown key changes neither copy.
    if (field == kProfileFields.end()) {
        KVR_LOGE("no profile field {}", keyName);
        return;
    }
    auto& session = MySelfSingleton::sharedInstance();
    (session.*(field->session))(value);
    session.archive();
    auto& cache = KvrNestCacheManager::defaultManager();
    // The whole record is read, one member is changed and the record is archived again, which
    // keeps its other fields.
    auto record = cache.storedMyself();
    if (!record) {
        KVR_LOGW("no own-profile record to set {} on", keyName);
        return;
    }
    (*record).*(field->record) = value;
    cache.archiveMyself(*record);
}

ProfileFieldEditor::ProfileFieldEditor(std::string keyName, std::string spinnerLabel, std::string titleKey, SaveStyle saveStyle)
    : keyName_(std::move(keyName)), spinnerLabel_(std::move(spinnerLabel)), titleKey_(std::move(titleKey)), saveStyle_(saveStyle)
{
}

void ProfileFieldEditor::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString(titleKey_));
    view()->setBackgroundColor(ui::Color::white(0.973));
    navigationItem().setLeftBarButtonItem(KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &ProfileFieldEditor::backBarButtonItemAction)));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
        localizedString("Save"), ui::weakAction(this, &ProfileFieldEditor::saveLoad),
        saveStyle_ == SaveStyle::Bold ? ui::BarButtonItem::Style::Done : ui::BarButtonItem::Style::Plain));
}

void ProfileFieldEditor::backBarButtonItemAction()
{
    // Without a change the editor closes at once; otherwise the alert's answer decides in
    // clickedButtonAtIndex.
    if (!hasUnsavedChange()) {
        close();
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "是否保存设置", std::static_pointer_cast<ProfileFieldEditor>(shared_from_this()), "取消",
                                                 std::vector<std::string>{"保存"});
    alert->show();
}

void ProfileFieldEditor::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    // Choosing to save takes the same path as the Save button, including the check. Any other
    // button closes the editor and drops the entry.
    if (buttonIndex == kProfileSaveButton)
        saveLoad();
    else
        close();
}

void ProfileFieldEditor::saveLoad()
{
    view()->endEditing(true);
    if (!passesCheck())
        return;
    // No value means there is nothing to send, and the editor stays open. An empty string is a
    // value and is sent.
    const auto value = valueToSend();
    if (!value)
        return;
    auto request = std::make_shared<UpdateUserInfoRequest>(MySelfSingleton::sharedInstance().token(), keyName_, *value);
    KvrNestUtility::showHudWithTextInView(view().get(), true, spinnerLabel_);
    // The request holds the editor until it has answered.
    auto self = std::static_pointer_cast<ProfileFieldEditor>(shared_from_this());
    // The sent value travels with the callback, so what gets stored is what the server accepted,
    // even if the entry has changed since.
    request->start([self, value = *value](const std::shared_ptr<net::Request>& done) { self->answered(done, value); },
                   [self](const std::shared_ptr<net::Request>& done) { self->failed(done); });
}

void ProfileFieldEditor::answered(const std::shared_ptr<net::Request>& request, const std::string& value)
{
    // Hiding comes first, as it would otherwise remove the message shown below too.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    // Stored before the callback runs, so a listener that reads the session there finds the new
    // value.
    storeProfileField(keyName_, value);
    if (updateSuccessDone)
        updateSuccessDone();
    // Closing is left to the message's callback, which lets the user see the confirmation first.
    KvrNestUtility::showTextHudInView(view().get(), true, "修改成功", 0.5, ui::weakAction(this, &ProfileFieldEditor::close));
}

void ProfileFieldEditor::failed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("UpdateUserInfo of {} failed with HTTP status {}", keyName_, request->responseStatusCode());
}

void ProfileFieldEditor::close()
{
    // Outside a navigation stack there is nothing to pop, and the call has no effect.
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
