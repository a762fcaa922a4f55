#include "devserver/WebPages.h"

#include <regex>

namespace devserver {

bool isEventPage(const std::string& address)
{
    static const std::regex eventPage(kEventPagePath);
    return address.starts_with(kFixtureBaseUrl) && std::regex_match(address.substr(kFixtureBaseUrl.size()), eventPage);
}

} // namespace devserver
