/*
 * Turns the declared record classes into SQL and brings a database file in line with them. A Table
 * builds its statements once, on construction, so the column order fixed there is also the order
 * of result columns and bound values. Schema::applyTo reads what the file holds into one
 * StoredSchema and hands that snapshot to each table in turn. A table then settles its key index,
 * its columns and its list tables, comparing by name and issuing statements only for differences.
 */
#include "store/Schema.h"

#include "foundation/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <set>

namespace store {
namespace {

constexpr std::string_view kRowId = "\"_id\"";

// Text and links stay nullable because they can be unset. The other kinds get a default of 0,
// which SQLite needs to add a NOT NULL column to a table that may already have rows.
std::string declaration(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text:
        return "TEXT";
    case ColumnKind::Link:
        return "INTEGER";
    case ColumnKind::Integer:
    case ColumnKind::Time:
    case ColumnKind::List:
        break;
    }
    return "INTEGER NOT NULL DEFAULT 0";
}

std::vector<std::string> quotedNames(const std::vector<Column>& columns)
{
    std::vector<std::string> names;
    for (const auto& column : columns)
        names.push_back(quotedIdentifier(column.name));
    return names;
}

/// The rows of a statement of (owner, name) pairs, gathered by owner in the order they come.
std::map<std::string, std::vector<std::string>> namesByOwner(Connection& connection, const std::string& sql)
{
    // Owners are sorted by the map, while names keep the order of the rows, so the ORDER BY of the
    // statement decides the column order callers see.
    std::map<std::string, std::vector<std::string>> names;
    auto statement = connection.prepare(sql);
    while (statement.step())
        names[statement.text(0).value_or("")].push_back(statement.text(1).value_or(""));
    return names;
}

} // namespace

// The SQL is built from the member `name`, not from the moved-from argument. This works because
// `name` is declared first in the struct and so is initialised first.
ListTable::ListTable(std::string tableName)
    : name(std::move(tableName))
    , selectParts(fmt::format("SELECT \"part\" FROM {} WHERE \"owner\" = ? ORDER BY \"position\"", quotedIdentifier(name)))
    , insertLink(fmt::format("INSERT INTO {} (\"owner\", \"position\", \"part\") VALUES (?, ?, ?)", quotedIdentifier(name)))
    , deleteLinks(fmt::format("DELETE FROM {} WHERE \"owner\" = ?", quotedIdentifier(name)))
{
}

Table::Table(std::string tableName, std::optional<std::string> key, std::vector<Column> scalarColumns,
             const std::vector<std::string>& listProperties)
    : name(std::move(tableName))
    , primaryKey(std::move(key))
    , columns(std::move(scalarColumns))
{
    // List tables are named owner.property: a list `parts` of a class Draft lives in
    // "Draft.parts". applyLists() relies on this form to find list tables that are no longer
    // declared.
    for (const auto& property : listProperties)
        lists.emplace_back(name + "." + property);

    const auto names = quotedNames(columns);
    const std::vector<std::string> placeholders(columns.size(), "?");
    std::vector<std::string> assignments;
    for (const auto& column : names)
        assignments.push_back(column + " = ?");
    const auto table = quotedIdentifier(name);
    // The row id is result column 0, so the property at index i of `columns` is read from result
    // column i + 1.
    const auto selected = fmt::format("SELECT {}", kRowId) + (names.empty() ? "" : fmt::format(", {}", fmt::join(names, ", ")));

    selectAll = fmt::format("{} FROM {} ORDER BY {}", selected, table, kRowId);
    selectById = fmt::format("{} FROM {} WHERE {} = ?", selected, table, kRowId);
    if (primaryKey)
        idByKey = fmt::format("SELECT {} FROM {} WHERE {} = ?", kRowId, table, quotedIdentifier(*primaryKey));
    // A class with only lists has no columns here, and an empty column list is not valid SQL, so
    // its row is made from defaults alone.
    insert = names.empty() ? fmt::format("INSERT INTO {} DEFAULT VALUES", table)
                           : fmt::format("INSERT INTO {} ({}) VALUES ({})", table, fmt::join(names, ", "),
                                         fmt::join(placeholders, ", "));
    // Without columns the row id is set to itself, which keeps the statement valid and still takes
    // the id as its one parameter. With two columns, the values bind at 1 and 2 and the id at 3.
    update = names.empty() ? fmt::format("UPDATE {} SET {} = {} WHERE {} = ?", table, kRowId, kRowId, kRowId)
                           : fmt::format("UPDATE {} SET {} WHERE {} = ?", table, fmt::join(assignments, ", "), kRowId);
    deleteById = fmt::format("DELETE FROM {} WHERE {} = ?", table, kRowId);
}

// Returns the same columns in the same order as selectAll, so rows of both can be read alike.
std::string Table::selectWhere(std::string_view column) const
{
    // IS compares like = and also matches an unset value to an unset value.
    return fmt::format("SELECT {}{}{} FROM {} WHERE {} IS ? ORDER BY {}", kRowId, columns.empty() ? "" : ", ",
                       fmt::join(quotedNames(columns), ", "), quotedIdentifier(name), quotedIdentifier(column), kRowId);
}

std::string Table::keyIndex() const { return name + "#key"; }

