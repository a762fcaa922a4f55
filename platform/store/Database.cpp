/*
 * Opens and migrates the SQLite file behind the object database, holds the default instance and
 * runs changes in transactions. open() migrates a connection before handing it out,
 * defaultDatabase() calls open() on first use and remembers a failure, and write() provides the
 * transaction that requireWriteTransaction() insists on. Storage failures travel as Error, while
 * misuse of transactions raises std::logic_error.
 */
#include "store/Database.h"

#include "foundation/DataRoot.h"

namespace store {
namespace {

struct DefaultDatabase {
    std::optional<Configuration> configuration;
    std::unique_ptr<Database> database;
    // Remembers a failed opening, so later calls return null without trying or logging again until
    // the configuration is set or reset.
    bool failed = false;
};

DefaultDatabase& defaultState()
{
    static DefaultDatabase state;
    return state;
}

} // namespace

std::filesystem::path Database::defaultPath() { return ns::DataRoot::documents() / kDefaultFileName; }

std::unique_ptr<Database> Database::open(const Configuration& configuration)
{
    const auto path = configuration.path.empty() ? defaultPath() : configuration.path;
    try {
        std::unique_ptr<Database> database(new Database(path));
        database->migrate(configuration);
        return database;
    } catch (const Error& error) {
        throw Error(fmt::format("{}: {}", path.string(), error.what()));
    }
}

Database::Database(std::filesystem::path path) : path_(std::move(path)), connection_(path_) {}

void Database::migrate(const Configuration& configuration)
{
    // The first statement that reads the file is where a file that is not a database fails.
    connection_.execute("PRAGMA journal_mode = WAL");
    // Starts after the journal mode is set, because SQLite cannot switch to WAL inside a
    // transaction. Table changes and the version number are committed together, so a failure keeps
    // the old version with the old tables.
    Transaction transaction(connection_);
    int stored = 0;
    {
        // The enclosing block finishes this statement before the tables are changed. A new file
        // reports version 0.
        auto statement = connection_.prepare("PRAGMA user_version");
        if (statement.step())
            stored = static_cast<int>(statement.integer(0).value_or(0));
    }
    // Applied on every opening, even when the versions match. The version only decides whether the
    // number is logged and rewritten, and a lower configured version is written too.
    configuration.schema.applyTo(connection_);
    if (stored != configuration.schemaVersion) {
        KVR_LOGI("object database schema version {} -> {}", stored, configuration.schemaVersion);
        // PRAGMA takes no bound parameters; the version is an integer, never text.
        connection_.execute(fmt::format("PRAGMA user_version = {}", configuration.schemaVersion));
    }
    transaction.commit();
}

void Database::setDefaultConfiguration(Configuration configuration)
{
    auto& state = defaultState();
    // Closes the old database at once, so pointers returned earlier by defaultDatabase() become
    // invalid.
    state.database.reset();
    state.failed = false;
    state.configuration = std::move(configuration);
}

Database* Database::defaultDatabase()
{
    auto& state = defaultState();
    if (state.database || state.failed)
        return state.database.get();
    if (!state.configuration) {
        state.failed = true;
        KVR_LOGE("the object database has no default configuration");
        return nullptr;
    }
    try {
        state.database = open(*state.configuration);
    } catch (const Error& error) {
        state.failed = true;
        KVR_LOGE("the object database cannot be opened: {}", error.what());
    }
    return state.database.get();
}

void Database::resetDefault()
{
    auto& state = defaultState();
    state.database.reset();
    state.configuration.reset();
    state.failed = false;
}

bool Database::write(const std::function<void()>& changes)
{
    // Thrown outside the try block, so nesting reaches the caller as an exception instead of a
    // false result.
    if (inWriteTransaction())
        throw std::logic_error("object database write transactions do not nest");
    try {
        Transaction transaction(connection_);
        // An Error thrown in here undoes the earlier changes of the same call too: an
        // addOrUpdate() without a primary key after a valid one leaves neither stored, and write()
        // returns false.
        changes();
        transaction.commit();
        return true;
    } catch (const Error& error) {
        KVR_LOGE("object database write rolled back: {}", error.what());
        return false;
    }
}

void Database::requireWriteTransaction(std::string_view operation) const
{
    if (!inWriteTransaction())
        throw std::logic_error(fmt::format("object database {} outside a write transaction", operation));
}

std::optional<int64_t> Database::rowIdForKey(const Table& table, std::string_view key)
{
    auto statement = connection_.prepare(table.idByKey);
    statement.bindText(1, std::string(key));
    if (!statement.step())
        return std::nullopt;
    return statement.integer(0);
}

std::vector<int64_t> Database::partIds(const ListTable& list, int64_t owner)
{
    // The ids are collected in full before returning, so callers can load or delete parts without
    // this query still being stepped.
    std::vector<int64_t> ids;
    auto statement = connection_.prepare(list.selectParts);
    statement.bindInteger(1, owner);
    while (statement.step())
        ids.push_back(statement.integer(0).value_or(0));
    return ids;
}

void Database::logReadFailure(std::string_view className, const Error& error) const
{
    KVR_LOGE("object database read of {} failed: {}", className, error.what());
}

} // namespace store
