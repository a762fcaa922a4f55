#pragma once
// Which web pages are the service's own event pages, whose script may ask the app to pay: those
// whose origin (scheme, host in any case, port) is exactly that of one of the settings'
// "event_page_hosts", https or, for the loopback stand-in server, plain http. No suffix or
// substring of a host counts.
#include <string_view>

namespace kvr::eventpage {

bool isServicePage(std::string_view url);

} // namespace kvr::eventpage
