/*
 * Plays the world around the app on command: the IM and push services, the wallet and messenger
 * apps, a store's machine, the network and the system's permission answers. A handler typically
 * splits its text with firstWord, answers a malformed command with its usage, and then acts on the
 * app's shared clients through short-lived server or app objects. An event the client cannot take
 * still counts as done, with the reason after "ignored: ", so it stays apart from a failed
 * command. Handlers that set something off in the app finish through settled(), while those that
 * only prepare a state or a reply return at once.
 */
#include "shell/OtherSide.h"

#include "shell/ImServiceLink.h"
#include "shell/PayProvider.h"
#include "shell/Registry.h"
#include "shell/ServiceFormPost.h"
#include "shell/SystemAnswers.h"
#include "shell/Words.h"

#include "AppDelegate.h"
#include "KvrServiceAccounts.h"
#include "KvrSettings.h"
#include "Models/Records/KvrRecordStore.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"

#include "foundation/JsonFields.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"
#include "foundation/PrintableText.h"
#include "foundation/TextValue.h"
#include "net/Reachability.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "services/im/MessageObjects.h"
#include "services/map/LocationManager.h"
#include "services/map/SearchClient.h"
#include "services/pay/WalletAppClient.h"
#include "services/push/PushClient.h"
#include "services/social/MessengerAppClient.h"
#include "services/social/SocialLoginClient.h"
#include "ui/Application.h"
#include "ui/ImagePickerController.h"
#include "ui/Driver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

