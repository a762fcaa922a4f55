#pragma once
// The local object database: one SQLite file, one table per record class, looked up by primary
// key and changed in write transactions. All access happens on the main queue.
//
//     auto* db = store::Database::defaultDatabase();
//     auto city = db->objectForPrimaryKey<CityInfoRLM>("CityInfo");
//     db->write([&] { db->addOrUpdate(CityInfoRLM{.token = "CityInfo", ...}); });
#include "foundation/Log.h"
#include "store/Record.h"
#include "store/Schema.h"
#include "store/Sqlite.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace store {

struct Configuration {
    /// The database file; empty means the default file (Database::defaultPath()).
    std::filesystem::path path{};
    /// Kept in the file. A file of another version has its tables brought to `schema` on opening.
    int schemaVersion = 0;
    Schema schema{};
};

class Database {
public:
    static constexpr std::string_view kDefaultFileName = "KvrNest.realm";
    /// "KvrNest.realm" in the Documents folder of the data root.
    static std::filesystem::path defaultPath();

    /// Opens the file (creating it, private to the user, when missing) and brings its tables to the
    /// configured schema. Throws Error when the file cannot be opened or is not a database.
    static std::unique_ptr<Database> open(const Configuration& configuration);

    /// The configuration every later defaultDatabase() opens; closes the database opened before.
    static void setDefaultConfiguration(Configuration configuration);
    /// The database of the default configuration, opened on first use; nothing (after one logged
    /// line) when there is no default configuration or its file cannot be opened.
    static Database* defaultDatabase();
    /// Forgets the default configuration and closes its database.
    static void resetDefault();

    const std::filesystem::path& path() const { return path_; }

    /// Runs `changes` as one transaction: committed when it returns, rolled back when it throws.
    /// A storage failure is logged and gives false; any other exception is passed on after the
    /// rollback. Transactions do not nest.
    bool write(const std::function<void()>& changes);
    bool inWriteTransaction() const { return connection_.inTransaction(); }

    // Reads. A storage failure is logged and reads as nothing.

    /// The record of class T whose primary key is `key`, with its parts.
    template <KeyedRecord T> std::optional<T> objectForPrimaryKey(std::string_view key);
    /// Every record of class T, parts of other records included, in the order they were stored.
    template <Record T> std::vector<T> allObjects();
    /// The records of class T whose `property` equals `value`.
    template <Record T, class M> std::vector<T> objectsWhere(M T::*property, const std::type_identity_t<M>& value);

    // Changes; only inside write().

    /// Stores `record` under its primary key, replacing the record stored there. The parts it
    /// links to are stored with it; the parts of the replaced record are deleted.
    template <KeyedRecord T> void addOrUpdate(const T& record);
    /// Deletes the record stored under the primary key of `record`, with its parts.
    template <KeyedRecord T> void deleteObject(const T& record);

private:
    explicit Database(std::filesystem::path path);
    void migrate(const Configuration& configuration);
    void requireWriteTransaction(std::string_view operation) const;
    std::optional<int64_t> rowIdForKey(const Table& table, std::string_view key);
    std::vector<int64_t> partIds(const ListTable& list, int64_t owner);
    void logReadFailure(std::string_view className, const Error& error) const;

    template <Record T> struct Row {
        T value;
        int64_t rowId = 0;
        std::vector<std::optional<int64_t>> links;
    };
    template <Record T, class Bind> std::vector<T> load(const std::string& sql, Bind&& bind);
    template <Record T> Row<T> readRow(const Statement& statement);
    template <Record T> void loadParts(Row<T>& row);
    template <Record T> int64_t writeRow(const T& record, std::optional<int64_t> existing);
    template <Record T> void deleteParts(int64_t rowId);
    template <Record T> void deleteRow(int64_t rowId);
    template <Record T, class Read> auto guardedRead(Read&& read) -> decltype(read());

    std::filesystem::path path_;
    Connection connection_;
};

// Values as they are kept: text as TEXT, integers, booleans and dates (nanoseconds since 1970)
// as INTEGER.

inline void bindValue(Statement& statement, int index, const std::optional<std::string>& value)
{
    statement.bindText(index, value);
}
inline void bindValue(Statement& statement, int index, int64_t value) { statement.bindInteger(index, value); }
inline void bindValue(Statement& statement, int index, bool value) { statement.bindInteger(index, value ? 1 : 0); }
inline void bindValue(Statement& statement, int index, Date value)
{
    statement.bindInteger(index, std::chrono::duration_cast<std::chrono::nanoseconds>(value.time_since_epoch()).count());
}