StoredSchema StoredSchema::read(Connection& connection)
{
    return {namesByOwner(connection, "SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                                     "WHERE m.type = 'table' ORDER BY m.name, c.cid"),
            namesByOwner(connection, "SELECT m.name, c.name FROM sqlite_master AS m, pragma_index_info(m.name) AS c "
                                     "WHERE m.type = 'index' ORDER BY m.name, c.seqno")};
}

// The pointer leads into this object's map, so it is good only while the snapshot lives and is
// unchanged.
const std::vector<std::string>* StoredSchema::columnsOf(const std::string& name) const
{
    const auto found = tables.find(name);
    return found == tables.end() ? nullptr : &found->second;
}

const std::vector<std::string>* StoredSchema::indexedBy(const std::string& index) const
{
    const auto found = indexes.find(index);
    return found == indexes.end() ? nullptr : &found->second;
}

void Table::applyTo(Connection& connection, const StoredSchema& stored) const
{
    // A stale key index goes before the columns change: SQLite refuses to drop an indexed column.
    const auto* indexed = stored.indexedBy(keyIndex());
    // Current means that the index covers exactly the declared key. If the key moves from `a` to
    // `b`, the stored {a} differs from {b}, so the index is dropped and made again; if the class
    // loses its key, it is only dropped.
    const bool keyIndexCurrent = primaryKey && indexed && *indexed == std::vector{*primaryKey};
    if (indexed && !keyIndexCurrent)
        connection.execute(fmt::format("DROP INDEX {}", quotedIdentifier(keyIndex())));
    if (const auto* existing = stored.columnsOf(name)) {
        applyColumns(connection, *existing);
    } else {
        std::vector<std::string> definitions{fmt::format("{} INTEGER PRIMARY KEY", kRowId)};
        for (const auto& column : columns)
            definitions.push_back(fmt::format("{} {}", quotedIdentifier(column.name), declaration(column.kind)));
        connection.execute(fmt::format("CREATE TABLE {} ({})", quotedIdentifier(name), fmt::join(definitions, ", ")));
    }
    // Comes after the column step, since the key column may have been added just now. Creation
    // fails if existing rows share a key; unset keys don't clash, as SQLite treats NULLs in a
    // unique index as distinct.
    if (primaryKey && !keyIndexCurrent) {
        connection.execute(
            fmt::format("CREATE UNIQUE INDEX {} ON {} ({})", quotedIdentifier(keyIndex()), quotedIdentifier(name), quotedIdentifier(*primaryKey)));
    }
    applyLists(connection, stored);
}

void Table::applyColumns(Connection& connection, const std::vector<std::string>& existing) const
{
    // Columns are matched by name alone, so a renamed property counts as one added and one
    // dropped, and its old values are not carried over. Existing rows get NULL or 0 in an added
    // column.
    for (const auto& column : columns) {
        if (std::find(existing.begin(), existing.end(), column.name) == existing.end()) {
            KVR_LOGI("object database: {} gains {}", name, column.name);
            connection.execute(
                fmt::format("ALTER TABLE {} ADD COLUMN {} {}", quotedIdentifier(name), quotedIdentifier(column.name), declaration(column.kind)));
        }
    }
    for (const auto& stored : existing) {
        // The row id is not listed in `columns`, so it is exempted by name; otherwise it would be
        // taken for a dropped property.
        const bool declared = stored == "_id" || std::any_of(columns.begin(), columns.end(), [&](const Column& column) {
                                  return column.name == stored;
                              });
        if (!declared) {
            KVR_LOGI("object database: {} drops {}", name, stored);
            connection.execute(fmt::format("ALTER TABLE {} DROP COLUMN {}", quotedIdentifier(name), quotedIdentifier(stored)));
        }
    }
}

void Table::applyLists(Connection& connection, const StoredSchema& stored) const
{
    std::set<std::string> declared;
    for (const auto& list : lists) {
        declared.insert(list.name);
        if (!stored.columnsOf(list.name))
            connection.execute(fmt::format("CREATE TABLE {} (\"owner\" INTEGER NOT NULL, \"position\" INTEGER NOT NULL, "
                                           "\"part\" INTEGER NOT NULL)",
                                           quotedIdentifier(list.name)));
        // Checked apart from the table, so a list table that lacks its index gains one. Both
        // reading and deleting links look them up by owner.
        if (!stored.indexedBy(list.name + "#owner"))
            connection.execute(fmt::format("CREATE INDEX {} ON {} (\"owner\")", quotedIdentifier(list.name + "#owner"),
                                           quotedIdentifier(list.name)));
    }
    // The dot keeps other classes out: "Draft." matches "Draft.parts" but not "DraftNote".
    // Dropping a table also drops its indexes, and the loop walks the snapshot, so the drops don't
    // disturb it.
    const auto prefix = name + ".";
    for (const auto& held : stored.tables) {
        const auto& table = held.first;
        if (table.starts_with(prefix) && !declared.contains(table)) {
            KVR_LOGI("object database: drops the list table {}", table);
            connection.execute(fmt::format("DROP TABLE {}", quotedIdentifier(table)));
        }
    }
}

void Schema::applyTo(Connection& connection) const
{
    // One snapshot serves all tables because each changes only names derived from its own. No
    // transaction is opened here; one held by the caller makes the whole change atomic.
    const auto stored = StoredSchema::read(connection);
    for (const auto* table : tables_)
        table->applyTo(connection, stored);
}

} // namespace store
