#pragma once
// One option of the order form's gender row: the text sent as "god_gender" and its display name.
#include <string>

namespace kvr {

struct OrderGender {
    std::string genderType; // "2" any, "0" female, "1" male
    std::string genderName;
};

} // namespace kvr
