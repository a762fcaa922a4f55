/*
 * Recognises event-page addresses and escapes text for HTML.
 */
#include "devserver/WebPages.h"

#include <regex>

namespace devserver {

bool isEventPage(const std::string& address)
{
    static const std::regex eventPage(kEventPagePath);
    // The prefix test comes first because substr needs an address at least that long; the pattern
    // must then match the whole remainder.
    return address.starts_with(kFixtureBaseUrl) && std::regex_match(address.substr(kFixtureBaseUrl.size()), eventPage);
}

std::string htmlText(const std::string& text)
{
    std::string html;
    html.reserve(text.size());
    for (const char character : text) {
        switch (character) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        default: html += character;
        }
    }
    return html;
}

} // namespace devserver