namespace kvr::shell {
namespace {

/// Lets what the event started happen, as after a person's action.
Outcome settled(Outcome outcome = Outcome::done())
{
    // The outcome passed in was built before this line runs. A caller whose answer depends on what
    // settling brings must settle first and build the outcome afterwards, as push does with its
    // drop reason.
    ui::Driver().settle();
    return outcome;
}

/// An event the client does not take: an answer, not a failure of the command.
Outcome ignored(const std::string& reason) { return Outcome::done("ignored: " + reason); }

/// The `im` commands that play the other side of a call.
constexpr std::array<std::string_view, 12> kCallCommands{"ring", "script", "answer", "elsewhere", "control", "level",
                                                        "record-end", "connect", "disconnect", "hangup", "preview", "frame"};

/// The call test pattern's bars in video-range YUV: white, yellow, cyan, green, magenta, red, blue, black.
constexpr std::array<std::array<uint8_t, 3>, 8> kCallPatternBars{{{235, 128, 128}, {210, 16, 146}, {170, 166, 16}, {145, 54, 34},
                                                                 {106, 202, 222}, {81, 90, 240}, {41, 240, 110}, {16, 128, 128}}};

/// A picture for the peer's camera: eight vertical colour bars over a dark-to-light ramp, as a
/// planar YUV 4:2:0 frame.
svc::im::NetCallFrame callTestPattern(unsigned width, unsigned height)
{
    // The frame holds the Y plane, then U, then V, the last two at half width and half height. U
    // starts at lumaSize and V at lumaSize * 5 / 4. For 640x480 that is 307200 bytes of Y and
    // 76800 each of U and V, 460800 together. With odd sizes the halves round down, so U still
    // ends before V begins.
    const size_t lumaSize = static_cast<size_t>(width) * height;
    std::vector<uint8_t> frame(lumaSize * 5 / 4 + static_cast<size_t>(width / 2) * (height / 2));
    // Maps a column to one of eight equal bars: at width 640, columns 0 to 79 give bar 0, column
    // 80 gives bar 1 and column 639 gives bar 7. The min keeps the index inside the table.
    const auto barOf = [width](unsigned x) { return kCallPatternBars[std::min<size_t>(7, x * 8 / width)]; };
    // The top three quarters of the rows show the bars and the rest the ramp. At 640x480 the ramp
    // starts at row 360 and climbs from 16 in the first column to 234 in the last, which stays in
    // video range.
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            frame[static_cast<size_t>(y) * width + x] = y < height * 3 / 4 ? barOf(x)[0] : static_cast<uint8_t>(16 + x * 219 / width);
    // One U and one V sample cover a block of two by two pixels, so x and y are doubled before
    // they are compared with full-size positions. The ramp gets 128 in both planes, which is no
    // colour, and so shows as grey.
    for (unsigned y = 0; y < height / 2; ++y) {
        for (unsigned x = 0; x < width / 2; ++x) {
            const bool bar = y * 2 < height * 3 / 4;
            const size_t at = static_cast<size_t>(y) * (width / 2) + x;
            frame[lumaSize + at] = bar ? barOf(x * 2)[1] : 128;
            frame[lumaSize * 5 / 4 + at] = bar ? barOf(x * 2)[2] : 128;
        }
    }
    return std::make_shared<const std::vector<uint8_t>>(std::move(frame));
}

// An unknown word gives no value rather than a default outcome, so pay can answer with its usage
// before it looks at any order.
std::optional<svc::pay::WalletApp::Outcome> walletOutcome(const std::string& word)
{
    using Wallet = svc::pay::WalletApp::Outcome;
    if (word == "success")
        return Wallet::Success;
    if (word == "failure")
        return Wallet::Failure;
    if (word == "cancel")
        return Wallet::Cancel;
    return std::nullopt;
}

/// What the pay app's provider reports of a wallet's outcome.
PayProvider::Outcome providerOutcome(svc::pay::WalletApp::Outcome outcome)
{
    using Wallet = svc::pay::WalletApp::Outcome;
    // Success and Cancel are matched by name and whatever else the wallet reports counts as a
    // failure, so an outcome added to the wallet would land there too.
    return outcome == Wallet::Success ? PayProvider::Outcome::Success
                                      : outcome == Wallet::Cancel ? PayProvider::Outcome::Cancel : PayProvider::Outcome::Failure;
}

/// What the pay app's provider reports of a messenger's answer: 0 paid, -2 cancelled, else failed.
PayProvider::Outcome providerOutcome(long errCode)
{
    return errCode == 0 ? PayProvider::Outcome::Success : errCode == -2 ? PayProvider::Outcome::Cancel : PayProvider::Outcome::Failure;
}

/// The way back of a wallet result: the in-app callback (the default), the opened URL, or both.
std::optional<svc::pay::WalletApp::Route> walletRoute(const std::string& word)
{
    using Route = svc::pay::WalletApp::Route;
    if (word.empty() || word == "callback")
        return Route::Callback;
    if (word == "url")
        return Route::OpenedUrl;
    if (word == "both")
        return Route::Both;
    return std::nullopt;
}

/// A fixture's account: "@me" is the signed-in IM account, "@OfficialNotice" and the other role
/// names the service's accounts; anything else as written.
std::string fixtureAccount(const std::string& name)
{
    // The map holds roles rather than account ids: it is built once, while the id is asked of
    // KvrServiceAccounts at each lookup. "@me" is answered before the map for a like reason, since
    // the signed-in account can change between commands. An unknown name with "@" comes back
    // unchanged.
    static const std::map<std::string, KvrSystemAccount> roles{
        {"@GrabOrderNotice", KvrSystemAccount::GrabOrderNotice},
        {"@OrderRequest", KvrSystemAccount::OrderRequest},
        {"@OrderStatus", KvrSystemAccount::OrderStatus},
        {"@SystemNotice", KvrSystemAccount::SystemNotice},
        {"@OfficialNotice", KvrSystemAccount::OfficialNotice},
        {"@OneYuanGrab", KvrSystemAccount::OneYuanGrab},
        {"@OfficialCustomerService", KvrSystemAccount::OfficialCustomerService},
        {"@GodCustomerService", KvrSystemAccount::GodCustomerService},
    };
    if (name == "@me")
        return svc::im::ChatClient::sharedClient().loginManager().currentAccount();
    const auto role = roles.find(name);
    return role == roles.end() ? name : KvrServiceAccounts::accountId(role->second);
}

/// `value` with every text that starts with "@content" moved onto the content host, and every one
/// that starts with "@files" onto the image host.
nlohmann::json onServiceHosts(nlohmann::json value)
{
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const auto& settings = *KvrSettings::current();
        // The slash belongs to one prefix and not to the other. "@content/a" becomes the content
        // host followed by "/a", while "@files/a.png" becomes the image host followed directly by
        // "a.png". A text of just "@files" does not match and stays as it is.
        for (const auto& [prefix, host] : {std::pair<std::string_view, std::string>{"@content", settings.contentHost},
                                           std::pair<std::string_view, std::string>{"@files/", settings.imageHost}})
            if (text.starts_with(prefix))
                return host + text.substr(prefix.size());
        return value;
    }
    // Walks arrays and objects to any depth. Iterating an object visits its values, so keys are
    // never rewritten; numbers, booleans and null fall through unchanged.
    if (value.is_structured())
        for (auto& element : value)
            element = onServiceHosts(std::move(element));
    return value;
}

/// One message of a conversations fixture, as the service delivers it.
svc::im::MessagePtr fixtureMessage(const nlohmann::json& entry)
{
    // Null stands for an entry that cannot be delivered: one that is no object, or one whose
    // session or sender is empty. imConversations turns it into a failed command, so callers must
    // test the result before they use it.
    if (!entry.is_object())
        return nullptr;
    auto message = std::make_shared<svc::im::Message>();
    message->session = {fixtureAccount(fixtureText(entry, "session")),
                        entry.value("team", false) ? svc::im::SessionType::Team : svc::im::SessionType::P2P};
    message->from = fixtureAccount(fixtureText(entry, "from"));
    if (message->session.sessionId.empty() || message->from.empty())
        return nullptr;
    message->remoteExt = onServiceHosts(entry.value("ext", nlohmann::json()));
    // 1.5 minutes ago puts the message 90 seconds before now. Without the field, or with zero or
    // less, the timestamp keeps the value a new Message has.
    if (const auto minutes = entry.value("minutesAgo", 0.0); minutes > 0)
        message->timestamp = ns::Date::now().timeIntervalSince1970() - minutes * 60;
    // "custom" wins over "text": when an entry has both, its text is not read.
    if (entry.contains("custom")) {
        message->messageType = svc::im::MessageType::Custom;
        ZIZECustomAttachmentDecoder decoder; // as the client decodes it on arrival
        // The hosts are put in before the content is turned into text, because the decoder gets
        // one serialized string and the "@" prefixes have to be gone by then.
        message->messageObject = svc::im::objects::decodeCustom(onServiceHosts(entry["custom"]).dump(), &decoder);
    } else {
        message->text = fixtureText(entry, "text");
    }
    return message;
}

/// `account`, a person of the world, writes the text or custom `content` through the stand-in
/// service; the message arrives with the link's next read of the stream.
Outcome writeThroughTheService(ImServiceLink& link, const std::string& kind, const std::string& account, const std::string& content)
{
    // Any kind but "text" is written as custom; im lets just those two words through to here.
    auto message = kind == "text" ? nlohmann::json{{"type", static_cast<int>(svc::im::MessageType::Text)}, {"text", content}}
                                  : nlohmann::json{{"type", static_cast<int>(svc::im::MessageType::Custom)}, {"object", {{"content", content}}}};
    // The answer can come after this function has returned, so the callback owns its copy of the
    // account name, already made printable for the log. A missing answer is an empty optional,
    // which also compares unequal to 200, so silence is logged as well as a refusal.
    link.writeAs(account, std::move(message), [account = ns::printable(account)](std::optional<int> code) {
        if (code != 200)
            KVR_LOGW("im: the IM service did not take the message of {} ({})", account, code ? std::to_string(*code) : "no answer");
    });
    return Outcome::done("sent through the IM service");
}

// "allow" as yes and "deny" as no; nothing for any other word.
std::optional<bool> allowOrDeny(const std::string& word)
{
    if (word == "allow" || word == "deny")
        return word == "allow";
    return std::nullopt;
}

// The system's answer "allow" or "deny" (`arguments`) to the app's question for `service`, as the
// command `command` gives it.
Outcome answerSystemQuestion(ui::PrivacyService service, const std::string& command, const std::string& arguments)
{
    // The whole trimmed text has to be the one word, so "allow now" gets the usage answer. The
    // command name serves just to word that usage.
    const auto allowed = allowOrDeny(trimmed(arguments));
    if (!allowed)
        return Outcome::failed("usage: " + command + " allow|deny");
    giveSystemAnswer(service, *allowed);
    return settled();
}

} // namespace

