/*
 * Reduces a URL to the parts fit for logging by cutting from both ends. The query and fragment go
 * first, so that an "@", ":" or "/" inside them cannot mislead the later steps. Text without a
 * scheme returns right after that cut.
 */
#include "foundation/LoggableUrl.h"

#include <algorithm>
#include <cctype>

namespace ns {
namespace {

/// The length of the scheme at the start of `url` ("https" of "https://..."), 0 when it has none.
std::size_t loggableSchemeLength(std::string_view url)
{
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return 0;
    const auto schemeCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    // An invalid character before the colon means no scheme: "a/b:c" gives 0.
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), schemeCharacter) ? colon : 0;
}

} // namespace

std::string loggableUrl(std::string_view url)
{
    url = url.substr(0, std::min(url.find('?'), url.find('#')));
    const auto scheme = loggableSchemeLength(url);
    if (scheme == 0)
        return std::string(url);
    std::string shown(url.substr(0, scheme + 1));
    auto rest = url.substr(scheme + 1);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto authorityEnd = std::min(rest.find('/'), rest.size());
        auto authority = rest.substr(0, authorityEnd);
        // The last "@" ends the user part, so a password holding "@" goes entirely: "u:p@q@host"
        // leaves "host".
        if (const auto at = authority.rfind('@'); at != std::string_view::npos)
            authority.remove_prefix(at + 1);
        shown.append("//").append(authority);
        rest.remove_prefix(authorityEnd);
    }
    return shown.append(rest);
}

} // namespace ns
