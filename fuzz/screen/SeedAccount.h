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
/// The seed account's person as they tell the service who they are: their real name and identity
/// card number, and the café's member card they bind with them.
inline constexpr char kSeedRealName[] = "王晓明";
inline constexpr char kIdCardNumber[] = "310101199506180012";
inline constexpr char kSeedMemberCard[] = "88001234";

/// The reply of `world` to the seed account's sign-in.
nlohmann::json signInSeedAccount(devserver::World& world);
/// Gives the seed account of `world` a real name on file, as its person does in the app: binds a
/// member card with their name and identity card, with the code the service texts for it. The
/// screens that send the name on file (a bank account's) then send one the service takes.
void giveSeedAccountARealName(devserver::World& world);

} // namespace fuzz
