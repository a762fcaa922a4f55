#pragma once
// What a group shared to WeChat says: the title naming the sharing user and the group, the link of
// the group's page on the content host, and the address of the 120-pixel thumbnail of its picture.
#include "Models/GroupDetail.h"

#include <string>

namespace kvr::groupshare {

/// The names are filled in as plain text, never read as a format.
std::string title(const GroupDetail& group);
/// The content host's "/mobile/group/" followed by the id as one percent-encoded path segment.
std::string link(const GroupDetail& group);
std::string thumbnailURL(const GroupDetail& group);

} // namespace kvr::groupshare