Outcome OtherSide::imConversations(const nlohmann::json& fixture)
{
    auto& client = svc::im::ChatClient::sharedClient();
    // Checked ahead of the fixture, because "@me" needs a signed-in account to stand for.
    if (!client.loginManager().isLogined())
        return ignored("the client is not logged in to IM");
    if (!fixture.is_object())
        return Outcome::failed("im conversations: the fixture is not a JSON object");
    svc::im::ChatServer server(client);
    // Teams are joined before messages are delivered, so a message in a team session finds its
    // team already there. An entry that is not an object is skipped here, whereas among the
    // messages it fails the command.
    for (const auto& team : fixture.value("teams", nlohmann::json::array()))
        if (team.is_object())
            server.joinTeam({.teamId = fixtureText(team, "id"), .teamName = fixtureText(team, "name"),
                             .type = svc::im::TeamType::Advanced, .notifyForNewMsg = team.value("notify", true), .members = {}});
    // Messages go in one by one in fixture order. A bad entry stops the loop: the ones before it
    // stay delivered, and the drafts are not saved.
    for (const auto& entry : fixture.value("messages", nlohmann::json::array())) {
        const auto message = fixtureMessage(entry);
        if (!message)
            return Outcome::failed("im conversations: a message without its session or sender: " + ns::printable(entry.dump()));
        server.deliverMessages({message});
        // Marks the whole session as it stands at this point, not the single message: "read" on
        // the second of three messages covers the first too and leaves the third as it arrives.
        if (entry.value("read", false))
            client.conversationManager().markAllMessagesReadInSession(message->session);
    }
    // Kept in a named variable because items() refers to the object it iterates; called on the
    // temporary from value(), it could outlive that object.
    const auto drafts = fixture.value("drafts", nlohmann::json::object());
    for (const auto& [conversation, text] : drafts.items())
        if (text.is_string())
            KvrRecordStore::saveDraft(fixtureAccount(conversation), text.get<std::string>());
    return settled();
}

