// Add-or-update through the object database against a raw prepared SQLite insert of the same rows
// into the same table, each run as one transaction on a fresh file. Prints the ratio of the two.
#include "RatioMain.h"
#include "TemporaryFolder.h"
#include "foundation/Log.h"
#include "store/Database.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

// The token is the primary key, by which add-or-update tells a new record from a stored one. The
// benchmarks give every row its own token in a fresh file, so each call ends up adding a row, as
// the raw insert does.
struct BenchRecord {
    std::optional<std::string> token{};
    std::optional<std::string> name{};
    int64_t index = 0;
    static constexpr auto primaryKey = &BenchRecord::token;
};
KVR_STORE_RECORD(BenchRecord, (token, name, index))

constexpr int64_t kRows = 10'000;
// These names serve both to register the benchmarks and to find their results for the ratio, so
// the two uses cannot drift apart.
constexpr const char* kStoreRun = "StoreAddOrUpdate";
constexpr const char* kRawRun = "RawPreparedInsert";

// Built on the first call and shared by both benchmarks. Padding to five digits makes the keys
// equally long and ascending: 0 gives "token-00000" and 9999 gives "token-09999".
const std::vector<std::string>& keys()
{
    static const auto values = [] {
        std::vector<std::string> made;
        for (int64_t i = 0; i < kRows; ++i)
            made.push_back(fmt::format("token-{:05}", i));
        return made;
    }();
    return values;
}

const std::filesystem::path& benchFolder()
{
    static const auto folder = kvr::bench::makeTemporaryFolder("store-bench");
    return folder;
}

/// A fresh database file with the record's table in place; removed with its journal files.
class FreshFile {
public:
    FreshFile()
    {
        static int serial = 0;
        path = benchFolder() / fmt::format("bench-{}.realm", serial++);
        // Opening with the schema creates the file and its table. The raw benchmark depends on
        // this: it opens without SQLITE_OPEN_CREATE and prepares its insert against an existing
        // table.
        store::Database::open(configuration());
    }
    // The destructor deletes the files, so a copy going out of scope would remove them under the
    // other object.
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;
    ~FreshFile()
    {
        // The empty suffix is the database itself. Removing a file that does not exist is no
        // error, so it does not matter whether the journal files are there.
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path.string() + suffix);
    }

    store::Configuration configuration() const
    {
        return {.path = path, .schemaVersion = 1, .schema = store::Schema::of<BenchRecord>()};
    }

    std::filesystem::path path;
};

void StoreAddOrUpdate(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshFile file;
        auto db = store::Database::open(file.configuration());
        state.ResumeTiming();
        const bool written = db->write([&] {
            for (int64_t i = 0; i < kRows; ++i)
                db->addOrUpdate(BenchRecord{.token = keys()[static_cast<size_t>(i)], .name = "name", .index = i});
        });
        state.PauseTiming();
        if (!written)
            state.SkipWithError("write failed");
        // Let go while the clock is stopped, and before the file object removes the files.
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void RawPreparedInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshFile file;
        sqlite3* db = nullptr;
        sqlite3_stmt* insert = nullptr;
        sqlite3_open_v2(file.path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The names are quoted because INDEX is a keyword in SQL. Preparing happens before the
        // clock resumes, so one compiled statement serves all rows.
        sqlite3_prepare_v2(db, R"(INSERT INTO "BenchRecord" ("token", "name", "index") VALUES (?, ?, ?))", -1, &insert,
                           nullptr);
        state.ResumeTiming();
        // Without an explicit transaction SQLite would commit after every insert, and the commits
        // would swamp the cost of the rows.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int64_t i = 0; i < kRows; ++i) {
            const auto& key = keys()[static_cast<size_t>(i)];
            // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the key during the bind,
            // while the literal name lives for the whole program and can be used in place.
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, "name", -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 3, i);
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            // A stepped statement must be reset before new values can be bound to it in the next
            // pass.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // unfinalized statements.
        sqlite3_finalize(insert);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(StoreAddOrUpdate)->Name(kStoreRun)->Unit(benchmark::kMillisecond);
BENCHMARK(RawPreparedInsert)->Name(kRawRun)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ns::Log::logger().set_level(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    // An argument the library does not know ends the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    kvr::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(fmt::format("add-or-update / raw prepared insert ({} rows, one transaction)", kRows), kStoreRun, kRawRun);
    std::filesystem::remove_all(benchFolder());
    benchmark::Shutdown();
    return 0;
}
