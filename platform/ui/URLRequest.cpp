/*
 * Decides which header fields may go along with a load by comparing normalised origins. Both the
 * request's own address and the target pass through originOf, so differences in letter case or a
 * spelled-out default port do not matter. An address that cannot be parsed yields an empty origin,
 * and then no fields are handed out.
 */
#include "ui/URLRequest.h"

#include <algorithm>
#include <cctype>

namespace ui {
namespace {

std::string lowerCased(std::string_view text)
{
    std::string lower(text);
    // std::tolower is undefined for negative values, so each char is taken as unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

std::string URLRequest::originOf(std::string_view url)
{
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return {};
    const auto scheme = lowerCased(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https")
        return {};
    auto authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User info is no part of an origin: name@host:81 goes on as host:81.
    if (const auto userEnd = authority.rfind('@'); userEnd != std::string_view::npos)
        authority = authority.substr(userEnd + 1);
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos)
            return {};
        // The brackets stay in the host, which is the form mayCarryHeaders compares with. The
        // colons inside them must not be taken for the port separator.
        host = authority.substr(0, close + 1);
        const auto rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':'))
            return {};
        port = rest.empty() ? rest : rest.substr(1);
    } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty() || (!port.empty() && !allDigits(port)))
        return {};
    const std::string fullPort = port.empty() ? (scheme == "https" ? "443" : "80") : std::string(port);
    return scheme + "://" + lowerCased(host) + ":" + fullPort;
}

bool URLRequest::mayCarryHeaders(std::string_view origin)
{
    if (origin.starts_with("https://"))
        return true;
    for (std::string_view loopback : {"http://127.0.0.1:", "http://localhost:", "http://[::1]:"})
        if (origin.starts_with(loopback))
            return true;
    return false;
}

HeaderFields URLRequest::headersFor(std::string_view target) const
{
    const auto origin = originOf(url);
    if (origin.empty() || !mayCarryHeaders(origin) || originOf(target) != origin)
        return {};
    return headers;
}

HeaderFields URLRequest::maskedHeaders() const
{
    HeaderFields masked;
    for (const auto& [name, value] : headers)
        masked.emplace_back(name, "***");
    return masked;
}

} // namespace ui
