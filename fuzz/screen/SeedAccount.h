#pragma once
// The account the screen fuzzer's replies are recorded for, as the stand-in world seeds it, and the
// newcomer who signs up beside it.
#include <nlohmann/json.hpp>

namespace devserver {
class World;
}

namespace fuzz {

/// The seed account's number and password.
inline constexpr char kSeedMobile[] = "13800138000";
inline constexpr char kSeedPassword[] = "123456";
/// A number the seed world holds no account for, as a person signing up types it, and the code the
/// stand-in texts for it.
inline constexpr char kNewcomerMobile[] = "13900139001";
inline constexpr char kTextedCode[] = "1234";

/// The reply of `world` to the seed account's sign-in.
nlohmann::json signInSeedAccount(devserver::World& world);

} // namespace fuzz
