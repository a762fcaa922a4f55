#pragma once
// The world's rows in SQLite: a table per kind (id, facts), a table per journal (seq, facts) and one
// of the counters, in memory or in a file, so a restarted service meets the world it left. The
// facts of a row are its JSON text. A stored world carries the store's version in
// PRAGMA user_version. A file is kept or refused, never read as what it is not: a new or empty file
// holds no world; a world of another version, or with a row that cannot be read, is refused.
#include "devserver/WorldState.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace store {
class Connection;
}

namespace devserver {

/// A store that holds a world this service cannot read, in words naming the file and what to do.
class StoreRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WorldStore {
public:
    /// Rows in memory, gone with the store.
    WorldStore();
    /// Rows in `file`, opened or made (private to the user). Throws store::Error when it is no database.
    explicit WorldStore(const std::filesystem::path& file);
    ~WorldStore();
    WorldStore(const WorldStore&) = delete;
    WorldStore& operator=(const WorldStore&) = delete;

    /// The world stored; nothing when the store holds none (a new or empty file). Throws
    /// StoreRefusal for a world of another store version or a row whose facts cannot be read.
    std::optional<WorldState> load();
    /// Replaces what the store holds by every row of `world`, in one transaction.
    void saveAll(const WorldState& world);
    /// Writes the rows `changes` names as `world` has them (deleting those it no longer has), in one
    /// transaction.
    void write(const WorldState& world, const WorldChanges& changes);

private:
    void makeTables();
    /// Whether any table holds a row.
    bool holdsRows();

    /// What the store is, as its refusals name it.
    std::string name_;
    std::unique_ptr<store::Connection> connection_;
};

} // namespace devserver
