#pragma once
// The line under a user's name that tells how far away the user is and when last seen: the
// distance (metres) in kilometres with one decimal, a bar, then the time hint; a missing part reads
// as the localized "Invisible", and a user without either shows "Invisible" alone:
//
//     distanceAndTimeText("1234", "")        -> "1.2km|隐身"
//     distanceAndTimeText("", "3分钟前")      -> "隐身|3分钟前"
#include <optional>
#include <string>

namespace kvr {

std::string distanceAndTimeText(const std::optional<std::string>& distanceMetres,
                                const std::optional<std::string>& timeHint);

} // namespace kvr
