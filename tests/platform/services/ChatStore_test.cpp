/*
 * Checks that opening a chat store brings the user_version of its SQLite file to 1, whether the
 * file held 0 or 1 before. The number is written and read back over separate raw connections, so
 * the check sees the file itself and not what the store remembers.
 */
#include "services/im/ChatStore.h"

#include "foundation/DataRoot.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

using namespace svc::im;

class ChatStoreTest : public kvr::test::PlatformTest {
protected:
    std::filesystem::path file() const { return ns::DataRoot::privateFolder() / "im" / "store.sqlite"; }

    int64_t storedVersion()
    {
        store::Connection connection(file());
        auto statement = connection.prepare("PRAGMA user_version");
        // A query without a row, or with a null value, reads as -1, which never equals the
        // expected 1.
        return statement.step() ? statement.integer(0).value_or(-1) : -1;
    }
};

TEST_F(ChatStoreTest, AStoreFileHoldsTheCurrentSchemaVersionOnceOpenedWhateverItHeldBefore)
{
    // A file made before versions were kept, and one at the current version.
    for (const int held : {0, 1}) {
        SCOPED_TRACE(held);
        std::filesystem::remove(file());
        {
            // The inner scope closes this connection before the store opens the same file.
            store::Connection connection(file());
            connection.execute("PRAGMA user_version = " + std::to_string(held));
        }
        { ChatStore store(file(), nullptr); }
        EXPECT_EQ(storedVersion(), 1);
    }
}

} // namespace
