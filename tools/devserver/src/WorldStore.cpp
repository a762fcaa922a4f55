/*
 * Keeps a WorldState in SQLite: a table per kind with each row's JSON under its id, a table per
 * journal with its rows under their index, and one table of counters. load() reads it all back
 * into one JSON document, or gives nothing when the store is still empty. saveAll() replaces the
 * whole content and stamps the version, while write() stores just the named changes. write()
 * creates no tables, so a load() that returned a world or a saveAll() has to come first.
 */
#include "devserver/WorldStore.h"

#include "foundation/JsonReader.h"
#include "store/Sqlite.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

// The layout of the tables; a file of another version is refused, never read as this one.
constexpr int kStoreVersion = 12;
constexpr const char* kCounters = "counters";

// SQL cannot bind a table name as a parameter, so it goes into the statement text as a quoted
// identifier.
std::string table(const std::string& name) { return store::quotedIdentifier(name); }

// A null row stands for one the world no longer has and deletes the id; otherwise the row is
// inserted or its facts are replaced.
void writeRow(store::Connection& connection, const std::string& kind, const std::string& id, const nlohmann::json* row)
{
    if (!row) {
        auto statement = connection.prepare(fmt::format("DELETE FROM {} WHERE id = ?", table(kind)));
        statement.bindText(1, id);
        statement.run();
        return;
    }
    auto statement = connection.prepare(fmt::format("INSERT INTO {} (id, facts) VALUES (?, ?) ON CONFLICT (id) DO UPDATE SET facts = excluded.facts", table(kind)));
    statement.bindText(1, id);
    statement.bindText(2, row->dump());
    statement.run();
}

// The array index becomes seq, starting at 0, which lets load() restore the order.
void writeJournalRow(store::Connection& connection, const std::string& journal, std::size_t index, const nlohmann::json& row)
{
    auto statement = connection.prepare(fmt::format("INSERT OR REPLACE INTO {} (seq, facts) VALUES (?, ?)", table(journal)));
    statement.bindInteger(1, static_cast<std::int64_t>(index));
    statement.bindText(2, row.dump());
    statement.run();
}

void writeCounter(store::Connection& connection, const std::string& counter, const nlohmann::json& value)
{
    auto statement = connection.prepare(fmt::format("INSERT OR REPLACE INTO {} (name, next) VALUES (?, ?)", table(kCounters)));
    statement.bindText(1, counter);
    // What is no integer is stored as 1, the value load() also falls back on.
    statement.bindInteger(2, value.is_number_integer() ? value.get<std::int64_t>() : 1);
    statement.run();
}

} // namespace

WorldStore::WorldStore() : name_("the world's rows in memory"), connection_(std::make_unique<store::Connection>()) {}

WorldStore::WorldStore(const std::filesystem::path& file) : name_("the state file " + file.string()), connection_(std::make_unique<store::Connection>(file))
{
    // One writer, the service; a commit waits for the log, not for the disk.
    connection_->execute("PRAGMA journal_mode = WAL");
    connection_->execute("PRAGMA synchronous = NORMAL");
    // The pages read stay in memory (32 MiB): SQLite's own 2 MiB hold the seed's file but not a world
    // ten times larger, whose writes would read their pages back from the file.
    connection_->execute("PRAGMA cache_size = -32768");
}

WorldStore::~WorldStore() = default;

void WorldStore::makeTables()
{
    // Tables already there are left as they are, so changed columns need a new kStoreVersion, not
    // just an edit here.
    for (const auto& kind : worldKinds())
        connection_->execute(fmt::format("CREATE TABLE IF NOT EXISTS {} (id TEXT PRIMARY KEY, facts TEXT NOT NULL)", table(kind)));
    for (const auto& journal : worldJournals())
        connection_->execute(fmt::format("CREATE TABLE IF NOT EXISTS {} (seq INTEGER PRIMARY KEY, facts TEXT NOT NULL)", table(journal)));
    connection_->execute(fmt::format("CREATE TABLE IF NOT EXISTS {} (name TEXT PRIMARY KEY, next INTEGER NOT NULL)", table(kCounters)));
}

// Looks at every table in the file, not just the known ones, so that rows of an unknown layout
// count too.
bool WorldStore::holdsRows()
{
    std::vector<std::string> tables;
    for (auto statement = connection_->prepare("SELECT name FROM sqlite_master WHERE type = 'table'"); statement.step();)
        tables.push_back(statement.text(0).value_or(""));
    return std::any_of(tables.begin(), tables.end(), [this](const std::string& name) {
        return connection_->prepare(fmt::format("SELECT 1 FROM {} LIMIT 1", table(name))).step();
    });
}

