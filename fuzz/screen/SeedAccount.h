#pragma once
// The account the screen fuzzer's replies are recorded for, as the stand-in world seeds it.
#include <nlohmann/json.hpp>

namespace devserver {
class World;
}

namespace fuzz {

/// The reply of `world` to the seed account's sign-in.
nlohmann::json signInSeedAccount(devserver::World& world);

} // namespace fuzz
