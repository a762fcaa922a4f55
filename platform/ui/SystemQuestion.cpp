#include "ui/SystemQuestion.h"

namespace ui {

AlertViewPtr askSystemQuestion(std::string title, std::function<void(bool allowed)> answer)
{
    constexpr long kAllowIndex = 1;
    auto question = std::make_shared<AlertView>(std::move(title), "", std::weak_ptr<AlertViewDelegate>(), "不允许",
                                                std::vector<std::string>{"好"});
    question->showWithBlock([answer = std::move(answer)](long index) { answer(index == kAllowIndex); });
    return question;
}

void withdrawSystemQuestion(const AlertViewPtr& question)
{
    if (question && question->isVisible())
        question->dismissWithClickedButtonIndex(question->cancelButtonIndex(), false);
}

} // namespace ui
