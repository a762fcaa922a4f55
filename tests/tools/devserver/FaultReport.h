#pragma once
// The faults a check or an audit of the stand-in's world found, one a line, as a test shows them.
#include <string>
#include <vector>

namespace devserver::test {

inline std::string faultReport(const std::vector<std::string>& faults)
{
    std::string text;
    for (const auto& fault : faults)
        text += fault + "\n";
    return text;
}

} // namespace devserver::test
