/*
 * Wraps a SQLite connection, its prepared statements and a write transaction, and reports failures
 * by throwing Error. Connection compiles each SQL text once and keeps it; a Statement borrows the
 * compiled form and resets it when destroyed. Two live Statements for the same SQL would therefore
 * share one cursor and one set of bindings. The Connection must outlive its Statements and
 * Transactions, because it finalizes the cache before closing.
 */
#include "store/Sqlite.h"

#include "foundation/Files.h"
#include "foundation/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {
namespace {

// The message is that of the connection's latest call, so call this right after the failure,
// before any other SQLite call.
[[noreturn]] void fail(sqlite3* connection, std::string_view what)
{
    throw Error(fmt::format("{}: {}", what, sqlite3_errmsg(connection)));
}

void preparePrivateFile(const std::filesystem::path& path)
{
    // A bare file name has no parent path, so no folder is made for it.
    if (path.has_parent_path() && !ns::Files::makePrivateFolder(path.parent_path()))
        throw Error(fmt::format("cannot create the folder of {}", path.string()));
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw Error(fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)));
    // The mode given to open() counts only when the file is created, so a file that already
    // existed is narrowed here.
    const bool privateMode = ::fchmod(fd, 0600) == 0;
    // Saved before close(), which may overwrite errno.
    const int modeError = errno;
    ::close(fd);
    if (!privateMode)
        throw Error(fmt::format("cannot make {} private: {}", path.string(), std::strerror(modeError)));
}

} // namespace

// An inner quote is doubled, so a"b becomes "a""b". Quoting also allows names with dots or #, as
// list tables and indexes have.
std::string quotedIdentifier(std::string_view name)
{
    std::string result = "\"";
    for (const char c : name) {
        result += c;
        if (c == '"')
            result += '"';
    }
    return result + '"';
}

// Resetting ends any unfinished read, and clearing the bindings makes the next user of the cached
// statement start with NULL parameters. The result of the reset is ignored because it only repeats
// an error step() has already thrown.
Statement::~Statement()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so `value` may go before the statement runs. An
// empty string stays text, distinct from NULL.
void Statement::bindText(int index, const std::optional<std::string>& value)
{
    const int status = value ? sqlite3_bind_text64(statement_, index, value->data(), value->size(), SQLITE_TRANSIENT,
                                                   SQLITE_UTF8)
                             : sqlite3_bind_null(statement_, index);
    if (status != SQLITE_OK)
        fail(connection_, "cannot bind a parameter");
}

void Statement::bindInteger(int index, std::optional<int64_t> value)
{
    const int status = value ? sqlite3_bind_int64(statement_, index, *value) : sqlite3_bind_null(statement_, index);
    if (status != SQLITE_OK)
        fail(connection_, "cannot bind a parameter");
}

void Statement::bindReal(int index, std::optional<double> value)
{
    const int status = value ? sqlite3_bind_double(statement_, index, *value) : sqlite3_bind_null(statement_, index);
    if (status != SQLITE_OK)
        fail(connection_, "cannot bind a parameter");
}

void Statement::bindAll(const std::vector<Parameter>& values)
{
    // SQLite numbers parameters from 1 but result columns from 0. Values 7, "a" and monostate bind
    // 7 at 1, "a" at 2 and NULL at 3; a value beyond the last parameter throws.
    int index = 1;
    for (const auto& value : values) {
        std::visit(
            [&](const auto& bound) {
                using Type = std::decay_t<decltype(bound)>;
                if constexpr (std::is_same_v<Type, std::monostate>)
                    bindInteger(index, std::nullopt);
                else if constexpr (std::is_same_v<Type, int64_t>)
                    bindInteger(index, bound);
                else if constexpr (std::is_same_v<Type, double>)
                    bindReal(index, bound);
                else
                    bindText(index, bound);
            },
            value);
        ++index;
    }
}

bool Statement::step()
{
    const int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW)
        return true;
    if (status == SQLITE_DONE)
        return false;
    fail(connection_, sqlite3_sql(statement_));
}

void Statement::run()
{
    while (step()) {
    }
}

std::optional<std::string> Statement::text(int column) const
{
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    // The text must be fetched before its length, since fetching may convert the value and the
    // byte count refers to the converted form.
    const auto* bytes = sqlite3_column_text(statement_, column);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

std::optional<int64_t> Statement::integer(int column) const
{
    // SQLite reads NULL as 0, so the type check is what keeps an unset value apart from a stored
    // zero.
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(statement_, column);
}

std::optional<double> Statement::real(int column) const
{
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(statement_, column);
}

Connection::Connection(const std::filesystem::path& path)
{
    // Must finish before SQLite opens the file: closing any descriptor of a file releases the
    // process's POSIX locks on it.
    preparePrivateFile(path);
    connect(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
}

Connection::Connection() { connect(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); }

void Connection::connect(const char* name, int flags)
{
    if (sqlite3_open_v2(name, &connection_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually leaves a handle even when opening fails. It is closed here because the
        // destructor does not run after a throwing constructor, and the message is copied first
        // because the handle owns it.
        const std::string message = connection_ ? sqlite3_errmsg(connection_) : "out of memory";
        sqlite3_close(connection_);
        throw Error(message);
    }
    sqlite3_extended_result_codes(connection_, 1);
}

Connection::~Connection()
{
    // sqlite3_close() refuses to close a connection that still has prepared statements.
    for (const auto& [sql, statement] : statements_)
        sqlite3_finalize(statement);
    sqlite3_close(connection_);
}

void Connection::execute(const std::string& sql)
{
    if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection_, sql);
}

Statement Connection::prepare(const std::string& sql)
{
    // The key is the exact SQL text, and entries stay until the connection goes, so values belong
    // in parameters rather than in the text. SQLite recompiles a kept statement by itself after a
    // schema change.
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr) != SQLITE_OK)
            fail(connection_, sql);
        found = statements_.emplace(sql, statement).first;
    }
    return Statement(connection_, found->second);
}

int64_t Connection::lastInsertRowId() const { return sqlite3_last_insert_rowid(connection_); }

int Connection::changes() const { return sqlite3_changes(connection_); }

bool Connection::inTransaction() const { return sqlite3_get_autocommit(connection_) == 0; }

// IMMEDIATE takes the write lock at the start, so a competing writer shows up here instead of
// midway. Transactions don't nest: a second BEGIN fails.
Transaction::Transaction(Connection& connection) : connection_(connection) { connection_.execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction()
{
    // Nothing is left to undo after a commit, or when SQLite has already rolled back on an error.
    // A commit that fails and leaves the transaction open is rolled back below.
    if (!connection_.inTransaction())
        return;
    // An exception must not leave a destructor, so a failed rollback is only logged.
    try {
        connection_.execute("ROLLBACK");
    } catch (const Error& error) {
        KVR_LOGE("SQLite: a rollback failed: {}", error.what());
    }
}

void Transaction::commit() { connection_.execute("COMMIT"); }

} // namespace store
