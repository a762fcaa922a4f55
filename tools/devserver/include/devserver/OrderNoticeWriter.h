#pragma once
// Keeps a notice (devserver/WorldNotices.h) for the side of a play order that did not take its
// step (devserver/OrderStatusNotices.h), whether a call or one of the world's people moved it: it
// compares every order with how it last saw it. The orders the world held when the writer started
// are noticed only when they change. Before it looks, the unpaid sign-ups whose pay window passed
// expire (devserver/WorldUnpaidSignUps.h), so their buyers hear of it as the window passes rather
// than at the world's next call.
#include "devserver/OrderStatusNotices.h"
#include "devserver/World.h"

#include <map>
#include <mutex>
#include <string>

namespace devserver {

class OrderNoticeWriter {
public:
    explicit OrderNoticeWriter(World& world);

    /// Keeps the notices of the steps taken since the last look.
    void writeDue();

private:
    World& world_;
    std::mutex mutex_;
    /// Every order as last seen, by id.
    std::map<std::string, OrderSides> seen_;
};

} // namespace devserver
