#pragma once
// A question the system puts to the person for one of the platform's services ("may the app use
// the microphone?"): the alert a phone shows, in front of the app, with "不允许" and the service's
// allowing button. The person's choice goes to the one who asked; a question answered another way
// (a script answering ahead) is taken back by closing the alert without a press.
// A device set up before the run may have been asked already (the tests' harness and the walks
// start so): its services then keep the status they were given and put no question.
// The phone remembers the person's answers for the app between runs. Where it keeps them is the
// program's to say: it hands the device a keeper, which hears every answer a service comes to
// hold; without one the answers last for the run.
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
/// Hears that `service` now holds an answer: allowed, refused, or none (to be asked again).
/// Called on the thread that set the answer, one call at a time.
using SystemAnswerKeeper = std::function<void(PrivacyService service, std::optional<bool> allowed)>;
/// Installs the keeper (an empty one forgets it).
void setSystemAnswerKeeper(SystemAnswerKeeper keeper);
/// A service tells the keeper the answer it holds now.
void keepSystemAnswer(PrivacyService service, std::optional<bool> allowed);

/// The same for a status of the phone's usual kind: not determined (no answer held), restricted
/// (the device's rule, not the person's answer: nothing is kept), denied, or an allowing one.
template <typename Status>
void keepSystemStatus(PrivacyService service, Status status)
{
    if (status == Status::NotDetermined)
        keepSystemAnswer(service, std::nullopt);
    else if (status != Status::Restricted)
        keepSystemAnswer(service, status != Status::Denied);
}

/// The service's word in a device setting ("camera", "photos", "location", "notifications",
/// "microphone"); nothing for another word.
std::optional<PrivacyService> privacyServiceNamed(std::string_view word);
std::string_view privacyServiceWord(PrivacyService service);

} // namespace ui
