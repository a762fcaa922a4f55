#pragma once
// A fresh data root for a fuzz target whose inputs go through files: in memory when the machine has
// a memory file system (every input writes files, so a disk would make the run slow), removed when
// the fuzzer exits.
#include "foundation/DataRoot.h"
#include "foundation/Files.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline void useTemporaryDataRoot(const char* name)
{
    struct Root {
        std::filesystem::path path;
        explicit Root(const char* name)
        {
            std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
            pattern += std::string("/kvr-") + name + "-fuzz-XXXXXX";
            if (!mkdtemp(pattern.data()))
                std::abort();
            path = pattern;
        }
        ~Root() { ns::Files::remove(path); }
    };
    static const Root root(name);
    ns::DataRoot::setHome(root.path);
}

} // namespace fuzz
