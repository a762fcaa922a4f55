/*
 * Collects digests of the reply texts by screen and key, then lists the keys whose digests differ
 * from the current answer's.
 */
#include "screen/AnswersSeen.h"

namespace fuzz {

void AnswersSeen::saw(const std::string& key, std::string_view text) { seen_[screen_][key].insert(digest(text)); }

std::map<std::string, std::set<std::string>> AnswersSeen::answeredOtherwise(const Current& current) const
{
    std::map<std::string, std::set<std::string>> otherwise;
    for (const auto& [screen, answers] : seen_)
        for (const auto& [key, digests] : answers) {
            const auto text = current(screen, key);
            // One matching digest is not enough: a key answered A and later B is listed even when
            // B is current.
            if (!text || digests != std::set<std::size_t>{digest(*text)})
                otherwise[screen].insert(key);
        }
    return otherwise;
}

} // namespace fuzz
