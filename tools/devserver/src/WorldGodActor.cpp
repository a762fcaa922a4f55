/*
 * Plays the gods who have no user account in the world: accepts the orders created with them,
 * greets each buyer, then starts and finishes the service. One actDue call makes both passes
 * inside a single world act, acceptance before service, and sends the greetings after that act.
 * When an order was first seen, greeted or last moved on is kept in the actor by order id, and the
 * mutex guards it.
 */
#include "devserver/WorldGodActor.h"

#include "devserver/WorldMethods.h"
#include "devserver/WorldOrders.h"
#include "foundation/Log.h"

namespace devserver {
namespace {

constexpr const char* kOrderWaitsForTheGod = "1";
constexpr const char* kOrderStands = "2";

/// "05-20 20:00" of the service's "2030-05-20 20:00:00".
std::string dayAndTime(const std::string& serviceTime)
{
    constexpr std::size_t kDayAt = 5;
    constexpr std::size_t kDayAndTimeLength = 11;
    // Skips "2030-" and keeps the next 11 characters; a text under 16 characters comes back whole.
    return serviceTime.size() >= kDayAt + kDayAndTimeLength ? serviceTime.substr(kDayAt, kDayAndTimeLength) : serviceTime;
}

} // namespace

// With no pace set, an order's own begin and end times decide when its service moves on.
void WorldGodActor::setServicePace(std::optional<std::time_t> seconds)
{
    std::lock_guard lock(mutex_);
    servicePace_ = seconds;
}

void WorldGodActor::actDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    // Without a delay neither pass runs, whatever the service pace.
    if (!delay_)
        return;
    std::vector<Greeting> greetings;
    world_.act([&](WorldState& world, std::time_t worldTime) {
        bool changed = false;
        greetings = takeDueOrders(world, now, worldTime, changed);
        // The call stands left of || so that it runs even when an order was just taken.
        return serveDueOrders(world, now, worldTime) || changed;
    });
    // A failed write is only logged: greeted_ already holds the order, so no later call repeats
    // it.
    for (const auto& greeting : greetings)
        if (const auto code = im_.write(greeting.god, greeting.buyer, greeting.text, "greeting-" + greeting.orderId); code != imcodes::kOk)
            KVR_LOGW("devserver: a god of the world could not write to the buyer ({})", code);
}

std::vector<WorldGodActor::Greeting> WorldGodActor::takeDueOrders(WorldState& world, std::time_t now, std::time_t worldTime,
                                                                   bool& changed)
{
    const WorldState& held = world;
    std::vector<Greeting> greetings;
    // Ids are gathered first, so that accepting an order cannot disturb the walk over the rows.
    std::vector<std::string> due;
    for (const auto& [id, order] : held.rows("orders").items()) {
        const auto& detail = order.at("detail");
        const auto status = textOf(detail, "status");
        if (!order.value("created", false) || held.user(textOf(detail, "god_token")) || greeted_.contains(id) ||
            (status != kOrderWaitsForTheGod && status != kOrderStands))
            continue;
        // emplace keeps the first sighting: seen at 100 with a delay of 3, the order is due from
        // 103.
        if (now >= reached_.emplace(id, now).first->second + *delay_)
            due.push_back(id);
    }
    for (const auto& id : due) {
        changed = acceptAsTheGod(world, id, worldTime) || changed;
        greeted_.insert(id);
        const auto& taken = held.order(id)->at("detail");
        const auto god = textOf(taken, "god_token");
        const auto* person = held.person(god);
        const auto name = person ? textOf(*person, "nickname") : std::string();
        greetings.push_back({id, god, textOf(taken, "user_token"),
                             "你好，我是" + name + "，你的" + textOf(taken, "play_category_name") + "订单我接了，" +
                                 dayAndTime(textOf(taken, "begin_time")) + "准时见～"});
    }
    return greetings;
}

bool WorldGodActor::serveDueOrders(WorldState& world, std::time_t now, std::time_t worldTime)
{
    const WorldState& held = world;
    // Both the clock and the order's times read "yyyy-MM-dd HH:mm:ss" in the service's zone.
    const auto clockFace = serviceTime(worldTime);
    std::vector<std::pair<std::string, bool>> due; // (order id, whether the service ends)
    for (const auto& [id, order] : held.rows("orders").items()) {
        const auto& detail = order.at("detail");
        const auto step = textOf(detail, "step");
        if (!order.value("created", false) || held.user(textOf(detail, "god_token")) || textOf(detail, "status") != kOrderStands ||
            step >= kOrderStepServed)
            continue;
        const bool started = step == kOrderStepStarted;
        const auto since = lastStep_.emplace(id, now).first->second;
        // With a pace of 10, an order first seen standing at 100 starts at 110 and ends at 120 at
        // the earliest. Without one, fixed-width times compare correctly as text.
        if (servicePace_ ? now >= since + *servicePace_ : clockFace >= textOf(detail, started ? "end_time" : "begin_time"))
            due.emplace_back(id, started);
    }
    bool changed = false;
    for (const auto& [id, ends] : due) {
        changed = (ends ? finishAsTheGod(world, id) : startAsTheGod(world, id)) || changed;
        lastStep_[id] = now;
    }
    return changed;
}

} // namespace devserver