Outcome OtherSide::im(const std::string& arguments)
{
    const auto [kind, rest] = firstWord(arguments);
    // Call words leave for imCall before anything else is parsed. A new one has to be added both
    // to kCallCommands and to the branches of imCall, where the final else treats what is left as
    // "frame".
    if (std::ranges::find(kCallCommands, kind) != kCallCommands.end())
        return imCall(kind, rest);
    auto& client = svc::im::ChatClient::sharedClient();
    svc::im::ChatServer server(client);
    if (kind == "kick" || kind == "refuse-login" || kind == "fail-autologin") {
        const auto code = wholeNumber(rest);
        if (!code)
            return Outcome::failed("usage: im kick <reason> | im refuse-login <code> | im fail-autologin <code>");
        // Handled before the login check, since it prepares the answer to a login still to come
        // and is useful while logged out. Nothing happens in the app yet, so there is nothing to
        // settle.
        if (kind == "refuse-login") {
            server.refuseNextLogin(static_cast<int>(*code));
            return Outcome::done();
        }
        if (!client.loginManager().isLogined())
            return ignored("the client is not logged in to IM");
        if (kind == "kick")
            server.kick(static_cast<int>(*code));
        else
            server.failAutoLogin(static_cast<int>(*code));
        return settled();
    }
    if (kind == "ack" || kind == "fail") {
        // The service answers every message the client is sending.
        std::vector<std::string> sending;
        // The ids are copied out before the first answer is given, so that answering a message
        // cannot disturb the list being walked.
        for (const auto& message : server.pendingSends())
            sending.push_back(message->messageId);
        if (sending.empty())
            return ignored("nothing is being sent");
        for (const auto& messageId : sending) {
            if (kind == "ack")
                server.acknowledgeSend(messageId);
            else
                server.failSend(messageId, 408);
        }
        return settled();
    }
    // The content is whatever follows the account, spaces included: "text bob hello there" sends
    // "hello there" to the session with bob.
    const auto [account, content] = firstWord(rest);
    if ((kind != "text" && kind != "custom") || account.empty() || content.empty())
        return Outcome::failed("usage: im text|custom <account> <content>");
    if (!client.loginManager().isLogined())
        return ignored("the client is not logged in to IM");
    // With a link, the message takes the way through the service and comes back later with the
    // stream, so this returns without settling. Without one, the code below puts the message
    // straight into the client.
    if (const auto link = ImServiceLink::current())
        return writeThroughTheService(*link, kind, account, content);
    const svc::im::Session session{account, svc::im::SessionType::P2P};
    if (kind == "text") {
        server.deliverText(session, account, content);
        return settled();
    }
    const auto message = server.deliverCustom(session, account, content);
    // The message has been delivered by now, and what its object holds tells how decoding went: no
    // custom object, or one without an attachment, means the decoder refused the content. The app
    // still has to show such a message, so this path settles too.
    const auto custom = std::dynamic_pointer_cast<svc::im::CustomObject>(message->messageObject);
    if (!custom || !custom->attachment)
        return settled(ignored("the app's decoder does not take this content; it stays an unsupported message"));
    return settled();
}

