/*
 * Tells whether a key is a relative path of plain segments, refusing empty, over-long and
 * dot-segment forms.
 */
#include "devserver/FileKeys.h"

#include <algorithm>
#include <cctype>

namespace devserver {
namespace {

constexpr size_t kMaxFileKeyLength = 256;

} // namespace

bool isSafeKey(const std::string& key)
{
    if (key.empty() || key.size() > kMaxFileKeyLength || key.front() == '/' || key.back() == '/')
        return false;
    const bool plain = std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '/';
    });
    if (!plain || key.find("//") != std::string::npos)
        return false;
    // The last segment ends at key.size(), which moves start past it and stops the loop: "a/.." is
    // checked as "a", then "..".
    for (size_t start = 0; start <= key.size();) {
        const auto end = std::min(key.find('/', start), key.size());
        const auto part = key.substr(start, end - start);
        if (part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace devserver
