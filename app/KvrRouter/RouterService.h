#pragma once
// Opens the links of the client's own scheme "kestrova" that web pages and other apps hand over:
//   kestrova://...?cleanCache=1                          clear the caches (after the user agrees)
//   kestrova://...?page_type=app_start                   bring the selected tab back to its root
//   kestrova://...?page_type=user_detail&token=T         a user's profile
//   kestrova://...?page_type=dongtai_detail&dongtai_id=F a feed
//   kestrova://...?page_type=group_detail&group_id=G     a group
// Query pairs are split on "&" and "="; a pair counts only as exactly two non-empty parts, and a
// later pair replaces an earlier one of the same key. Values are taken as they stand and are used
// only as ids: a value that is not a plain id (letters, digits, "_" and "-") opens nothing.
#include <map>
#include <string>
#include <string_view>

namespace kvr {

class RouterService {
public:
    static constexpr std::string_view kScheme = "kestrova";

    /// Whether the link opened something (or asked the user to clean the caches).
    static bool routeByUrl(const std::string& url);

    /// The query pairs of a link of our scheme; none for another scheme or an empty query.
    static std::map<std::string, std::string> queryItemsOfUrl(std::string_view url);
    /// Letters, digits, "_" and "-", at most 64 of them.
    static bool isPlainId(std::string_view value);
};

} // namespace kvr
