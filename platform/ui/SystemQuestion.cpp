/*
 * Puts permission questions as alerts, with wording from one table that also maps services to
 * their setting words. Beside it lie two pieces of process-wide state: atomic marks of services
 * asked ahead, and a keeper guarded by a mutex. Asking neither reads the marks nor tells the
 * keeper; callers do both themselves.
 */
#include "ui/SystemQuestion.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string_view>

namespace ui {
namespace {

// The cancel button is not this index, so refusing reports false.
constexpr long kAllowIndex = 1;

struct Question {
    PrivacyService service;
    std::string_view word;
    const char* title;
    const char* message;
    const char* allow;
};

// Rows must follow the order of PrivacyService, because questionOf uses the enum value as the
// index. A new service needs its row at the matching place, and the array size raised.
constexpr std::array<Question, 5> kQuestions{{
    {PrivacyService::Microphone, "microphone", "“Kestrova”想访问您的麦克风", "", "好"},
    {PrivacyService::Camera, "camera", "“Kestrova”想访问您的相机", "", "好"},
    {PrivacyService::Photos, "photos", "“Kestrova”想访问您的照片", "", "好"},
    {PrivacyService::Location, "location", "允许“Kestrova”在您使用该应用时访问您的位置吗？", "", "允许"},
    {PrivacyService::Notifications, "notifications", "“Kestrova”想给您发送通知",
     "“通知”可能包括提醒、声音和图标标记。这些可在“设置”中配置。", "允许"},
}};

const Question& questionOf(PrivacyService service)
{
    return kQuestions[static_cast<size_t>(service)];
}

// One mark per table row, all false at first; being atomic, they can be set and read from
// different threads without a lock.
std::array<std::atomic<bool>, kQuestions.size()>& askedMarks()
{
    static std::array<std::atomic<bool>, kQuestions.size()> marks{};
    return marks;
}

struct Keeping {
    std::mutex mutex;
    SystemAnswerKeeper keeper;
};

Keeping& keeping()
{
    static Keeping state;
    return state;
}

AlertViewPtr ask(std::string title, std::string message, std::string allow, std::function<void(bool allowed)> answer)
{
    auto question = std::make_shared<AlertView>(std::move(title), std::move(message), std::weak_ptr<AlertViewDelegate>(), "不允许",
                                                std::vector<std::string>{std::move(allow)});
    question->showWithBlock([answer = std::move(answer)](long index) { answer(index == kAllowIndex); });
    return question;
}

} // namespace

AlertViewPtr askSystemQuestion(PrivacyService service, std::function<void(bool allowed)> answer)
{
    const auto& question = questionOf(service);
    return ask(question.title, question.message, question.allow, std::move(answer));
}

void withdrawSystemQuestion(const AlertViewPtr& question)
{
    // A null question, or one no longer showing, is left alone.
    if (question && question->isVisible())
        question->dismissWithClickedButtonIndex(question->cancelButtonIndex(), false);
}

void setAskedAhead(PrivacyService service, bool asked) { askedMarks()[static_cast<size_t>(service)] = asked; }

bool askedAhead(PrivacyService service) { return askedMarks()[static_cast<size_t>(service)]; }

void setSystemAnswerKeeper(SystemAnswerKeeper keeper)
{
    // Waits for a keeper call in progress, so the old keeper is no longer running once this
    // returns.
    std::lock_guard guard(keeping().mutex);
    keeping().keeper = std::move(keeper);
}

void keepSystemAnswer(PrivacyService service, std::optional<bool> allowed)
{
    // The lock is held during the call, which keeps calls one at a time. The keeper must therefore
    // not call keepSystemAnswer or setSystemAnswerKeeper itself: the mutex is not recursive, and
    // it would deadlock.
    std::lock_guard guard(keeping().mutex);
    if (keeping().keeper)
        keeping().keeper(service, allowed);
}

std::optional<PrivacyService> privacyServiceNamed(std::string_view word)
{
    for (const auto& question : kQuestions) {
        // The match is exact, including case: "camera" is found, "Camera" is not.
        if (question.word == word)
            return question.service;
    }
    return std::nullopt;
}

std::string_view privacyServiceWord(PrivacyService service) { return questionOf(service).word; }

} // namespace ui
