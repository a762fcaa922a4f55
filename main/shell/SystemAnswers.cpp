/*
 * Carries yes-or-no answers between a JSON file and the device services. At start the stored
 * answers are read into a map and given to the services one by one; after that a keeper callback
 * passes each later answer to the map, which is written back when it changes. The map and the
 * writing share one mutex.
 */
#include "shell/SystemAnswers.h"

#include "foundation/Log.h"
#include "media/AudioSession.h"
#include "media/PhotoLibrary.h"
#include "services/map/LocationManager.h"
#include "services/push/PushClient.h"
#include "ui/ImagePickerController.h"

#include <string>

namespace kvr::shell {
namespace {

SystemAnswerFile::Answers answersIn(const nlohmann::json& object)
{
    SystemAnswerFile::Answers answers;
    for (const auto& [word, answer] : object.items()) {
        const auto service = ui::privacyServiceNamed(word);
        // A bad entry is skipped alone, so the others still count. It also leaves the file at the
        // next save, which writes only what the map holds.
        if (!service || !answer.is_boolean()) {
            KVR_LOGW("system answers: \"{}\" holds no answer about a service; taken as not asked", word);
            continue;
        }
        answers[*service] = answer.get<bool>();
    }
    return answers;
}

} // namespace

// answers_ is read through file_, so file_ has to stay declared before it.
SystemAnswerFile::SystemAnswerFile(std::filesystem::path path)
    : file_(std::move(path), "system answers"), answers_(answersIn(file_.load()))
{
}

SystemAnswerFile::Answers SystemAnswerFile::answers() const
{
    std::lock_guard guard(mutex_);
    return answers_;
}

void SystemAnswerFile::keep(ui::PrivacyService service, std::optional<bool> allowed)
{
    // Held through the save as well, so two threads cannot write their versions in the wrong
    // order.
    std::lock_guard guard(mutex_);
    const auto held = answers_.find(service);
    // Nothing held and none given, or the same answer again, ends here without a write. An empty
    // optional never equals a held bool, so forgetting a held answer goes on to the erase, where
    // held is a valid iterator.
    if (held == answers_.end() ? !allowed : allowed == held->second)
        return;
    if (allowed)
        answers_[service] = *allowed;
    else
        answers_.erase(held);
    auto object = nlohmann::json::object();
    for (const auto& [kept, answer] : answers_)
        object[std::string(ui::privacyServiceWord(kept))] = answer;
    file_.save(object);
}

void giveSystemAnswer(ui::PrivacyService service, bool allowed)
{
    switch (service) {
    case ui::PrivacyService::Microphone:
        media::AudioSession::sharedInstance().answerRecordPermission(allowed);
        break;
    case ui::PrivacyService::Camera: {
        using Status = ui::ImagePickerController::CameraAuthorizationStatus;
        ui::ImagePickerController::setCameraAuthorizationStatus(allowed ? Status::Authorized : Status::Denied);
        break;
    }
    case ui::PrivacyService::Photos:
        media::PhotoLibrary::setAuthorizationStatus(allowed ? media::AuthorizationStatus::Authorized : media::AuthorizationStatus::Denied);
        break;
    case ui::PrivacyService::Location: {
        using Status = svc::map::AuthorizationStatus;
        svc::map::PositionSource::setAuthorizationStatus(allowed ? Status::AuthorizedWhenInUse : Status::Denied);
        break;
    }
    case ui::PrivacyService::Notifications:
        svc::push::PushClient::shared().answerNotificationQuestion(allowed);
        break;
    }
}

RememberedSystemAnswers::RememberedSystemAnswers(std::filesystem::path path) : file_(std::move(path))
{
    for (const auto& [service, allowed] : file_.answers())
        giveSystemAnswer(service, allowed);
    // Installed after the loop, so giving out the stored answers does not send them back here.
    ui::setSystemAnswerKeeper([this](ui::PrivacyService service, std::optional<bool> allowed) { file_.keep(service, allowed); });
}

// The keeper captured this object, so it must be cleared before file_ is destroyed.
RememberedSystemAnswers::~RememberedSystemAnswers() { ui::setSystemAnswerKeeper({}); }

} // namespace kvr::shell