template <class M> M readValue(const Statement& statement, int column)
{
    if constexpr (std::is_same_v<M, std::optional<std::string>>) {
        return statement.text(column);
    } else {
        const int64_t stored = statement.integer(column).value_or(0);
        if constexpr (std::is_same_v<M, bool>)
            return stored != 0;
        else if constexpr (std::is_same_v<M, Date>)
            return Date(std::chrono::duration_cast<Date::duration>(std::chrono::nanoseconds(stored)));
        else
            return stored;
    }
}

template <Record T> constexpr bool hasParts()
{
    bool found = false;
    forEachProperty<T>([&](auto property) {
        constexpr ColumnKind kind = Property<PropertyType<T, decltype(property)>>::kind;
        found = found || kind == ColumnKind::Link || kind == ColumnKind::List;
    });
    return found;
}

template <Record T, class Read> auto Database::guardedRead(Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const Error& error) {
        logReadFailure(recordName<T>(), error);
        return {};
    }
}

template <KeyedRecord T> std::optional<T> Database::objectForPrimaryKey(std::string_view key)
{
    return guardedRead<T>([&]() -> std::optional<T> {
        const auto& table = tableOf<T>();
        auto rows = load<T>(table.selectWhere(*table.primaryKey),
                            [&](Statement& statement) { statement.bindText(1, std::string(key)); });
        if (rows.empty())
            return std::nullopt;
        return std::move(rows.front());
    });
}

template <Record T> std::vector<T> Database::allObjects()
{
    return guardedRead<T>([&] { return load<T>(tableOf<T>().selectAll, [](Statement&) {}); });
}

template <Record T, class M>
std::vector<T> Database::objectsWhere(M T::*property, const std::type_identity_t<M>& value)
{
    static_assert(Property<M>::kind != ColumnKind::Link && Property<M>::kind != ColumnKind::List,
                  "filter on a text, integer, boolean or date property");
    return guardedRead<T>([&] {
        return load<T>(tableOf<T>().selectWhere(propertyName<T>(property)),
                       [&](Statement& statement) { bindValue(statement, 1, value); });
    });
}

template <KeyedRecord T> void Database::addOrUpdate(const T& record)
{
    requireWriteTransaction("addOrUpdate");
    const auto& key = record.*T::primaryKey;
    if (!key)
        throw Error(fmt::format("a {} without a primary key cannot be stored", recordName<T>()));
    const auto existing = rowIdForKey(tableOf<T>(), *key);
    if (existing)
        deleteParts<T>(*existing);
    writeRow(record, existing);
}

template <KeyedRecord T> void Database::deleteObject(const T& record)
{
    requireWriteTransaction("deleteObject");
    const auto& key = record.*T::primaryKey;
    if (const auto existing = key ? rowIdForKey(tableOf<T>(), *key) : std::nullopt)
        deleteRow<T>(*existing);
}

template <Record T, class Bind> std::vector<T> Database::load(const std::string& sql, Bind&& bind)
{
    // Every row is read before any part is, so no statement is ever stepped while in use.
    std::vector<Row<T>> rows;
    {
        auto statement = connection_.prepare(sql);
        bind(statement);
        while (statement.step())
            rows.push_back(readRow<T>(statement));
    }
    std::vector<T> records;
    records.reserve(rows.size());
    for (auto& row : rows) {
        loadParts(row);
        records.push_back(std::move(row.value));
    }
    return records;
}

template <Record T> Database::Row<T> Database::readRow(const Statement& statement)
{
    Row<T> row;
    row.rowId = statement.integer(0).value_or(0);
    int column = 1;
    forEachProperty<T>([&](auto property) {
        using Type = PropertyType<T, decltype(property)>;
        constexpr ColumnKind kind = Property<Type>::kind;
        if constexpr (kind == ColumnKind::Link)
            row.links.push_back(statement.integer(column++));
        else if constexpr (kind != ColumnKind::List)
            row.value.*property.pointer = readValue<Type>(statement, column++);
    });
    return row;
}

