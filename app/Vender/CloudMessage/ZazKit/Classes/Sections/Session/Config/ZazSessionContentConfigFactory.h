#pragma once
// Picks the content configuration of a message by its kind: text, picture, voice, video, file,
// place, notification and tip have the kit's own; every other kind (custom messages included) gets
// the configuration of unsupported kinds. A lookup never fails and hands out a configuration of its
// own, already about the message.
#include "ZazBaseSessionContentConfig.h"

#include <functional>
#include <map>

namespace kvr {

class ZazSessionContentConfigFactory {
public:
    static ZazSessionContentConfigFactory& sharedFacotry();

    std::shared_ptr<ZazBaseSessionContentConfig> configBy(const svc::im::MessagePtr& message) const;

private:
    ZazSessionContentConfigFactory();

    std::map<svc::im::MessageType, std::function<std::shared_ptr<ZazBaseSessionContentConfig>()>> dict_;
};

} // namespace kvr
