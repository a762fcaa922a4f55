/*
 * Builds the alert and later runs the action stored on it. The two functions meet only in the
 * alert's associated object: showing puts a SettingsAction there under the key, and the delegate's
 * call takes it out again by that same type.
 */
#include "Views/LocationSettingsAlert/LocationSettingsAlert.h"

#include "Resources/LocalizedString.h"

#include "ui/Application.h"

#include <functional>
#include <vector>

namespace kvr::locationsettings {

using SettingsAction = std::function<void(long)>;

std::shared_ptr<ui::AlertView> showLocationSettingsAlert(const std::string& message, std::weak_ptr<ui::AlertViewDelegate> delegate,
                                                         long tag)
{
    const bool opensSettings = ui::Application::shared().canOpenURL(ui::Application::OpenSettingsURLString);
    std::vector<std::string> others;
    if (opensSettings)
        others.push_back(localizedString("Settings"));
    auto alert = std::make_shared<ui::AlertView>("", message, std::move(delegate), localizedString("Cancel"), others);
    alert->setTag(tag);
    if (opensSettings) {
        alert->setAssociatedObject(kGoToSettingsAlertViewKey, SettingsAction([](long index) {
                                       // "Cancel" is button 0 and does nothing here; "Settings" is
                                       // button 1.
                                       if (index == 1)
                                           ui::Application::shared().openURL(ui::Application::OpenSettingsURLString);
                                   }));
    }
    alert->show();
    return alert;
}

void runGoToSettingsAction(const ui::AlertView& alert, long buttonIndex)
{
    const auto* action = alert.associatedObject(kGoToSettingsAlertViewKey);
    // The pointer form of any_cast gives null for another stored type, so a missing or foreign
    // object runs nothing.
    if (const auto* run = action ? std::any_cast<SettingsAction>(action) : nullptr)
        (*run)(buttonIndex);
}

} // namespace kvr::locationsettings
