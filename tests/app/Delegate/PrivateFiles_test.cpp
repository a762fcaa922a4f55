// What a whole run leaves under the data root is the user's alone: after a launch, a signed-in
// user's first minutes and a logout, every folder is 0700 and every file 0600.
#include "app/Delegate/DelegateTest.h"

#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kvr::test {
namespace {

namespace fs = std::filesystem;

/// Every entry under `root` whose mode is not the private one, as "path mode".
std::vector<std::string> entriesNotPrivate(const fs::path& root, size_t& files)
{
    std::vector<std::string> open;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto status = entry.symlink_status();
        const bool folder = fs::is_directory(status);
        files += fs::is_regular_file(status) ? 1 : 0;
        const auto mode = static_cast<unsigned>(status.permissions()) & 0777U;
        if (fs::is_symlink(status) || mode != (folder ? 0700U : 0600U))
            open.push_back(fmt::format("{} {:o}", fs::relative(entry.path(), root).string(), mode));
    }
    return open;
}

TEST_F(DelegateTest, AWholeRunLeavesOnlyPrivateFilesAndFolders)
{
    archiveSignedInUser("0a1b2c3d4e5f60718293a4b5c6d7e8f9");
    launch();
    advance(310); // the start screen's hand-over, the tab bar, two position reports
    KvrZazService::sharedInstance().endSession();
    runUntilIdle();
    advance(5);

    size_t files = 0;
    EXPECT_EQ(entriesNotPrivate(dataRoot(), files), std::vector<std::string>{});
    EXPECT_GE(files, 5U) << "the run should have written its archives, defaults, keychain and databases";
}

} // namespace
} // namespace kvr::test
