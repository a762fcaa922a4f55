/*
 * Decides whether an address is one of the service's event pages by comparing its whole origin
 * with those in the settings.
 */
#include "ViewControllers/KvrEventDetailViewController/KvrEventPageHosts.h"

#include "KvrSettings.h"

#include "ui/URLRequest.h"

#include <algorithm>

namespace kvr::eventpage {

bool isServicePage(std::string_view url)
{
    const auto origin = ui::URLRequest::originOf(url);
    // Without the empty test, an address without an origin would match a settings entry without
    // one.
    if (origin.empty() || !ui::URLRequest::mayCarryHeaders(origin))
        return false;
    const auto& hosts = KvrSettings::current()->eventPageHosts;
    return std::any_of(hosts.begin(), hosts.end(),
                       [&origin](const std::string& host) { return ui::URLRequest::originOf(host) == origin; });
}

} // namespace kvr::eventpage
