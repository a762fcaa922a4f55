#pragma once
// Keys that name files below a folder the stand-in service serves or writes.
#include <string>

namespace devserver {

/// Whether `key` names a file below its folder: plain characters (letters, digits, ".", "_", "-",
/// "/"), no empty, "." or ".." part, at most 256 characters.
bool isSafeKey(const std::string& key);

} // namespace devserver
