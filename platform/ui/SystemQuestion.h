#pragma once
// A question the system puts to the person for one of the platform's services ("may the app use
// the microphone?"): the alert a phone shows, in front of the app, with "不允许" and the service's
// allowing button. The person's choice goes to the one who asked; a question answered another way
// (a script answering ahead) is taken back by closing the alert without a press.
// A device set up before the run may have been asked already (the tests' harness and the walks
// start so): its services then keep the status they were given and put no question.
#include "ui/AlertView.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

/// The services whose use the phone asks the person about, once.
enum class PrivacyService { Microphone, Camera, Photos, Location, Notifications };

/// Shows the phone's question for `service` and reports whether the person allowed.
AlertViewPtr askSystemQuestion(PrivacyService service, std::function<void(bool allowed)> answer);

/// Takes back a question that is still showing.
void withdrawSystemQuestion(const AlertViewPtr& question);

/// Marks the device as already asked about `service` (or not): no question of it shows.
void setAskedAhead(PrivacyService service, bool asked);
bool askedAhead(PrivacyService service);
/// The service's word in a device setting ("camera", "photos", "location", "notifications",
/// "microphone"); nothing for another word.
std::optional<PrivacyService> privacyServiceNamed(std::string_view word);

} // namespace ui
