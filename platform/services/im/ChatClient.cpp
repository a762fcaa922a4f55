/*
 * Builds the shared IM client on first use and takes its settings, which are kept in the client
 * itself or, for the decoder, in the context its managers share.
 */
#include "services/im/ChatClient.h"

#include "services/common/Post.h"

namespace svc::im {
namespace {

std::unique_ptr<ChatClient>& sharedInstance()
{
    static std::unique_ptr<ChatClient> instance;
    return instance;
}

} // namespace

ChatClient& ChatClient::sharedClient()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance = std::make_unique<ChatClient>();
    return *instance;
}

void ChatClient::resetSharedClient() { sharedInstance().reset(); }

void ChatClient::registerWithAppKey(const std::string& appKey, const std::string& apnsCername)
{
    appKey_ = appKey;
    apnsCername_ = apnsCername;
}

void ChatClient::registerCustomDecoder(std::shared_ptr<CustomAttachmentDecoder> decoder)
{
    // Goes through the context, so it reaches a store already open as well as later ones.
    context_.setDecoder(std::move(decoder));
}

void ChatClient::updatePushSetting(const PushSetting& setting,
                                   std::function<void(const std::optional<Error>&)> completion)
{
    pushSetting_ = setting;
    // The empty optional means success; the setting is already in place when the completion runs.
    postCompletion(std::move(completion), std::optional<Error>());
}

} // namespace svc::im
