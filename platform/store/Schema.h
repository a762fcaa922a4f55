#pragma once
// The tables that hold the declared record classes, the SQL that reads and writes them, and the
// step that brings the tables of an existing file to the declared classes (adding and dropping
// columns, creating tables) while keeping every row.
#include "store/Record.h"
#include "store/Sqlite.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace store {

struct Column {
    std::string name;
    ColumnKind kind;
};

/// The tables and indexes a file holds, with their columns in order, read in two statements before
/// any change: asked table by table, an opening spent several statements on each table it found
/// already as declared.
struct StoredSchema {
    static StoredSchema read(Connection& connection);

    /// The columns of `name`; nothing when the file holds no such table.
    const std::vector<std::string>* columnsOf(const std::string& name) const;
    /// The columns the index `index` covers; nothing when the file holds no such index.
    const std::vector<std::string>* indexedBy(const std::string& index) const;

    std::map<std::string, std::vector<std::string>> tables;
    std::map<std::string, std::vector<std::string>> indexes;
};

/// The links of one to-many property: rows of (owner, position, part).
struct ListTable {
    explicit ListTable(std::string tableName);

    std::string name;
    std::string selectParts; // owner -> part ids in list order
    std::string insertLink;  // owner, position, part
    std::string deleteLinks; // owner
};

/// The table of one record class. Each row has a hidden "_id"; the primary key, when declared, is
/// a unique text column. Links hold the "_id" of their part.
struct Table {
    Table(std::string tableName, std::optional<std::string> key, std::vector<Column> scalarColumns,
          const std::vector<std::string>& listProperties);

    /// The statement that reads rows whose `column` equals the one bound value.
    std::string selectWhere(std::string_view column) const;
    /// Creates the table, or brings an existing one to the declared columns, given what the file
    /// held before (`stored`); a table that already matches takes no statement.
    void applyTo(Connection& connection, const StoredSchema& stored) const;

    std::string name;
    std::optional<std::string> primaryKey;
    std::vector<Column> columns; // in declaration order, lists left out
    std::vector<ListTable> lists;

    std::string selectAll;
    std::string selectById;
    std::string idByKey;
    std::string insert;
    std::string update; // columns..., then "_id"
    std::string deleteById;

private:
    std::string keyIndex() const;
    void applyColumns(Connection& connection, const std::vector<std::string>& existing) const;
    void applyLists(Connection& connection, const StoredSchema& stored) const;
};

template <Record T> Table describeTable()
{
    std::optional<std::string> key;
    if constexpr (KeyedRecord<T>)
        key = std::string(propertyName<T>(T::primaryKey));
    std::vector<Column> columns;
    std::vector<std::string> lists;
    forEachProperty<T>([&](auto property) {
        constexpr ColumnKind kind = Property<PropertyType<T, decltype(property)>>::kind;
        if constexpr (kind == ColumnKind::List)
            lists.emplace_back(property.name);
        else
            columns.push_back(Column{property.name, kind});
    });
    return Table(std::string(recordName<T>()), std::move(key), std::move(columns), lists);
}

/// The table of T, described once.
template <Record T> const Table& tableOf()
{
    static const Table table = describeTable<T>();
    return table;
}

/// The record classes of one database, with every part class they link to.
class Schema {
public:
    template <Record... Classes> static Schema of()
    {
        Schema schema;
        (schema.collect<Classes>(), ...);
        return schema;
    }

    /// Creates the missing tables and brings the existing ones to their declarations.
    void applyTo(Connection& connection) const;

private:
    template <Record T> void collect()
    {
        const Table& described = tableOf<T>();
        for (const auto* table : tables_) {
            if (table == &described)
                return;
        }
        tables_.push_back(&described);
        forEachProperty<T>([&](auto property) {
            using Type = Property<PropertyType<T, decltype(property)>>;
            if constexpr (Type::kind == ColumnKind::Link || Type::kind == ColumnKind::List)
                collect<typename Type::Part>();
        });
    }

    /// Each class's table as tableOf() describes it once for the program: a schema made anew copies
    /// none of their statements.
    std::vector<const Table*> tables_;
};

} // namespace store
