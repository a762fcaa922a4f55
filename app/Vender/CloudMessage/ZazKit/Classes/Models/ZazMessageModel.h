#pragma once
// One IM message as the chat table shows it. Whether the current account sent the message is the
// message's outgoing flag. The layout values it caches come with the message cells; for now it
// carries the message that layout configurations and content views are asked about.
#include "services/im/Message.h"

#include <memory>

namespace kvr {

class ZazMessageModel {
public:
    explicit ZazMessageModel(svc::im::MessagePtr message) : message_(std::move(message)) {}
    static std::shared_ptr<ZazMessageModel> initWithMessage(svc::im::MessagePtr message)
    {
        return std::make_shared<ZazMessageModel>(std::move(message));
    }

    const svc::im::MessagePtr& message() const { return message_; }
    /// A newer copy of the same message.
    void setMessage(svc::im::MessagePtr message) { message_ = std::move(message); }

private:
    svc::im::MessagePtr message_;
};

} // namespace kvr
