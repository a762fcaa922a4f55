// What a phone reports of its user without asking for anything back: where he is
// ("UserUploadPosition") and that he uses the app today ("SetUserLivings"). Both are kept on his row
// among the people, where the nearby people, the distances and the "last online" of every list
// drawn from the rows take them from. A visitor's phone reports too: there is no one to keep it
// for, and it is acknowledged all the same, since a refusal would send the visitor to sign in.
#include "devserver/WorldAccountRecords.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPlaces.h"

namespace devserver {
namespace {

// Keeps the reported place; the nickname, age, gender and avatar the report repeats are the row's
// own facts and stay as they are. A phone without a fix yet reports "0" and "0", which moves no one.
std::optional<nlohmann::json> uploadPosition(WorldCall& call)
{
    if (!call.caller())
        return succeeded("");
    const auto at = positionOf(call.body);
    if (!at)
        return refused("8020", "参数错误");
    if (!isUnfixed(*at)) {
        auto& person = ownPersonRow(call.world, call.field("token"));
        person["lat"] = call.field("lat");
        person["lng"] = call.field("lng");
        call.changed = true;
    }
    return succeeded("");
}

std::optional<nlohmann::json> reportActive(WorldCall& call)
{
    if (!call.caller())
        return succeeded("");
    ownPersonRow(call.world, call.field("token"))["online_at"] = static_cast<std::int64_t>(call.now);
    call.changed = true;
    return succeeded("");
}

} // namespace

void addPresenceMethods(WorldMethodTable& table)
{
    table["UserUploadPosition"] = uploadPosition;
    table["SetUserLivings"] = reportActive;
}

} // namespace devserver