std::optional<WorldState> WorldStore::load()
{
    auto version = connection_->prepare("PRAGMA user_version");
    // SQLite reports 0 for a file whose version was never set. saveAll() sets it, so a saved world
    // without rows still loads as a world.
    const auto stored = version.step() ? version.integer(0).value_or(0) : 0;
    // A new file, or an empty one, holds no world; a world of another layout is kept as it is.
    if (stored == 0 && !holdsRows())
        return std::nullopt;
    if (stored != kStoreVersion)
        throw StoreRefusal(fmt::format("{} holds a world of store version {}, and this service keeps version {}: start with --reset to "
                                       "seed a new world in its place, or give another --state file",
                                       name_, stored, kStoreVersion));
    makeTables(); // the tables a later layout of this version added
    auto document = nlohmann::json::object();
    // The queries that use this must select facts as their second column, since it reads column 1.
    // One unreadable row refuses the whole load.
    const auto facts = [this](const store::Statement& statement, const std::string& kind, const std::string& id) {
        const auto text = statement.text(1);
        auto read = text ? ns::JsonReader::read(*text) : ns::JsonReader::Result();
        if (!read)
            throw StoreRefusal(fmt::format("{} holds a row of {} that cannot be read (id {}: {}): mend it, or start with --reset", name_, kind,
                                           id, text ? read.reason() : "no facts"));
        return std::move(read.value);
    };
    for (const auto& kind : worldKinds()) {
        auto& rows = document[kind] = nlohmann::json::object();
        for (auto statement = connection_->prepare(fmt::format("SELECT id, facts FROM {}", table(kind))); statement.step();) {
            const auto id = statement.text(0).value_or("");
            rows[id] = facts(statement, kind, id);
        }
    }
    for (const auto& journal : worldJournals()) {
        auto& rows = document[journal] = nlohmann::json::array();
        // Rows are appended in seq order, so a gap closes: seq 0, 1 and 3 become indexes 0, 1 and
        // 2.
        for (auto statement = connection_->prepare(fmt::format("SELECT seq, facts FROM {} ORDER BY seq", table(journal))); statement.step();)
            rows.push_back(facts(statement, journal, std::to_string(statement.integer(0).value_or(0))));
    }
    // Counters sit at the top level of the document beside the kinds and journals, where saveAll()
    // finds them again.
    for (auto statement = connection_->prepare(fmt::format("SELECT name, next FROM {}", table(kCounters))); statement.step();)
        document[statement.text(0).value_or("")] = statement.integer(1).value_or(1);
    return WorldState(std::move(document));
}

void WorldStore::saveAll(const WorldState& world)
{
    store::Transaction transaction(*connection_);
    makeTables();
    for (const auto& kind : worldKinds()) {
        // Clears the rows the world no longer has, which the upserts alone would leave behind.
        connection_->execute(fmt::format("DELETE FROM {}", table(kind)));
        for (const auto& [id, row] : world.rows(kind).items())
            writeRow(*connection_, kind, id, &row);
    }
    for (const auto& journal : worldJournals()) {
        connection_->execute(fmt::format("DELETE FROM {}", table(journal)));
        const auto& rows = world.journal(journal);
        for (std::size_t index = 0; index < rows.size(); ++index)
            writeJournalRow(*connection_, journal, index, rows[index]);
    }
    connection_->execute(fmt::format("DELETE FROM {}", table(kCounters)));
    // Kinds are objects and journals are arrays, so the integers at the top level are the
    // counters.
    for (const auto& [name, value] : world.document().items())
        if (value.is_number_integer())
            writeCounter(*connection_, name, value);
    connection_->execute(fmt::format("PRAGMA user_version = {}", kStoreVersion));
    transaction.commit();
}

void WorldStore::write(const WorldState& world, const WorldChanges& changes)
{
    if (changes.empty())
        return;
    store::Transaction transaction(*connection_);
    // The world already holds the changes: an id it no longer has gives a null row, which deletes
    // it from the table.
    for (const auto& [kind, id] : changes.rows)
        writeRow(*connection_, kind, id, world.row(kind, id));
    // Rewrites a journal from its first changed index to its end: with first 3 and 5 rows, seq 3
    // and 4 are written; with first 5, nothing is.
    for (const auto& [journal, first] : changes.journalsFrom) {
        const auto& rows = world.journal(journal);
        for (auto index = first; index < rows.size(); ++index)
            writeJournalRow(*connection_, journal, index, rows[index]);
    }
    for (const auto& counter : changes.counters)
        writeCounter(*connection_, counter, world.document()[counter]);
    transaction.commit();
}

} // namespace devserver