Outcome OtherSide::imCall(const std::string& kind, const std::string& arguments)
{
    auto& client = svc::im::ChatClient::sharedClient();
    if (!client.loginManager().isLogined())
        return ignored("the client is not logged in to IM");
    svc::im::ChatServer server(client);
    const auto [first, rest] = firstWord(arguments);
    if (kind == "ring") {
        if (first.empty() || (rest != "voice" && rest != "video"))
            return Outcome::failed("usage: im ring <account> voice|video");
        const auto type = rest == "voice" ? svc::im::NetCallMediaType::Audio : svc::im::NetCallMediaType::Video;
        // As with messages, a current link carries the call through the service and its answer is
        // merely logged; the command reports done before it is known whether the call got through.
        if (const auto link = ImServiceLink::current()) {
            link->ringAs(first, type, [account = ns::printable(first)](std::optional<int> code) {
                if (code != 200)
                    KVR_LOGW("im: the IM service did not put the call of {} through ({})", account, code ? std::to_string(*code) : "no answer");
            });
            return Outcome::done("calling through the IM service");
        }
        server.ringIn(first, type);
        return settled();
    }
    // Comes before the check for a running call, because it sets the reply to a call that is yet
    // to be started or answered.
    if (kind == "script") {
        // im script start|answer ok|fail <code> [delay]
        const auto [outcome, detail] = firstWord(rest);
        const auto [codeText, delayText] = firstWord(detail);
        // The words shift with the outcome. In "start fail 500 2" codeText is the code 500 and
        // delayText the delay 2, while in "start ok 2" there is no code and codeText is the delay.
        // For "ok" the code is set to 0 just to pass the check below; the reply then carries no
        // error.
        const auto code = outcome == "fail" ? wholeNumber(codeText) : std::optional<long>(0);
        const auto delay = seconds(outcome == "fail" ? delayText : codeText);
        // A delay may be left out and becomes 0, but one that is given and does not read as
        // seconds refuses the command.
        if ((first != "start" && first != "answer") || (outcome != "ok" && outcome != "fail") || !code ||
            (!delay && !(outcome == "fail" ? delayText : codeText).empty()))
            return Outcome::failed("usage: im script start|answer ok [delay] | im script start|answer fail <code> [delay]");
        svc::im::NetCallManager::Reply reply{.error = std::nullopt, .delay = delay.value_or(0)};
        if (outcome == "fail")
            reply.error = svc::im::Error{static_cast<int>(*code), "refused by the service"};
        if (first == "start")
            server.scriptCallStart(reply);
        else
            server.scriptCallResponse(reply);
        return Outcome::done();
    }
    // The commands from here on act on a call, so without one there is nobody to receive them and
    // they are ignored before their arguments are looked at.
    const auto callID = server.currentCallID();
    if (!callID)
        return ignored("no call runs or rings");
    if (kind == "answer" || kind == "elsewhere") {
        if (first != "accept" && first != "refuse")
            return Outcome::failed("usage: im " + kind + " accept|refuse");
        if (kind == "answer")
            server.answerCall(*callID, first == "accept");
        else
            server.answerElsewhere(*callID, first == "accept");
    } else if (kind == "control" || kind == "level" || kind == "record-end") {
        // Just "record-end" may come without a number, and then ends the recording with no error
        // code. For the others this check is what makes it valid to read *number below.
        const auto number = wholeNumber(first);
        if ((!number && kind != "record-end") || (number && (*number < 0 || *number > 1000)))
            return Outcome::failed("usage: im control <code> | im level <0-3> | im record-end [error code]");
        if (kind == "control")
            server.sendCallControl(*callID, static_cast<int>(*number));
        else if (kind == "level")
            server.setCallNetLevel(*callID, static_cast<int>(*number));
        else
            server.endCallRecording(number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt);
    } else if (kind == "connect" || kind == "disconnect") {
        server.reportCallStatus(*callID, kind == "connect" ? svc::im::NetCallStatus::Connect : svc::im::NetCallStatus::Disconnect);
    } else if (kind == "hangup") {
        server.hangUpCall(*callID);
    } else if (kind == "preview") {
        server.readyLocalPreview();
    } else {
        // The lower limit of 2 gives the half-size colour planes at least one sample, and the
        // upper limits bound the buffer that callTestPattern allocates. The same width and height
        // must go to both calls below, since the frame is plain bytes without its dimensions.
        const auto width = wholeNumber(first);
        const auto height = wholeNumber(rest);
        if (!width || !height || *width < 2 || *height < 2 || *width > 1920 || *height > 1080)
            return Outcome::failed("usage: im frame <width 2-1920> <height 2-1080>");
        server.feedCallFrame(callTestPattern(static_cast<unsigned>(*width), static_cast<unsigned>(*height)), static_cast<unsigned>(*width),
                             static_cast<unsigned>(*height));
    }
    return settled();
}

Outcome OtherSide::net(const std::string& arguments)
{
    const auto [word, technology] = firstWord(arguments);
    net::Reachability::Status status{};
    // A technology is accepted with the cellular status alone: "cellular LTE" and "cellular" pass,
    // "wifi LTE" does not.
    if (!net::Reachability::statusNamed(word, status) || (status != net::Reachability::Status::ReachableViaWWAN && !technology.empty()))
        return Outcome::failed("usage: net none|wifi|cellular [GPRS|EDGE|WCDMA|HSDPA|HSUPA|CDMA1x|...|LTE]");
    net::Reachability::shared().set(status, technology);
    return settled();
}

