#pragma once
// The model of one chat cell: the IM message it shows. Whether the current account sent the
// message is the message's outgoing flag.
#include "services/im/Message.h"

#include <memory>

namespace kvr {

class ZazMessageModel {
public:
    explicit ZazMessageModel(std::shared_ptr<svc::im::Message> shownMessage) : message(std::move(shownMessage)) {}
    static std::shared_ptr<ZazMessageModel> initWithMessage(std::shared_ptr<svc::im::Message> shownMessage)
    {
        return std::make_shared<ZazMessageModel>(std::move(shownMessage));
    }

    std::shared_ptr<svc::im::Message> message;
};

} // namespace kvr