template <Record T> void Database::loadParts(Row<T>& row)
{
    if constexpr (hasParts<T>()) {
        size_t link = 0;
        size_t list = 0;
        forEachProperty<T>([&](auto property) {
            using Type = Property<PropertyType<T, decltype(property)>>;
            if constexpr (Type::kind == ColumnKind::Link) {
                if (const auto partId = row.links[link++]) {
                    auto parts = load<typename Type::Part>(tableOf<typename Type::Part>().selectById,
                                                           [&](Statement& statement) { statement.bindInteger(1, partId); });
                    if (!parts.empty())
                        row.value.*property.pointer = std::move(parts.front());
                }
            } else if constexpr (Type::kind == ColumnKind::List) {
                for (const int64_t partId : partIds(tableOf<T>().lists[list++], row.rowId)) {
                    auto parts = load<typename Type::Part>(tableOf<typename Type::Part>().selectById,
                                                           [&](Statement& statement) { statement.bindInteger(1, partId); });
                    for (auto& part : parts)
                        (row.value.*property.pointer).push_back(std::move(part));
                }
            }
        });
    }
}

template <Record T> int64_t Database::writeRow(const T& record, std::optional<int64_t> existing)
{
    const auto& table = tableOf<T>();
    // A linked part is stored first: the row keeps its id.
    std::vector<std::optional<int64_t>> links;
    forEachProperty<T>([&](auto property) {
        using Type = Property<PropertyType<T, decltype(property)>>;
        if constexpr (Type::kind == ColumnKind::Link) {
            const auto& part = record.*property.pointer;
            links.push_back(part ? std::optional(writeRow(*part, std::nullopt)) : std::nullopt);
        }
    });
    int64_t rowId = 0;
    {
        auto statement = connection_.prepare(existing ? table.update : table.insert);
        int index = 1;
        size_t link = 0;
        forEachProperty<T>([&](auto property) {
            constexpr ColumnKind kind = Property<PropertyType<T, decltype(property)>>::kind;
            if constexpr (kind == ColumnKind::Link)
                statement.bindInteger(index++, links[link++]);
            else if constexpr (kind != ColumnKind::List)
                bindValue(statement, index++, record.*property.pointer);
        });
        if (existing)
            statement.bindInteger(index, *existing);
        statement.run();
        rowId = existing ? *existing : connection_.lastInsertRowId();
    }
    size_t list = 0;
    forEachProperty<T>([&](auto property) {
        using Type = Property<PropertyType<T, decltype(property)>>;
        if constexpr (Type::kind == ColumnKind::List) {
            const auto& listTable = table.lists[list++];
            int64_t position = 0;
            for (const auto& part : record.*property.pointer) {
                const int64_t partId = writeRow(part, std::nullopt);
                auto statement = connection_.prepare(listTable.insertLink);
                statement.bindInteger(1, rowId);
                statement.bindInteger(2, position++);
                statement.bindInteger(3, partId);
                statement.run();
            }
        }
    });
    return rowId;
}

template <Record T> void Database::deleteParts(int64_t rowId)
{
    if constexpr (hasParts<T>()) {
        const auto& table = tableOf<T>();
        std::vector<std::optional<int64_t>> links;
        {
            auto statement = connection_.prepare(table.selectById);
            statement.bindInteger(1, rowId);
            if (statement.step())
                links = readRow<T>(statement).links;
        }
        size_t link = 0;
        size_t list = 0;
        forEachProperty<T>([&](auto property) {
            using Type = Property<PropertyType<T, decltype(property)>>;
            if constexpr (Type::kind == ColumnKind::Link) {
                if (link < links.size() && links[link])
                    deleteRow<typename Type::Part>(*links[link]);
                ++link;
            } else if constexpr (Type::kind == ColumnKind::List) {
                const auto& listTable = table.lists[list++];
                for (const int64_t partId : partIds(listTable, rowId))
                    deleteRow<typename Type::Part>(partId);
                auto statement = connection_.prepare(listTable.deleteLinks);
                statement.bindInteger(1, rowId);
                statement.run();
            }
        });
    }
}

template <Record T> void Database::deleteRow(int64_t rowId)
{
    deleteParts<T>(rowId);
    auto statement = connection_.prepare(tableOf<T>().deleteById);
    statement.bindInteger(1, rowId);
    statement.run();
}

} // namespace store
