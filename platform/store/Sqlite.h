#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value reaches SQL as a
// bound parameter; the only text ever spliced into SQL is an identifier, quoted by quotedIdentifier().
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

/// A storage failure: the file cannot be opened or is not a database, a statement failed.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// `name` as an SQL identifier: in double quotes, with every double quote inside doubled.
std::string quotedIdentifier(std::string_view name);

/// One use of a prepared statement: bind, step, read. Resets the statement when it goes away, so
/// the connection can hand the same compiled statement out again.
class Statement {
public:
    Statement(sqlite3* connection, sqlite3_stmt* statement) : connection_(connection), statement_(statement) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    /// Parameters count from 1; nothing binds SQL NULL.
    void bindText(int index, const std::optional<std::string>& value);
    void bindInteger(int index, std::optional<int64_t> value);

    /// Moves to the next row; false once the statement is done.
    bool step();
    /// Runs a statement that yields no rows.
    void run();

    /// Columns count from 0; SQL NULL reads as nothing.
    std::optional<std::string> text(int column) const;
    std::optional<int64_t> integer(int column) const;

private:
    sqlite3* connection_;
    sqlite3_stmt* statement_;
};

class Connection {
public:
    /// Opens the file read-write, creating it when missing. Throws Error.
    explicit Connection(const std::filesystem::path& path);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    /// Runs statements that take no parameters. Throws Error.
    void execute(const std::string& sql);
    /// A use of the compiled form of `sql`, compiled on first use and kept. Throws Error.
    Statement prepare(const std::string& sql);

    int64_t lastInsertRowId() const;
    bool inTransaction() const;

private:
    sqlite3* connection_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace store
