#pragma once
// The client's chat screen: the kit's chat screen with the client's session configuration.
#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

#include <memory>

namespace kvr {

class MessageViewController : public ZazSessionViewController {
public:
    using ZazSessionViewController::ZazSessionViewController;

    /// The chat's configuration, made on first use for its session.
    std::shared_ptr<ZazSessionConfig> sessionConfig() override
    {
        if (!sessionConfig_) {
            sessionConfig_ = std::make_shared<ZIZESessionConfig>();
            sessionConfig_->setSession(session());
        }
        return sessionConfig_;
    }

private:
    std::shared_ptr<ZIZESessionConfig> sessionConfig_;
};

} // namespace kvr
