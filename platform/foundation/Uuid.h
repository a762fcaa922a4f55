#pragma once
// Random (version 4) UUIDs in upper case, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
#include <string>

namespace ns {

class Uuid {
public:
    static std::string make();
};

} // namespace ns
