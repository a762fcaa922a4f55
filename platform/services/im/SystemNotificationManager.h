/*
 * Keeps the list of delegates that hear custom system notifications; the class only registers and
 * unregisters them, while its friend ChatServer can reach the private list.
 */
#pragma once
// Notices the service relays to the account outside any conversation.
#include "services/common/WeakDelegates.h"
#include "services/im/ChatTypes.h"

#include <memory>

namespace svc::im {

class SystemNotificationManagerDelegate {
public:
    virtual ~SystemNotificationManagerDelegate() = default;
    // The empty body lets a delegate ignore this event without overriding it.
    virtual void onReceiveCustomSystemNotification(const CustomSystemNotification& /*notification*/) {}
};

class SystemNotificationManager {
public:
    void addDelegate(const std::shared_ptr<SystemNotificationManagerDelegate>& delegate) { delegates_->add(delegate); }
    void removeDelegate(const std::shared_ptr<SystemNotificationManagerDelegate>& delegate) { delegates_->remove(delegate); }

private:
    friend class ChatServer;
    std::shared_ptr<WeakDelegates<SystemNotificationManagerDelegate>> delegates_ =
        std::make_shared<WeakDelegates<SystemNotificationManagerDelegate>>();
};

} // namespace svc::im
