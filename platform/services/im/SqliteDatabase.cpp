/*
 * Wraps one SQLite connection for the IM store. Opening first makes the file private, then
 * connects and probes it. Every statement takes the same path: prepare compiles it and binds its
 * values, query steps through the rows and finalizes it, and run is a query without a row
 * callback. Failures are logged and returned as false or null, not thrown.
 */
#include "services/im/SqliteDatabase.h"

#include "foundation/Files.h"
#include "foundation/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace svc::im {
namespace {

bool createPrivateFile(const std::filesystem::path& path)
{
    if (path.has_parent_path() && !ns::Files::makePrivateFolder(path.parent_path()))
        return false;
    // Without O_TRUNC an existing store keeps its content. O_NOFOLLOW makes the open fail when the
    // last part of the path is a symbolic link.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The mode given to open counts only for a new file, so an existing one with mode 0644 is
    // narrowed to 0600 here.
    const bool privateMode = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return privateMode;
}

} // namespace

std::string SqlRow::text(int column) const
{
    // The text is fetched before its length, so the byte count belongs to the converted text.
    // Using the count keeps embedded zero bytes; an SQL NULL gives an empty string.
    const auto* bytes = sqlite3_column_text(statement_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                               static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
}

int64_t SqlRow::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double SqlRow::real(int column) const { return sqlite3_column_double(statement_, column); }

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& path)
{
    // The in-memory name must skip the file step, which would otherwise create a real file called
    // ":memory:".
    const bool inMemory = path == ":memory:";
    if (!inMemory && !createPrivateFile(path)) {
        KVR_LOGE("cannot create the IM store {}", path.string());
        return nullptr;
    }
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        KVR_LOGE("cannot open the IM store {}: {}", path.string(), handle ? sqlite3_errmsg(handle) : "no memory");
        // SQLite can hand out a handle even when opening fails, and it has to be closed; closing
        // null does nothing.
        sqlite3_close(handle);
        return nullptr;
    }
    // From here the object owns the handle, so the early return below closes it too.
    auto database = std::unique_ptr<SqliteDatabase>(new SqliteDatabase(handle));
    // Reading the schema fails at once on a file that is not a database.
    if (!database->run("PRAGMA user_version"))
        return nullptr;
    return database;
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(handle_); }

// The caller owns the returned statement and must finalize it; null means that compiling failed
// and was logged.
sqlite3_stmt* SqliteDatabase::prepare(const std::string& sql, const std::vector<SqlValue>& parameters)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        KVR_LOGE("IM store statement failed: {}", sqlite3_errmsg(handle_));
        return nullptr;
    }
    // SQLite numbers parameters from 1, so the first value in the vector fills the first
    // placeholder.
    int index = 1;
    for (const auto& value : parameters) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // An empty variant binds NULL. Text is bound with SQLITE_TRANSIENT, which makes
                // SQLite copy it, so the statement does not depend on the caller's strings.
                if constexpr (std::is_same_v<T, std::monostate>)
                    sqlite3_bind_null(statement, index);
                else if constexpr (std::is_same_v<T, int64_t>)
                    sqlite3_bind_int64(statement, index, v);
                else if constexpr (std::is_same_v<T, double>)
                    sqlite3_bind_double(statement, index, v);
                else
                    sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            },
            value);
        ++index;
    }
    return statement;
}

bool SqliteDatabase::query(const std::string& sql, const std::vector<SqlValue>& parameters,
                           const std::function<void(const SqlRow&)>& row)
{
    sqlite3_stmt* statement = prepare(sql, parameters);
    if (!statement)
        return false;
    int result = SQLITE_ROW;
    // A row is valid only inside its callback, because the next step replaces its values and
    // finalizing ends the statement.
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        if (row)
            row(SqlRow(statement));
    sqlite3_finalize(statement);
    // Anything but SQLITE_DONE is an error, even after some rows were delivered, so a caller may
    // have seen part of the result when this returns false.
    if (result != SQLITE_DONE) {
        KVR_LOGE("IM store statement failed: {}", sqlite3_errmsg(handle_));
        return false;
    }
    return true;
}

bool SqliteDatabase::run(const std::string& sql, const std::vector<SqlValue>& parameters)
{
    return query(sql, parameters, nullptr);
}

// A SELECT does not reset this count, so read it right after the INSERT, UPDATE or DELETE it is
// meant for.
int SqliteDatabase::changes() const { return sqlite3_changes(handle_); }

} // namespace svc::im
