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
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

/// A storage failure: the file cannot be opened or is not a database, a statement failed.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value for one parameter: SQL NULL, an integer, a real or a text.
using Parameter = std::variant<std::monostate, int64_t, double, std::string>;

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
    void bindReal(int index, std::optional<double> value);
    /// Binds `values` to the parameters 1, 2, ... in order.
    void bindAll(const std::vector<Parameter>& values);

    /// Moves to the next row; false once the statement is done.
    bool step();
    /// Runs a statement that yields no rows.
    void run();

    /// Columns count from 0; SQL NULL reads as nothing.
    std::optional<std::string> text(int column) const;
    std::optional<int64_t> integer(int column) const;
    std::optional<double> real(int column) const;

private:
    sqlite3* connection_;
    sqlite3_stmt* statement_;
};

class Connection {
public:
    /// Opens the file read-write. The file (and its folder) is created private when missing and made
    /// 0600 before SQLite opens it: SQLite gives its journal files the mode of the database file, so
    /// they stay private too. Throws Error.
    explicit Connection(const std::filesystem::path& path);
    /// A database in memory, gone with the connection. Throws Error.
    Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    /// Runs statements that take no parameters. Throws Error.
    void execute(const std::string& sql);
    /// A use of the compiled form of `sql`, compiled on first use and kept. Throws Error.
    Statement prepare(const std::string& sql);

    int64_t lastInsertRowId() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    bool inTransaction() const;

private:
    /// Opens `name` with SQLite's `flags`. Throws Error.
    void connect(const char* name, int flags);

    sqlite3* connection_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};


/// One write transaction on `connection` (BEGIN IMMEDIATE): committed by commit(), rolled back
/// when it goes away uncommitted (a write that threw, an early return).
class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Connection& connection_;
};

} // namespace store
