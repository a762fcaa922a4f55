#include "screen/SeedAccount.h"

#include "devserver/World.h"

#include "foundation/Digest.h"

namespace fuzz {
namespace {

constexpr char kSeedMobile[] = "13800138000";
constexpr char kSeedPassword[] = "123456";

} // namespace

nlohmann::json signInSeedAccount(devserver::World& world)
{
    return world.answer("SignIn", {{"mobile", kSeedMobile}, {"password", ns::Digest::md5Hex(kSeedPassword)}});
}

} // namespace fuzz