Outcome OtherSide::push(const std::string& arguments)
{
    auto [kind, rest] = firstWord(arguments);
    const bool message = kind == "message";
    const bool opened = kind == "opened";
    // Without a leading "message" or "opened" the whole argument is the payload. For {"a": 1}
    // firstWord cuts at the space inside the JSON, so its two halves are dropped and the trimmed
    // argument is read instead.
    const auto text = message || opened ? rest : trimmed(arguments);
    if (text.empty())
        return Outcome::failed("usage: push [message|opened] <json>");
    const auto payload = ns::JsonReader::read(text);
    if (!payload)
        return Outcome::failed("push: the payload is " + payload.reason());
    if (!payload.value.is_object())
        return Outcome::failed("push: the payload is not a JSON object");
    auto& client = svc::push::PushClient::shared();
    svc::push::PushServer server(client);
    // Opening a notification from the lock screen brings the app back from the background; the
    // notification arrives while it is not yet active.
    auto& application = ui::Application::shared();
    if (opened) {
        application.resignActive();
        application.enterBackground();
        application.enterForeground();
    }
    // The app hands back why it dropped the push, once the main queue ran its delivery.
    auto dropped = std::make_shared<svc::push::DropReason>();
    // Shared with the callback, which may run later from the main queue. It stays empty as long as
    // the app reports no reason.
    const auto handled = [dropped](const svc::push::DropReason& reason) { *dropped = reason; };
    const bool delivered =
        message ? server.deliverCustomMessage(payload.value, handled) : server.deliverRemoteNotification(payload.value, handled);
    // Becoming active comes ahead of the checks below, so a refused payload does not leave the app
    // stuck in its inactive state.
    if (opened) {
        ui::Driver().settle(); // the notification is handled while the app is not yet active
        application.becomeActive();
    }
    if (!delivered)
        return Outcome::failed("push: the push service refused the payload");
    if (!client.hasDelegate())
        return settled(ignored("nothing on the device takes push notifications"));
    // The reason is written while the queue runs, so reading it before this line would report a
    // dropped push as taken.
    ui::Driver().settle();
    return *dropped ? ignored(**dropped) : Outcome::done();
}

Outcome OtherSide::pay(const std::string& arguments)
{
    const auto [app, result] = firstWord(arguments);
    if (app == "wallet") {
        const auto [word, way] = firstWord(result);
        // "wallet cancel url" parses to Cancel by the opened URL, and "wallet cancel" alone takes
        // the callback. Both words are checked before the waiting order is touched.
        const auto outcome = walletOutcome(word);
        const auto route = walletRoute(trimmed(way));
        if (!outcome || !route)
            return Outcome::failed("usage: pay wallet success|failure|cancel [callback|url|both]");
        const auto order = svc::pay::WalletApp(svc::pay::WalletAppClient::defaultService()).pendingOrder();
        if (!order)
            return Outcome::failed("pay: no payment is waiting in the wallet app");
        // The provider tells the service first; the wallet hands the result back after.
        PayProvider::reportWalletOrder(*order, providerOutcome(*outcome), [outcome = *outcome, route = *route] {
            svc::pay::WalletApp(svc::pay::WalletAppClient::defaultService()).finish(outcome, route);
        });
        return settled();
    }
    if (app == "messenger") {
        const auto code = wholeNumber(result);
        if (!code)
            return Outcome::failed("usage: pay messenger <errCode>");
        const auto& request = svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).pendingPay();
        if (!request)
            return Outcome::failed("pay: no payment is waiting in the messenger app");
        // One code goes two ways: mapped for the provider and unchanged for the app. With -2 the
        // provider reports a cancelled payment, and the messenger then answers the app with -2.
        PayProvider::reportMessengerPay(*request, providerOutcome(*code), [code = static_cast<int>(*code)] {
            svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).answerPay(code);
        });
        return settled();
    }
    return Outcome::failed("usage: pay wallet|messenger <result>");
}

