#pragma once
// A signed-in user whose IM account is logged in, with helpers that make and store the messages of
// a chat as the other side sends them, at chosen times.
#include "app/AppTest.h"

#include "MySelfSingleton.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"

#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "ui/NavigationController.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

#include <string>
#include <vector>

namespace kvr::test {

class ChatSessionTest : public AppTest {
protected:
    static constexpr const char* kUserToken = "9f86d081884c7d659a2feaa0c55ad015";
    static constexpr const char* kPeer = "b6d767d2f8ed5d21a44b0e5886680cb9";
    inline static const svc::im::Session kPeerSession{kPeer, svc::im::SessionType::P2P};

    void SetUp() override
    {
        AppTest::SetUp();
        svc::resetSharedServices();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        auto& me = MySelfSingleton::sharedInstance();
        me.setToken(kUserToken);
        me.setUser_token(kUserToken);
        me.setNickname("阿杰");
        me.setAvatar("/upload/avatar/me.jpg");
        me.setGender("1");
        client().registerCustomDecoder(std::make_shared<ZIZECustomAttachmentDecoder>());
        client().loginManager().login(kUserToken, "123456", nullptr);
        runUntilIdle();
    }

    void TearDown() override
    {
        navigation.reset();
        window.reset();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    /// `screen` pushed, without animation, over a plain screen of a navigation stack in a window,
    /// with what its appearance started run.
    void pushOnScreen(const std::shared_ptr<ui::ViewController>& screen)
    {
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(screen, false);
        runUntilIdle();
    }

    static svc::im::ChatClient& client() { return svc::im::ChatClient::sharedClient(); }
    static svc::im::ChatServer server() { return svc::im::ChatServer(client()); }

    /// A text from `from` in `session` at `time` (seconds since 1970), not yet delivered.
    static svc::im::MessagePtr textAt(double time, const std::string& text, const svc::im::Session& session = kPeerSession,
                                      const std::string& from = kPeer)
    {
        auto message = svc::im::Message::makeText(text);
        message->session = session;
        message->from = from;
        message->timestamp = time;
        return message;
    }

    /// A team notification at `time`.
    static svc::im::MessagePtr teamNotificationAt(double time, const svc::im::Session& session = kPeerSession)
    {
        auto object = std::make_shared<svc::im::NotificationObject>();
        object->content = {{"type", 1}, {"operationType", 0}, {"source", kPeer}, {"targets", nlohmann::json::array()}};
        auto message = svc::im::Message::makeWithObject(object);
        message->session = session;
        message->from = kPeer;
        message->timestamp = time;
        return message;
    }

    /// Delivers the messages (they arrive together) and lets the events run.
    void deliver(const std::vector<svc::im::MessagePtr>& messages)
    {
        server().deliverMessages(messages);
        runUntilIdle();
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

} // namespace kvr::test
