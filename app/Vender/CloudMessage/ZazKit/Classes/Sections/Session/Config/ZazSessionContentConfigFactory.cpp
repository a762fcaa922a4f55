/*
 * Keeps a table from message kind to a function that makes the matching configuration. The table
 * is filled once in the constructor and only read afterwards; a lookup runs the function and then
 * sets the message on the result.
 */
#include "ZazSessionContentConfigFactory.h"

namespace kvr {
namespace {

// The table holds makers instead of finished objects, because setMessage on a shared object would
// change the message under an earlier caller.
template <class Config>
std::function<std::shared_ptr<ZazBaseSessionContentConfig>()> zazConfigMaker()
{
    return [] { return std::make_shared<Config>(); };
}

} // namespace

ZazSessionContentConfigFactory& ZazSessionContentConfigFactory::sharedFacotry()
{
    static ZazSessionContentConfigFactory factory;
    return factory;
}

ZazSessionContentConfigFactory::ZazSessionContentConfigFactory()
{
    using svc::im::MessageType;
    dict_ = {
        {MessageType::Text, zazConfigMaker<ZazTextContentConfig>()},
        {MessageType::Image, zazConfigMaker<ZazImageContentConfig>()},
        {MessageType::Audio, zazConfigMaker<ZazAudioContentConfig>()},
        {MessageType::Video, zazConfigMaker<ZazVideoContentConfig>()},
        {MessageType::File, zazConfigMaker<ZazFileContentConfig>()},
        {MessageType::Location, zazConfigMaker<ZazLocationContentConfig>()},
        {MessageType::Notification, zazConfigMaker<ZazNotificationContentConfig>()},
        {MessageType::Tip, zazConfigMaker<ZazTipContentConfig>()},
    };
}

std::shared_ptr<ZazBaseSessionContentConfig> ZazSessionContentConfigFactory::configBy(const svc::im::MessagePtr& message) const
{
    // A null message takes the same way as a kind missing from the table, so it also ends with the
    // unsupported configuration.
    const auto found = message ? dict_.find(message->messageType) : dict_.end();
    std::shared_ptr<ZazBaseSessionContentConfig> config =
        found != dict_.end() ? found->second() : ZazUnsupportContentConfig::sharedConfig();
    config->setMessage(message);
    return config;
}

} // namespace kvr
