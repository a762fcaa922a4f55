/*
 * Splits a list of words at spaces and commas, checks them and only then marks the privacy
 * services they name, so a bad word leaves every mark as it was. An empty result means success,
 * also for a list without words.
 */
#include "shell/AskedAhead.h"

#include "ui/SystemQuestion.h"

#include <algorithm>
#include <vector>

namespace kvr::shell {

std::string markAskedAhead(std::string_view words)
{
    std::vector<ui::PrivacyService> services;
    constexpr std::string_view kApart = " ,";
    for (size_t at = words.find_first_not_of(kApart); at != std::string_view::npos; at = words.find_first_not_of(kApart, at)) {
        // For the last word the search gives npos, which becomes the list's length.
        const auto end = std::min(words.find_first_of(kApart, at), words.size());
        const auto word = words.substr(at, end - at);
        // The microphone's question shows at the first request; scripts answer it with "mic".
        const auto service = ui::privacyServiceNamed(word);
        if (!service || *service == ui::PrivacyService::Microphone)
            return std::string(word);
        services.push_back(*service);
        at = end;
    }
    for (const auto service : services)
        ui::setAskedAhead(service, true);
    return {};
}

} // namespace kvr::shell
