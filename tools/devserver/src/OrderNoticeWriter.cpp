/*
 * Turns changes in the world's orders into kept notices. The constructor records the sides of the
 * orders that already exist, so writeDue reports what differs from that baseline or from its own
 * last pass.
 */
#include "devserver/OrderNoticeWriter.h"

#include "devserver/WorldNotices.h"
#include "devserver/WorldUnpaidSignUps.h"

namespace devserver {

OrderNoticeWriter::OrderNoticeWriter(World& world) : world_(world)
{
    world_.read([this](const WorldState& held) {
        for (const auto& [id, order] : held.rows("orders").items())
            seen_.emplace(id, noticedSidesOf(held, id, order));
    });
}

void OrderNoticeWriter::writeDue()
{
    std::lock_guard lock(mutex_);
    world_.act([this](WorldState& world, std::time_t now) {
        // Expiry runs first, so that what it changes is compared in this same pass.
        const bool expired = expireUnpaidSignUps(world, now);
        // Notices are gathered here and added after the loop, so none is added while the orders
        // are being walked.
        std::vector<WorldNotice> notices;
        const WorldState& held = world;
        for (const auto& [id, order] : held.rows("orders").items()) {
            auto sides = noticedSidesOf(held, id, order);
            const auto known = seen_.find(id);
            const OrderSides* before = known == seen_.end() ? nullptr : &known->second;
            if (before && *before == sides)
                continue;
            if (const auto notice = orderStatusNotice(before, sides))
                notices.push_back({notice->receiver, kOrderNotices, notice->kind, notice->text, id});
            // Remembered even when no notice resulted; it comes last because `before` points into
            // seen_.
            seen_.insert_or_assign(id, std::move(sides));
        }
        for (const auto& notice : notices)
            addNotice(world, notice, now);
        return expired || !notices.empty();
    });
}

} // namespace devserver
