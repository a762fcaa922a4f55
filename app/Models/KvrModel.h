#pragma once
// The base of every server model. A model is a plain class whose public properties carry the names
// of the JSON keys they hold, declared once after the class:
//
//     struct OrderBuyer : KvrModel {
//         std::optional<std::string> avatar;      // text: unset when the key is absent or null
//         std::optional<std::string> nickname;
//     };
//     KVR_DESCRIBE_STRUCT(OrderBuyer, (KvrModel), (avatar, nickname))
//
// Property types: text std::optional<std::string>; a nested model std::shared_ptr<T>; a list of
// models std::vector<std::shared_ptr<T>>; a list of texts std::vector<std::string>; a payload kept
// as the server sent it nlohmann::json; client-side flags and numbers bool, std::int64_t, double.
// Properties that take a JSON key of another name are listed in a static member `substitutedKeys`
// (see Models/KvrModelMapper.h). Every described model can be mapped from JSON (KvrModelMapper) and
// archived by property name (ns::KeyedArchiver).
#include "foundation/Properties.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct KvrModel {
    KvrModel() = default;
    KvrModel(const KvrModel&) = default;
    KvrModel(KvrModel&&) = default;
    KvrModel& operator=(const KvrModel&) = default;
    KvrModel& operator=(KvrModel&&) = default;
    virtual ~KvrModel() = default;
};
KVR_DESCRIBE_STRUCT(KvrModel, (), ())

/// One property that takes its value from a JSON key of another name.
struct SubstitutedKey {
    std::string_view property;
    std::string_view key;
};

} // namespace kvr
