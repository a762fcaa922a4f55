#include "devserver/WorldTipActor.h"

#include "devserver/OrderStatusNotices.h"
#include "devserver/WorldEnvelopes.h"
#include "devserver/WorldMoney.h"
#include "devserver/WorldNotices.h"
#include "devserver/WorldOrders.h"
#include "foundation/Log.h"

namespace devserver {
namespace {

/// The first row of the "movements" journal not yet looked at for tips to thank for.
constexpr const char* kNextTipToThank = "next_tip_to_thank";
/// The plain system notice of a tip received.
constexpr const char* kTipReceivedNotice = "received_dashang";

const nlohmann::json* personWithoutAClient(const WorldState& world, const std::string& token)
{
    return world.user(token) ? nullptr : world.person(token);
}

// Whether the journal row `movement` is a tip an account gave a person of the world.
bool isTipToAPersonOfTheWorld(const WorldState& world, const nlohmann::json& movement)
{
    return !movement.value("in", true) && textOf(movement, "memo") == kTipMemo && world.user(textOf(movement, "token")) &&
           personWithoutAClient(world, textOf(movement, "counterpart"));
}

} // namespace

void WorldTipActor::actDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    if (!delay_)
        return;
    std::vector<Said> said;
    world_.act([&](WorldState& world, std::time_t worldTime) {
        bool changed = false;
        said = tipForDueOrders(world, now, worldTime, changed);
        for (auto& thanks : thankForDueTips(world, now, changed))
            said.push_back(std::move(thanks));
        return changed;
    });
    for (const auto& line : said) {
        auto code = im_.write(line.from, line.to, line.text);
        if (code == imcodes::kOk && !line.envelope.empty())
            code = im_.writeCustom(line.from, line.to, envelopeMessage(kWorldBuyersTip, line.envelope));
        if (code != imcodes::kOk)
            KVR_LOGW("devserver: a person of the world could not write of a tip ({})", code);
    }
}

std::vector<WorldTipActor::Said> WorldTipActor::tipForDueOrders(WorldState& world, std::time_t now, std::time_t worldTime, bool& changed)
{
    const WorldState& held = world;
    std::vector<OrderSides> due;
    for (const auto& [id, order] : held.rows("orders").items()) {
        const auto sides = orderSidesOf(id, order);
        // An order the run moved or made, completed, between a buyer of the world and a god with a client.
        if (!(order.value("moved", false) || order.value("created", false)) || order.value("world_tipped", false) ||
            sides.status != kOrderStatusFinished || !personWithoutAClient(held, sides.buyer) || !held.user(sides.god))
            continue;
        if (now >= completed_.emplace(id, now).first->second + *delay_)
            due.push_back(sides);
    }
    std::vector<Said> said;
    for (const auto& order : due) {
        (*world.order(order.orderId))["world_tipped"] = true;
        const auto envelope = sendEnvelope(world, order.buyer, order.god, kWorldBuyersTip, worldTime).value_or("");
        addNotice(world,
                  {order.god, kSystemNotices, kTipReceivedNotice,
                   textOf(*held.person(order.buyer), "nickname") + "打赏了你" + textFromCents(kWorldBuyersTip) + "元，快去聊天里领取吧"},
                  worldTime);
        said.push_back({order.buyer, order.god, "大神辛苦了，玩得很开心，打赏你的～", envelope});
        changed = true;
    }
    return said;
}

std::vector<WorldTipActor::Said> WorldTipActor::thankForDueTips(WorldState& world, std::time_t now, bool& changed)
{
    const WorldState& held = world;
    const auto& journal = held.journal("movements");
    const auto next = held.document().value(kNextTipToThank, std::int64_t{0});
    // The journal's ids grow with its rows: look back only as far as the first row not looked at.
    auto from = journal.size();
    while (from > 0 && countFromText(textOf(journal[from - 1], "id")) >= next)
        --from;
    std::vector<Said> said;
    auto lookedAt = next;
    for (auto at = from; at < journal.size(); ++at) {
        const auto& movement = journal[at];
        const auto id = textOf(movement, "id");
        if (isTipToAPersonOfTheWorld(held, movement)) {
            // Every tip waits as long, so none after one not yet due is due either.
            if (now < tipped_.emplace(id, now).first->second + *delay_)
                break;
            said.push_back({textOf(movement, "counterpart"), textOf(movement, "token"), "谢谢你的打赏～"});
            tipped_.erase(id);
        }
        lookedAt = countFromText(id) + 1;
    }
    if (lookedAt != next) {
        world.setCounter(kNextTipToThank, lookedAt);
        changed = true;
    }
    return said;
}

} // namespace devserver
