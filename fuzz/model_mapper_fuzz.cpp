// Arbitrary bytes, read as JSON, mapped into a small model of every property kind, as a single
// object and as a list; the mapped model is then archived in memory and read back.
#include "FuzzerDefaults.h"
#include "Models/KvrModelMapper.h"

#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include <cstddef>
#include <cstdint>

namespace fuzz_model {

struct Item : kvr::KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> descriptionText;
    static constexpr kvr::SubstitutedKey substitutedKeys[] = {{"descriptionText", "description"}};
};
KVR_DESCRIBE_STRUCT(Item, (kvr::KvrModel), (id, descriptionText))

struct Order : Item {
    std::optional<std::string> status;
    std::vector<std::string> tags;
    std::vector<std::shared_ptr<Item>> items;
    std::shared_ptr<Order> parent;
    nlohmann::json payload;
    bool is_free = false;
    std::int64_t count = 0;
    int small = 0;
    double distance = 0;
    float ratio = 0;
};
KVR_DESCRIBE_STRUCT(Order, (Item), (status, tags, items, parent, payload, is_free, count, small, distance, ratio))

} // namespace fuzz_model

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::useFuzzerDefaults(argc, argv, {"-timeout=5"});
    // Every wrong-typed value is logged; the fuzzer feeds little else.
    ns::Log::logger().set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hangWhenProbed();
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded())
        return 0;
    const auto order = kvr::KvrModelMapper::modelFromJson<fuzz_model::Order>(json);
    kvr::KvrModelMapper::modelsFromJson<fuzz_model::Order>(json);
    if (order) {
        const auto archived = ns::ArchiveCoding<std::shared_ptr<fuzz_model::Order>>::encode(order);
        std::shared_ptr<fuzz_model::Order> restored;
        if (archived)
            ns::ArchiveCoding<std::shared_ptr<fuzz_model::Order>>::decode(*archived, restored);
    }
    return 0;
}
