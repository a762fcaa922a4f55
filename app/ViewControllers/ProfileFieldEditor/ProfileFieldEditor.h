#pragma once
// What the six editors of the user's own profile share: each changes one field on a small screen
// and saves it alone with "UpdateUserInfo" ("keyname", "keyvalue"). The back button leaves at once
// when the value on screen is the stored one, else asks "是否保存设置" ("取消" leaves, "保存"
// saves). "Save" is always enabled: an unchanged value is sent too.
//
// Saving ends editing, runs the editor's own check, and sends the value as it stands under a
// spinner. On "8000" the field is set on the session (archived) and on the own-profile record
// (".myselfNewArchiver"; when there is none, nothing is written), `updateSuccessDone` runs, and
// "修改成功" shows for 0.5 s before the editor closes. Another code shows the server's "msg" for
// 0.5 s and keeps the editor open; a network failure only hides the spinner. The request keeps the
// editor alive, so a reply that comes after the user left is still stored.
#include "ui/AlertView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace net {
class Request;
}

namespace kvr {

/// Sets one profile field (a "keyname" of "UpdateUserInfo") on the session, which is archived, and
/// on the own-profile record when there is one.
void storeProfileField(const std::string& keyName, const std::string& value);

class ProfileFieldEditor : public ui::ViewController, public ui::AlertViewDelegate {
public:
    enum class SaveStyle { Plain, Bold };

    /// Run once after a successful save; set by the opener.
    std::function<void()> updateSuccessDone;
    void setUpdateSuccessDone(std::function<void()> block) { updateSuccessDone = std::move(block); }

    void viewDidLoad() override;

    /// The back button: leaves at once or asks whether to save.
    void backBarButtonItemAction();
    /// Ends editing, checks and sends the value.
    void saveLoad();
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

protected:
    ProfileFieldEditor(std::string keyName, std::string spinnerLabel, std::string titleKey, SaveStyle saveStyle);

    /// The value as it would be sent now; nothing when there is none to send.
    virtual std::optional<std::string> valueToSend() const = 0;
    /// Whether leaving would lose a change (asks then).
    virtual bool hasUnsavedChange() const = 0;
    /// The editor's own check before sending; shows its message and refuses.
    virtual bool passesCheck() { return true; }

    /// Pops the editor when it is still on a navigation stack.
    void close();

private:
    void answered(const std::shared_ptr<net::Request>& request, const std::string& value);
    void failed(const std::shared_ptr<net::Request>& request);

    std::string keyName_;
    std::string spinnerLabel_;
    std::string titleKey_;
    SaveStyle saveStyle_;
};

} // namespace kvr
