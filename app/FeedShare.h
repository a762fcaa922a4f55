#pragma once
// What a feed shared to WeChat says: the title naming the author as stored with the feed, and the
// link of its share page (the settings' base, else the content host's "/share/trend/", then the id).
#include <string>

namespace kvr::feedshare {

std::string title(const std::string& nickname);
std::string link(const std::string& feedId);

} // namespace kvr::feedshare
