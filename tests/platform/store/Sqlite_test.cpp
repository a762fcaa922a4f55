/*
 * Checks the layer over SQLite's prepared statements by binding values, reading them back by
 * column and counting changed rows.
 */
#include "store/Sqlite.h"

#include <gtest/gtest.h>

namespace {

TEST(SqliteConnectionTest, BoundValuesOfEveryKindComeBackAndChangesAreCounted)
{
    store::Connection connection;
    connection.execute("CREATE TABLE t(n INTEGER, r REAL, s TEXT, z TEXT)");
    const std::string hostile = "x'); DROP TABLE t; --";
    for (int64_t n : {1, 2}) {
        auto insert = connection.prepare("INSERT INTO t VALUES(?, ?, ?, ?)");
        // Bound, the hostile text stays data and cannot end the statement; monostate is stored as
        // NULL.
        insert.bindAll({n, 0.25 * static_cast<double>(n), hostile, std::monostate{}});
        insert.run();
    }

    {
        auto select = connection.prepare("SELECT n, r, s, z FROM t WHERE n = ?");
        select.bindAll({int64_t{2}});
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.integer(0), 2);
        EXPECT_EQ(select.real(1), 0.5);
        EXPECT_EQ(select.text(2), hostile);
        EXPECT_EQ(select.text(3), std::nullopt);
        // NULL reads as empty whichever type is asked for.
        EXPECT_EQ(select.real(3), std::nullopt);
        EXPECT_FALSE(select.step());
    }

    connection.prepare("DELETE FROM t").run();
    // The loop inserted two rows.
    EXPECT_EQ(connection.changes(), 2);
}

} // namespace