Outcome OtherSide::store(const std::string& arguments)
{
    const auto [word, rest] = firstWord(arguments);
    const auto [storeId, card] = firstWord(rest);
    // The card number is the rest of the line, so a space in it means a surplus word and the
    // command is refused rather than posted.
    if (word != "opened" || storeId.empty() || card.empty() || card.find(' ') != std::string::npos)
        return Outcome::failed("usage: store opened <store id> <card number>");
    const auto origin = ServiceFormPost::serviceOrigin();
    if (origin.empty())
        return Outcome::failed("store: the settings name no service");
    // The store's machine tells the service; what the service then sends the member's device comes
    // to the client by its push link.
    ServiceFormPost::post(origin + "/store", "/opened", {{"store_id", storeId}, {"cardno", card}},
                          [](const std::optional<nlohmann::json>& answer) {
                              // No answer, an answer without a code and any code but the text
                              // "8000" are treated alike: a log line, while the command itself
                              // still reports done.
                              const auto* code = answer ? ns::json::textAt(*answer, "code") : nullptr;
                              if (!code || *code != "8000")
                                  KVR_LOGW("store: the service did not take the opening");
                          });
    return settled();
}

Outcome OtherSide::share(const std::string& arguments)
{
    const auto [app, result] = firstWord(arguments);
    const auto code = wholeNumber(result);
    if (app != "messenger" || !code)
        return Outcome::failed("usage: share messenger <errCode>");
    svc::social::MessengerApp messenger(svc::social::MessengerAppClient::shared());
    // The return value tells whether a share was waiting; if none was, nothing has been answered
    // and there is nothing to settle.
    if (!messenger.answerShare(static_cast<int>(*code)))
        return Outcome::failed("share: no share is waiting in the messenger app");
    return settled();
}

Outcome OtherSide::url(const std::string& arguments)
{
    const auto link = trimmed(arguments);
    if (link.empty())
        return Outcome::failed("usage: url <url>");
    const bool handled = ui::Application::shared().handleOpenURL(link);
    // The cast gives null when the application runs with another delegate, and then the result of
    // handleOpenURL decides alone. Otherwise a link the delegate routed counts as opened even if
    // handleOpenURL returned false. Both are read before the app settles.
    const auto* client = dynamic_cast<AppDelegate*>(ui::Application::shared().delegate().get());
    const bool routed = client && client->lastUrlRouted();
    return settled(Outcome::done(handled || routed ? "opened" : "not handled"));
}

Outcome OtherSide::locate(const std::string& arguments)
{
    const auto place = trimmed(arguments);
    if (place == "none") {
        svc::map::PositionSource::setUsualPosition(std::nullopt);
        return settled();
    }
    const auto [latitude, longitude] = firstWord(place);
    const auto lat = ns::TextValue::leadingDecimal(latitude);
    const auto lng = ns::TextValue::leadingDecimal(longitude);
    // Comparing lengths demands that the whole word is a number: for "31.2x" the leading decimal
    // is "31.2", four characters of five, so the command is refused. A missing longitude is caught
    // as empty.
    if (lat.empty() || lng.empty() || lat.size() != latitude.size() || lng.size() != longitude.size())
        return Outcome::failed("usage: locate <latitude> <longitude> | locate none");
    svc::map::PositionSource::setUsualPosition(
        svc::map::Coordinate{ns::TextValue::doubleValue(lat), ns::TextValue::doubleValue(lng)});
    // The position is set whatever the permission says, so it is there if the app is allowed
    // later. A lack of permission changes just the text of the answer, not its success.
    const auto status = svc::map::LocationManager::authorizationStatus();
    const bool allowed = status == svc::map::AuthorizationStatus::AuthorizedWhenInUse ||
                         status == svc::map::AuthorizationStatus::AuthorizedAlways;
    return settled(Outcome::done(allowed ? "" : "location is not allowed on this device: no app hears where it is"));
}

Outcome OtherSide::mic(const std::string& arguments)
{
    const auto [word, rest] = firstWord(arguments);
    if (const auto allowed = allowOrDeny(word)) {
        giveSystemAnswer(ui::PrivacyService::Microphone, *allowed);
        return settled();
    }
    // The same whole-word test as in locate: "-20" passes, "-20dB" does not. Zero is the loudest
    // level taken and kSilence the quietest, both included.
    const bool decimal = !rest.empty() && ns::TextValue::leadingDecimal(rest).size() == rest.size();
    const double decibels = decimal ? ns::TextValue::doubleValue(rest) : 1;
    if (word != "level" || !decimal || decibels > 0 || decibels < svc::im::MediaManager::kSilence)
        return Outcome::failed("usage: mic allow|deny | mic level <decibels, -160 to 0>");
    svc::im::ChatServer(svc::im::ChatClient::sharedClient()).setRecordPeakPower(static_cast<float>(decibels));
    return Outcome::done();
}

Outcome OtherSide::location(const std::string& arguments)
{
    return answerSystemQuestion(ui::PrivacyService::Location, "location", arguments);
}

