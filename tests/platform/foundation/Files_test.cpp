/*
 * Exercises file writing and the data folders on a real file system: atomic replacement, private
 * modes, failed writes and path containment. Writes run with both flush kinds where the outcome
 * must not depend on them; with Flush::Soon the content is already readable while its flush may
 * still be pending on another thread. Tests that count open descriptors therefore call
 * finishFlushes first, so that a pending flush does not distort the count.
 */
#include "foundation/DataRoot.h"
#include "foundation/Files.h"

#include "support/PlatformTest.h"

#include <sys/stat.h>

namespace {

class FilesTest : public kvr::test::PlatformTest {};

mode_t modeOf(const std::filesystem::path& path)
{
    // Zeroed, so a path that lstat cannot read yields mode 0, which matches none of the expected
    // modes.
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// The listing needs a descriptor of its own and counts it, so a result is meaningful only when
// compared with another call.
long openFiles() { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); }

constexpr ns::Files::Flush kFlushes[] = {ns::Files::Flush::Now, ns::Files::Flush::Soon};

TEST_F(FilesTest, AtomicWriteReplacesTheFileWithPrivateModes)
{
    for (const auto flush : kFlushes) {
        const auto path = ns::DataRoot::documents() / "sub" / ".archive";
        ASSERT_TRUE(ns::Files::writeAtomically(path, "one", flush));
        ASSERT_TRUE(ns::Files::writeAtomically(path, "two", flush));
        EXPECT_EQ(ns::Files::read(path), "two") << "in place before its flush";
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(modeOf(path.parent_path()), 0700u);
        EXPECT_EQ(modeOf(ns::DataRoot::documents()), 0700u);
        // The next flush kind has to start without the folder, so that creating "sub" with mode
        // 0700 is tested again.
        std::filesystem::remove_all(path.parent_path());
    }
}

TEST_F(FilesTest, FlushesLeftToTheFlushingThreadEndWithTheirFilesClosed)
{
    ns::Files::finishFlushes();
    const long before = openFiles();
    // Twenty writes share three names; file "1" receives 1, 4, 7 and so on up to 19, so the last
    // write must win even with flushes queued.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(ns::Files::writeAtomically(ns::DataRoot::documents() / std::to_string(i % 3), std::to_string(i), ns::Files::Flush::Soon));
    ns::Files::finishFlushes();
    EXPECT_EQ(openFiles(), before);
    EXPECT_EQ(ns::Files::read(ns::DataRoot::documents() / "1"), "19");
}

TEST_F(FilesTest, AFreshDataRootHoldsItsThreePrivateFolders)
{
    const auto root = dataRoot() / "fresh";
    ns::DataRoot::setHome(root);
    for (const char* name : {"Documents", "tmp", "Private"}) {
        EXPECT_TRUE(std::filesystem::is_directory(root / name)) << name;
        EXPECT_EQ(modeOf(root / name), 0700u) << name;
    }
    // Points the process-wide root back at the fixture's folder, since later code would otherwise
    // work in "fresh".
    ns::DataRoot::setHome(dataRoot());
}

TEST_F(FilesTest, FailedRenameLeavesTheTargetAndNoTemporary)
{
    for (const auto flush : kFlushes) {
        // A folder at the target's path makes the final rename fail after the data was written.
        const auto folder = ns::DataRoot::documents();
        const auto target = folder / ".archive";
        ns::Files::finishFlushes();
        const long before = openFiles();
        // Writing "kept" creates the target as a non-empty folder, which a rename of a plain file
        // cannot replace.
        ASSERT_TRUE(ns::Files::writeAtomically(target / "kept", "good"));
        EXPECT_FALSE(ns::Files::writeAtomically(target, "bad", flush));
        EXPECT_EQ(ns::Files::read(target / "kept"), "good");
        // The one entry is the target folder; a temporary file left by the failed write would make
        // it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
        EXPECT_EQ(openFiles(), before) << "nothing left open";
        std::filesystem::remove_all(target);
    }
}

TEST_F(FilesTest, WriteIntoAPathBlockedByAFileFailsCleanly)
{
    const auto blocker = ns::DataRoot::documents() / "blocker";
    ASSERT_TRUE(ns::Files::writeAtomically(blocker, "x"));
    EXPECT_FALSE(ns::Files::writeAtomically(blocker / "inner", "y"));
    EXPECT_EQ(ns::Files::read(blocker), "x");
}

TEST_F(FilesTest, DataRootContainmentResolvesDotDotAndLinks)
{
    const auto docs = ns::DataRoot::documents();
    EXPECT_TRUE(ns::DataRoot::contains(docs / "a.jpg"));
    // The path begins with the documents folder as text but climbs out of the data root, so
    // comparing prefixes would not be enough.
    EXPECT_FALSE(ns::DataRoot::contains(docs / ".." / ".." / "etc"));
    std::filesystem::create_symlink("/etc", docs / "escape");
    EXPECT_FALSE(ns::DataRoot::contains(docs / "escape" / "passwd"));
}

TEST_F(FilesTest, MissingFileReadsAsNothing)
{
    EXPECT_FALSE(ns::Files::read(ns::DataRoot::documents() / "none").has_value());
}

} // namespace
