// Costs of the model layer: archiving 1,000 models to a file and reading them back, and mapping a
// page of 20 orders from JSON text against parsing the same text alone. Prints the ratios at the end.
#include "Models/KvrModelMapper.h"
#include "RatioMain.h"
#include "TemporaryFolder.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench_model {

using Text = std::optional<std::string>;

/// Shaped like a play order: thirty text keys.
struct Order : kvr::KvrModel {
    // Thirty fields, all optional text. A key added here must also go into the description below,
    // since orderJson walks the described properties and not this declaration.
    Text id, user_id, god_id, store_id, begin_time, end_time, price, reduce_money, total_fee, pay_fee;
    Text extra_fee, pay_type, account_type, create_time, confirm_time, status, pre_status, finish_time, is_rate,
        is_shensu;
    Text rate_score, rate_content, rate_time, god_is_rate, memo, coupon_id, hours, order_type, play_category,
        game_name;
};
KVR_DESCRIBE_STRUCT(Order, (kvr::KvrModel),
                    (id, user_id, god_id, store_id, begin_time, end_time, price, reduce_money, total_fee, pay_fee,
                     extra_fee, pay_type, account_type, create_time, confirm_time, status, pre_status, finish_time,
                     is_rate, is_shensu, rate_score, rate_content, rate_time, god_is_rate, memo, coupon_id, hours,
                     order_type, play_category, game_name))

nlohmann::json orderJson(int index)
{
    // Every third property visited gets a number and the rest get text, so the thirty fields above
    // give ten numbers and twenty strings. With index 7, column 3 becomes 703 and column 4 becomes
    // "2024-05-01 12:00:4 订单". The numbers meet text fields, so mapping has conversions to do as
    // well as plain copies.
    nlohmann::json order = nlohmann::json::object();
    // An empty order that only supplies property names; the callback ignores the values.
    const Order names;
    int column = 0;
    ns::forEachProperty(names, [&](std::string_view name, const Text&) {
        if (column % 3 == 0)
            order[std::string(name)] = index * 100 + column; // numbers, as the server sends some keys
        else
            order[std::string(name)] = "2024-05-01 12:00:" + std::to_string(column) + " 订单";
        ++column;
    });
    return order;
}

std::string pageText(int count)
{
    // Starts as an array and not as null, so a count of 0 still gives an empty list under
    // "result".
    auto list = nlohmann::json::array();
    for (int index = 0; index < count; ++index)
        list.push_back(orderJson(index));
    // Each inner brace pair starts with a string, so nlohmann::json builds an object here, not an
    // array of arrays.
    return nlohmann::json{{"code", "8000"}, {"result", list}}.dump();
}

// The parse is inside the timed loop, so this measures parsing plus mapping. Against
// ParseOrderPage, a ratio of 3 would mean that the mapping alone costs about two parses.
void MapOrderPage(benchmark::State& state)
{
    const std::string text = pageText(20);
    for (auto _ : state) {
        // The reply is const, so looking up "result" cannot insert it: the key has to be in the
        // text.
        const auto reply = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(kvr::KvrModelMapper::modelsFromJson<Order>(reply["result"]));
    }
}
BENCHMARK(MapOrderPage);

void ParseOrderPage(benchmark::State& state)
{
    const std::string text = pageText(20);
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(ParseOrderPage);

// One path shared by the three archive benchmarks, each of which writes the file itself. It is
// worked out on every call, so main must set the home before any benchmark runs.
std::filesystem::path archivePath()
{
    return ns::DataRoot::documents() / ".benchArchiver";
}

std::vector<std::shared_ptr<Order>> thousandOrders()
{
    return kvr::KvrModelMapper::modelsFromJson<Order>(nlohmann::json::parse(pageText(1000))["result"]);
}

void ArchiveThousandOrders(benchmark::State& state)
{
    // Made before the loop, so only the archiving is timed; each pass writes to the same path
    // again.
    const auto orders = thousandOrders();
    for (auto _ : state)
        benchmark::DoNotOptimize(ns::KeyedArchiver::archiveRootObject(orders, archivePath()));
}
BENCHMARK(ArchiveThousandOrders)->Unit(benchmark::kMillisecond);

void UnarchiveThousandOrders(benchmark::State& state)
{
    // Written here and not left to ArchiveThousandOrders, so this benchmark also works when it is
    // run alone.
    ns::KeyedArchiver::archiveRootObject(thousandOrders(), archivePath());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<Order>>>(archivePath()));
}
BENCHMARK(UnarchiveThousandOrders)->Unit(benchmark::kMillisecond);

void ParseThousandOrderArchive(benchmark::State& state)
{
    ns::KeyedArchiver::archiveRootObject(thousandOrders(), archivePath());
    // The file is read again on every pass, as unarchiving from a path must do, so the ratio of
    // the two compares what happens after the bytes are loaded.
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(*ns::Files::read(archivePath())));
}
BENCHMARK(ParseThousandOrderArchive)->Unit(benchmark::kMillisecond);

} // namespace bench_model

int main(int argc, char** argv)
{
    const auto folder = kvr::bench::makeTemporaryFolder("kestrova-bench");
    // Comes before the benchmarks, so that the archive lands under the temporary folder, which is
    // removed at the end.
    ns::DataRoot::setHome(folder);
    ns::Log::logger().set_level(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    kvr::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The last two arguments are the registered benchmark names, numerator first; renaming a
    // benchmark function means changing them here too.
    reporter.printRatio("mapping a 20-order page / parsing it", "MapOrderPage", "ParseOrderPage");
    reporter.printRatio("reading 1,000 archived orders / parsing the file", "UnarchiveThousandOrders",
                        "ParseThousandOrderArchive");
    reporter.printRatio("writing 1,000 orders / reading them", "ArchiveThousandOrders", "UnarchiveThousandOrders");
    benchmark::Shutdown();
    ns::Files::remove(folder);
    return 0;
}