Outcome OtherSide::notifications(const std::string& arguments)
{
    return answerSystemQuestion(ui::PrivacyService::Notifications, "notifications", arguments);
}

Outcome OtherSide::photos(const std::string& arguments)
{
    return answerSystemQuestion(ui::PrivacyService::Photos, "photos", arguments);
}

Outcome OtherSide::camera(const std::string& arguments)
{
    using Picker = ui::ImagePickerController;
    using Status = Picker::CameraAuthorizationStatus;
    const auto word = trimmed(arguments);
    static const std::map<std::string, Status, std::less<>> permissions{
        {"allowed", Status::Authorized}, {"denied", Status::Denied}, {"restricted", Status::Restricted}, {"unasked", Status::NotDetermined}};
    // Whether a camera exists and whether the app may use it are two separate settings; a command
    // changes one and leaves the other, so "missing" and "allowed" can hold together.
    if (word == "present" || word == "missing")
        Picker::setCameraAvailable(word == "present");
    else if (const auto permission = permissions.find(word); permission != permissions.end())
        Picker::setCameraAuthorizationStatus(permission->second);
    else
        return Outcome::failed("usage: camera present|missing|allowed|denied|restricted|unasked");
    return Outcome::done();
}

Outcome OtherSide::pick(const std::string& arguments)
{
    const auto file = trimmed(arguments);
    if (file.empty())
        return Outcome::failed("usage: pick <video file>");
    // Null both when nothing is in front and when the front screen is of another kind, so a video
    // cannot be handed to a screen that did not ask for one.
    auto* picker = dynamic_cast<ui::ImagePickerController*>(ui::currentViewController());
    if (!picker)
        return Outcome::failed("pick: no system picker in front");
    std::error_code error;
    // A relative name is resolved against the working directory of this process. The overloads
    // with an error code report a bad path as a failed command instead of throwing.
    const auto path = std::filesystem::absolute(file, error);
    if (error || !std::filesystem::is_regular_file(path, error))
        return Outcome::failed("pick: " + file + " is not a file");
    picker->pickMovie(path);
    return settled();
}

Outcome OtherSide::app(const std::string& arguments)
{
    const auto [name, state] = firstWord(arguments);
    if ((name != "messenger" && name != "qq") || (state != "installed" && state != "missing"))
        return Outcome::failed("usage: app messenger|qq installed|missing");
    const bool installed = state == "installed";
    // The check above leaves two names, so the else branch is "qq". Another app would need its own
    // branch here as well as its name in that check.
    if (name == "messenger")
        svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(installed);
    else
        svc::social::SocialLoginApp::setInstalled(installed);
    return Outcome::done();
}

Outcome OtherSide::auth(const std::string& arguments)
{
    const auto [name, rest] = firstWord(arguments);
    if (name == "messenger") {
        const auto [errCode, code] = firstWord(rest);
        const auto number = wholeNumber(errCode);
        if (!number)
            return Outcome::failed("usage: auth messenger <errCode> [code]");
        // The code after errCode is optional and is passed on empty when left out. As in share, a
        // false return means no sign-in was waiting.
        svc::social::MessengerApp messenger(svc::social::MessengerAppClient::shared());
        if (!messenger.answerAuth(static_cast<int>(*number), code))
            return Outcome::failed("auth: no sign-in is waiting in the messenger app");
        return settled();
    }
    if (name == "qq" && !rest.empty()) {
        // The && keeps "cancel" from being approved as an openid. Any other text is the openid
        // itself, and the access token is derived from it, so the same openid gives the same token
        // each time.
        const bool approved = rest != "cancel" && svc::social::SocialLoginApp::approve(rest, "qq-access-" + rest);
        // For "cancel" the refusal has to find a waiting sign-in, otherwise the approval does;
        // either one failing means none was waiting.
        if (rest == "cancel" ? !svc::social::SocialLoginApp::refuse(true) : !approved)
            return Outcome::failed("auth: no sign-in is waiting in the QQ login app");
        // The app asks for the user's details in reaction to the approval, so it has to settle
        // before the request can be pending. The answer given next starts work of its own, which
        // the final settled() lets finish.
        ui::Driver().settle();
        if (approved && svc::social::SocialLoginApp::hasPendingUserInfo())
            svc::social::SocialLoginApp::answerUserInfo({{"nickname", "QQ玩家"}, {"gender", "男"}, {"figureurl_qq_2", ""}});
        return settled();
    }
    return Outcome::failed("usage: auth messenger <errCode> [code] | auth qq <openid>|cancel");
}

} // namespace kvr::shell
