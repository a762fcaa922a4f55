#pragma once
// The form of a URL that may stand in a log line: its scheme, host (with a port when it has one)
// and path. The user part, the query and the fragment stay out, since they may carry a password,
// a one-time code or a token.
#include <string>
#include <string_view>

namespace ns {

/// "https://user:pw@api.example.com:8443/a/b?code=1#top" gives "https://api.example.com:8443/a/b";
/// a text without a scheme keeps what stands before its query or fragment.
std::string loggableUrl(std::string_view url);

} // namespace ns
