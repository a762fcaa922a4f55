#pragma once
// A page request of a web view: an address and header fields bound to that address's origin
// (scheme, host and port). The fields ride only on loads of that same origin, and only when it is
// https or plain http on the loopback host: a redirect or a navigation anywhere else goes without
// them. A recorded request shows their names and masks their values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

struct URLRequest {
    std::string url;
    HeaderFields headers;

    /// The fields that may go with a load of `target`: all of them when `target` has this request's
    /// origin and that origin may carry them, else none.
    HeaderFields headersFor(std::string_view target) const;
    /// The same fields with every value replaced by "***".
    HeaderFields maskedHeaders() const;

    /// "scheme://host:port" of an absolute http or https address, lower case, with the scheme's
    /// default port filled in; empty for anything else.
    static std::string originOf(std::string_view url);
    /// Whether header fields may ride to `origin`: https, or http on 127.0.0.1, localhost or [::1].
    static bool mayCarryHeaders(std::string_view origin);
};

} // namespace ui
