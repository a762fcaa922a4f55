#pragma once
// A small SQLite handle for the IM client's own store: one file private to the user, statements
// with bound parameters only.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace svc::im {

using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;

class SqlRow {
public:
    explicit SqlRow(sqlite3_stmt* statement) : statement_(statement) {}
    std::string text(int column) const;
    int64_t integer(int column) const;
    double real(int column) const;

private:
    sqlite3_stmt* statement_;
};

class SqliteDatabase {
public:
    /// Opens (or creates, mode 0600) the database at `path`; ":memory:" gives a database in memory.
    /// Nothing when it cannot be opened or is not a database.
    static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs one statement with `parameters` bound in order; false (logged) on any error.
    bool run(const std::string& sql, const std::vector<SqlValue>& parameters = {});
    /// Runs a query and calls `row` for each result row.
    bool query(const std::string& sql, const std::vector<SqlValue>& parameters,
               const std::function<void(const SqlRow&)>& row);
    /// Rows changed by the last statement.
    int changes() const;

private:
    explicit SqliteDatabase(sqlite3* handle) : handle_(handle) {}
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<SqlValue>& parameters);

    sqlite3* handle_;
};

} // namespace svc::im
