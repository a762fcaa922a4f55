#pragma once
// The alert that asks the user to turn location on before a store screen: no title, the screen's
// message and "Cancel"; where the platform links to the app's own settings page a second button
// "Settings", whose action the alert keeps under "goToSettingsAlertViewKey" (button 1 opens that
// page). The alert's delegate hands every tapped button to runGoToSettingsAction.
#include "ui/AlertView.h"

#include <memory>
#include <string>

namespace kvr::locationsettings {

/// The key under which the alert keeps its settings action.
inline constexpr const char* kGoToSettingsAlertViewKey = "goToSettingsAlertViewKey";

std::shared_ptr<ui::AlertView> showLocationSettingsAlert(const std::string& message, std::weak_ptr<ui::AlertViewDelegate> delegate,
                                                         long tag);
/// Runs the alert's settings action, if it keeps one, with the tapped button's index.
void runGoToSettingsAction(const ui::AlertView& alert, long buttonIndex);

} // namespace kvr::locationsettings
