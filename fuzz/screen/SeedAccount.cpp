#include "screen/SeedAccount.h"

#include "devserver/World.h"

#include "foundation/Digest.h"

namespace fuzz {

nlohmann::json signInSeedAccount(devserver::World& world)
{
    return world.answer("SignIn", {{"mobile", kSeedMobile}, {"password", ns::Digest::md5Hex(kSeedPassword)}});
}

} // namespace fuzz
