// The kestrova program. For now it opens the data root and reports what it holds.
#include "foundation/DataRoot.h"
#include "foundation/Log.h"

#include <filesystem>
#include <iostream>

int main()
{
    const auto& root = ns::DataRoot::home();
    std::cout << "data root: " << root.string() << "\n";
    for (const auto& folder : {ns::DataRoot::documents(), ns::DataRoot::temporary(), ns::DataRoot::privateFolder()}) {
        std::error_code error;
        const auto entries = std::distance(std::filesystem::directory_iterator(folder, error), {});
        std::cout << "  " << folder.filename().string() << ": " << entries << " entries\n";
    }
    KVR_LOGI("kestrova ready");
    return 0;
}
