#pragma once
// The fuzzer's command line as each target here starts it: the flags a target chooses for itself (its
// per-input time-out among them) join the command line unless it names them already. And the probe
// of that time-out: with KVR_FUZZ_HANG_PROBE set in its environment, a target's every input hangs
// (it waits for a signal that never comes), so that scripts/fuzz sees the fuzzer report a hanging
// input within the time-out the target runs with.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// Inserts each of `defaults` ("-name=value") after the program's name on the command line, unless
/// the command line gives "-name=" itself.
inline void useFuzzerDefaults(int* argc, char*** argv, std::initializer_list<std::string_view> defaults)
{
    static std::vector<std::string> added;
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    added.assign(defaults.begin(), defaults.end());
    for (auto& flag : added) {
        const std::string_view name(flag.data(), flag.find('=') + 1);
        const bool given = std::any_of(arguments.begin() + 1, arguments.end(),
                                       [&](const char* argument) { return std::string_view(argument).starts_with(name); });
        if (!given)
            arguments.insert(arguments.begin() + 1, flag.data());
    }
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
}

/// Hangs when KVR_FUZZ_HANG_PROBE is set: called first by each target's input.
inline void hangWhenProbed()
{
    static const bool probed = std::getenv("KVR_FUZZ_HANG_PROBE") != nullptr;
    while (probed)
        ::pause();
}

} // namespace fuzz
