/*
 * Takes a URL text apart into scheme, host and decoded query, and builds such a text from its
 * parts. parse works on views of the input and copies out the pieces it keeps; one bad escape
 * rejects the whole text.
 */
#include "services/common/Url.h"

#include "foundation/PercentEncoding.h"

#include <cctype>

namespace svc {
namespace {

// A letter first, then letters, digits, '+', '-' or '.'. The casts matter because the cctype
// functions are undefined for negative char values.
bool isSchemeText(std::string_view scheme)
{
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front())))
        return false;
    for (const char c : scheme) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

} // namespace

std::optional<Url> Url::parse(std::string_view text)
{
    const auto separator = text.find("://");
    if (separator == std::string_view::npos || !isSchemeText(text.substr(0, separator)))
        return std::nullopt;
    Url url;
    url.scheme = std::string(text.substr(0, separator));
    auto rest = text.substr(separator + 3);
    const auto queryStart = rest.find('?');
    // Without a '?', queryStart is npos and substr takes all of the rest.
    const auto address = rest.substr(0, queryStart);
    url.host = std::string(address.substr(0, address.find('/')));
    if (queryStart == std::string_view::npos)
        return url;
    auto query = rest.substr(queryStart + 1);
    if (const auto fragment = query.find('#'); fragment != std::string_view::npos)
        query = query.substr(0, fragment);
    while (!query.empty()) {
        const auto end = query.find('&');
        const auto pair = query.substr(0, end);
        // Empty pairs are skipped, so "a=1&&b=2" gives two entries.
        if (!pair.empty()) {
            const auto equals = pair.find('=');
            auto key = ns::percentDecode(pair.substr(0, equals));
            // A key without '=' is kept with an empty value, so has() finds it.
            auto value = equals == std::string_view::npos ? std::optional<std::string>("")
                                                          : ns::percentDecode(pair.substr(equals + 1));
            if (!key || !value)
                return std::nullopt;
            // emplace keeps the first of repeated keys: "k=1&k=2" leaves k as "1".
            url.query.emplace(std::move(*key), std::move(*value));
        }
        if (end == std::string_view::npos)
            break;
        query = query.substr(end + 1);
    }
    return url;
}

std::string Url::build(std::string_view scheme, std::string_view host,
                       const std::vector<std::pair<std::string, std::string>>& query)
{
    std::string text = std::string(scheme) + "://" + std::string(host);
    char separator = '?';
    for (const auto& [key, value] : query) {
        text += separator;
        text += ns::percentEncode(key) + '=' + ns::percentEncode(value);
        separator = '&';
    }
    return text;
}

// An absent key and an empty value both give an empty string; has() tells them apart.
std::string Url::value(const std::string& key) const
{
    const auto found = query.find(key);
    return found == query.end() ? std::string() : found->second;
}

} // namespace svc
