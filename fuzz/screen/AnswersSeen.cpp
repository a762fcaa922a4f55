#include "screen/AnswersSeen.h"

#include <algorithm>

namespace fuzz {

void AnswersSeen::saw(const std::string& key, std::string_view text) { seen_[screen_][key].insert(digest(text)); }

std::set<std::string> AnswersSeen::answeredOtherwise(const Current& current) const
{
    std::set<std::string> screens;
    for (const auto& [screen, answers] : seen_) {
        const bool otherwise = std::any_of(answers.begin(), answers.end(), [&current, &walked = screen](const auto& answer) {
            const auto text = current(walked, answer.first);
            return !text || answer.second != std::set<std::size_t>{digest(*text)};
        });
        if (otherwise)
            screens.insert(screen);
    }
    return screens;
}

} // namespace fuzz
