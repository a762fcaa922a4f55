/*
 * Keeps the chat client in step with an IM service reached by form posts. A repeating timer drives
 * it: each tick compares the client's account with the link's, logs in when there is no session,
 * and otherwise reads new events and forwards sends, read receipts and user look-ups. Answers
 * arrive later in callbacks that hold the link weakly and drop what belongs to an earlier account
 * or session. An empty session_ is the shared signal to log in again, so a refusal just clears it.
 * Apart from this loop, actAs and its callers log in as another account to write to or ring the
 * signed-in one.
 */
#include "shell/ImServiceLink.h"

#include "shell/ServiceFormPost.h"
#include "shell/ImWire.h"

#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"

#include "dispatch/MainQueue.h"
#include "foundation/JsonFields.h"
#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"

namespace kvr::shell {
namespace {

constexpr int kOk = 200;
/// The service's refusal of a login's credential, or of a session it does not know.
constexpr int kRefused = 302;
/// What a send that got no answer fails with: the IM service's time-out.
constexpr int kNoAnswer = 408;

// Owns the one running link. The timer and the link's own requests hold it weakly, so this pointer
// is what keeps it alive between ticks.
std::shared_ptr<ImServiceLink>& running()
{
    static std::shared_ptr<ImServiceLink> link;
    return link;
}

// Gives 0 for no answer, a missing code or a code that is not an integer, so that none of these
// can pass for kOk or kRefused. Callers that must tell silence from a bad answer test the optional
// themselves.
int codeOf(const std::optional<nlohmann::json>& answer)
{
    // The default iterator stands in when there is no answer; the test of `answer` below comes
    // first, so it is never compared or read.
    const auto code = answer ? answer->find("code") : nlohmann::json::const_iterator();
    return answer && code != answer->end() && code->is_number_integer() ? code->get<int>() : 0;
}

svc::im::ChatClient& client() { return svc::im::ChatClient::sharedClient(); }

// What the people the world plays log in with: the credential every client knows.
const std::string& credential() { return KvrSettings::current()->imLoginToken; }

// What the signed-in account logs in with: its session, which only this device knows.
const std::string& ownSession() { return MySelfSingleton::sharedInstance().token(); }

} // namespace

ImServiceLink::ImServiceLink(std::string endpoint)
    : endpoint_(std::move(endpoint)), decoder_(std::make_shared<ZIZECustomAttachmentDecoder>())
{
}

void ImServiceLink::start(std::string endpoint)
{
    // Replaces a link that is already running; the old one's timer then finds its weak pointer
    // expired, unless someone still holds the link.
    running() = std::make_shared<ImServiceLink>(std::move(endpoint));
    // Receipts the client sent before the start count as forwarded, so old ones are not posted
    // again.
    running()->receiptsForwarded_ = svc::im::ChatServer(client()).sentReceipts().size();
    // Must follow make_shared: scheduleTick takes weak_from_this(), which is still empty inside
    // the constructor, and the timer would then find no link.
    running()->scheduleTick();
}

// No timer is cancelled. Once the last owner is gone the pending tick cannot lock the link, does
// nothing and sets no further one.
void ImServiceLink::stop() { running().reset(); }

std::shared_ptr<ImServiceLink> ImServiceLink::current() { return running(); }

void ImServiceLink::scheduleTick()
{
    // A one-shot timer that is set again after the tick has run, so ticks do not pile up when one
    // takes long.
    gcd::after(kPollSeconds, [weak = weak_from_this()] {
        if (const auto link = weak.lock()) {
            link->tick();
            link->scheduleTick();
        }
    });
}

void ImServiceLink::tick()
{
    auto& login = client().loginManager();
    // A client that is logged out reads as the empty account, so logging out is handled as a
    // change of account like any other.
    const auto account = login.isLogined() ? login.currentAccount() : std::string();
    if (account != account_) {
        // Another account, or none: what the link held belongs to the one before.
        dropSession();
        account_ = account;
        // Answers still on their way for the former account's sends no longer find their id here
        // and are ignored.
        forwarded_.clear();
        receiptsForwarded_ = svc::im::ChatServer(client()).sentReceipts().size();
    }
    // The pause holds back the whole round, sends and receipts included, not just the request that
    // failed.
    if (account_.empty() || gcd::mainQueue().now() < quietUntil_)
        return;
    // The session comes in a later callback, so the rest of the round waits for a following tick;
    // the requests below all need it.
    if (session_.empty()) {
        logIn(account_);
        return;
    }
    readStream();
    forwardSends();
    forwardReceipts();
    answerUserFetch();
}

// Uses the main queue's clock, the same one tick() compares with.
void ImServiceLink::pauseAfterFailure() { quietUntil_ = gcd::mainQueue().now() + kRetrySeconds; }

// The position goes with the session: the next session reads its stream from 0 again. Keeping the
// old number could skip events of a new stream that counts from the start.
void ImServiceLink::dropSession()
{
    session_.clear();
    lastSeq_ = 0;
}

void ImServiceLink::logIn(const std::string& account)
{
    // A slow login can outlast several ticks; the flag keeps them from posting it again.
    if (loggingIn_)
        return;
    loggingIn_ = true;
    ServiceFormPost::post(endpoint_, "/login", {{"account", account}, {"credential", ownSession()}},
                        [weak = weak_from_this(), account](const std::optional<nlohmann::json>& answer) {
                            const auto link = weak.lock();
                            if (!link)
                                return;
                            // Cleared before the account is compared. If the account has changed,
                            // the new one could otherwise not log in, as the flag would stay set.
                            link->loggingIn_ = false;
                            if (account != link->account_)
                                return; // the account changed meanwhile
                            const auto code = codeOf(answer);
                            // The answer is read only under kOk, which codeOf cannot give without
                            // one. A kOk that carries no session leaves this empty and ends in the
                            // pause below.
                            const auto session = code == kOk ? ns::json::textOrEmpty(*answer, "session") : std::string();
                            if (!session.empty()) {
                                // Registered before the session is stored, so the log knows it as
                                // a secret before any request uses it.
                                ns::Log::registerSecret(session);
                                link->session_ = session;
                                KVR_LOGI("IM: logged in to the stand-in service");
                                return;
                            }
                            // A refused credential is passed to the client as a failed automatic
                            // login and sets no retry pause, unlike the failures below.
                            if (code == kRefused) {
                                KVR_LOGW("IM: the service refused the account's credential");
                                svc::im::ChatServer(client()).failAutoLogin(kRefused);
                                return;
                            }
                            // Not reachable, or no account of the world: asked again after a pause.
                            if (answer)
                                KVR_LOGW("IM: the service refused the login ({})", code);
                            link->pauseAfterFailure();
                        });
}

void ImServiceLink::readStream()
{
    // One read at a time: a second one would ask from the same position and fetch the same events
    // twice.
    if (reading_)
        return;
    reading_ = true;
    // Asks for what comes after the last event taken; the session is captured as well, so that the
    // answer can be matched to it.
    ServiceFormPost::post(endpoint_, "/stream", {{"session", session_}, {"after", std::to_string(lastSeq_)}},
                        [weak = weak_from_this(), session = session_](const std::optional<nlohmann::json>& answer) {
                            const auto link = weak.lock();
                            if (!link)
                                return;
                            link->reading_ = false;
                            // The session was dropped or replaced while the read was under way.
                            // Its numbers belong to another stream and must not move lastSeq_.
                            if (session != link->session_)
                                return;
                            const auto code = codeOf(answer);
                            if (code == kRefused) {
                                KVR_LOGI("IM: the service no longer knows the session; logging in again");
                                // With the session empty, the next tick goes to logIn. No pause is
                                // set, since the service did answer.
                                link->dropSession();
                                return;
                            }
                            // The code is tested first in the condition below, so the default
                            // iterator is not compared when the code is not kOk.
                            const auto events = code == kOk ? answer->find("events") : nlohmann::json::const_iterator();
                            if (code != kOk || events == answer->end() || !events->is_array())
                                return link->pauseAfterFailure(); // the stream broke off: read again after a pause
                            for (const auto& event : *events) {
                                // Events without an integer number, or with one already taken, are
                                // passed over: with lastSeq_ at 7, the numbers 7, 8, 9 play 8 and
                                // 9. The events must come in rising order, as a lower number after
                                // a higher one is skipped.
                                const auto seq = event.is_object() ? event.value("seq", nlohmann::json()) : nlohmann::json();
                                if (!seq.is_number_integer() || seq.get<std::int64_t>() <= link->lastSeq_)
                                    continue;
                                // Moved on before the event is played, so one that play() drops or
                                // does not know is not fetched again and again.
                                link->lastSeq_ = seq.get<std::int64_t>();
                                KVR_LOGD("IM: {} arrived", ns::json::textOrEmpty(event, "kind"));
                                link->play(event);
                            }
                        });
}

void ImServiceLink::play(const nlohmann::json& event)
{
    // The client may have logged out since the request was posted, before a tick has noticed it.
    if (!client().loginManager().isLogined())
        return;
    svc::im::ChatServer server(client());
    const auto kind = ns::json::textOrEmpty(event, "kind");
    if (kind == "message") {
        if (const auto message = ImWire::incoming(event.value("message", nlohmann::json()), *decoder_)) {
            // Delivered first, because marking as read works on the messages the session has by
            // then.
            server.deliverMessages({message});
            // Read before this run (or written by the account itself), as its conversations were left.
            if (event.value("read", false))
                client().conversationManager().markAllMessagesReadInSession(message->session);
        } else
            KVR_LOGW("IM: a message without its id, session or sender is dropped");
    } else if (kind == "notice") {
        // A missing or malformed notice is no object, and value() throws on anything else, hence
        // the test before each use.
        const auto notice = event.value("notice", nlohmann::json());
        const auto time = notice.is_object() ? notice.value("time", nlohmann::json()) : nlohmann::json();
        if (notice.is_object())
            server.deliverSystemNotification({ns::json::textOrEmpty(notice, "sender"), ns::json::textOrEmpty(notice, "receiver"),
                                              ns::json::textOrEmpty(notice, "content"), time.is_number() ? time.get<double>() : 0.0});
    } else if (kind == "team") {
        if (const auto team = ImWire::team(event.value("team", nlohmann::json()))) {
            // Looked up before joinTeam, while the client still has the team as the account left
            // it.
            const auto known = client().teamManager().teamById(team->teamId);
            auto joined = *team;
            // The mute the account chose stands; a team new to this device comes as the service keeps it.
            joined.notifyForNewMsg = known ? known->notifyForNewMsg : team->notifyForNewMsg;
            server.joinTeam(joined);
        }
    } else if (kind == "team-removed") {
        server.removeTeam(ns::json::textOrEmpty(event, "team"));
    } else if (kind == "call") {
        const auto call = event.value("call", nlohmann::json());
        // The type must equal the number of Audio or Video. A missing type is null and equals
        // neither, so the call is dropped with a warning.
        const auto type = call.is_object() ? call.value("type", nlohmann::json()) : nlohmann::json();
        const auto caller = ns::json::textOrEmpty(call, "caller");
        if (!caller.empty() && (type == static_cast<int>(svc::im::NetCallMediaType::Audio) || type == static_cast<int>(svc::im::NetCallMediaType::Video)))
            server.ringIn(caller, type == static_cast<int>(svc::im::NetCallMediaType::Audio) ? svc::im::NetCallMediaType::Audio
                                                                                               : svc::im::NetCallMediaType::Video);
        else
            KVR_LOGW("IM: a call without its caller or kind is dropped");
    } else if (kind == "receipt") {
        // The session's type is not read from the event: receipts are handled as P2P here, and
        // forwardReceipts posts P2P ones alone.
        const auto session = event.value("session", nlohmann::json());
        if (session.is_object())
            server.sendReceipt({ns::json::textOrEmpty(session, "id"), svc::im::SessionType::P2P}, ns::json::textOrEmpty(event, "message"));
    }
}

void ImServiceLink::forwardSends()
{
    for (const auto& message : svc::im::ChatServer(client()).pendingSends()) {
        // A message stays pending until it is answered, so later ticks meet it again; the insert
        // succeeds the first time only and keeps it from being posted twice.
        if (!forwarded_.insert(message->messageId).second)
            continue;
        // The callback keeps the id and not the message, and the id is enough to settle the send
        // with the client.
        ServiceFormPost::post(endpoint_, "/send", {{"session", session_}, {"message", ImWire::outgoing(*message).dump()}},
                            [weak = weak_from_this(), messageId = message->messageId](const std::optional<nlohmann::json>& answer) {
                                const auto link = weak.lock();
                                // Erasing both checks and ends the wait. Nothing erased means the
                                // account changed and the set was cleared. After a failure the id
                                // is free again, so a resend under the same id would be posted.
                                if (!link || !link->forwarded_.erase(messageId))
                                    return;
                                svc::im::ChatServer server(client());
                                // Silence becomes the time-out code, while an answer without a
                                // usable code fails the send with 0.
                                const auto code = answer ? codeOf(answer) : kNoAnswer;
                                if (code == kOk)
                                    server.acknowledgeSend(messageId);
                                else
                                    server.failSend(messageId, code);
                                if (code == kRefused)
                                    link->dropSession();
                            });
    }
}

void ImServiceLink::forwardReceipts()
{
    const auto& receipts = svc::im::ChatServer(client()).sentReceipts();
    // The index runs along the client's growing list: with 3 forwarded and 5 sent, entries 3 and 4
    // are handled. It moves past receipts of other session types too, and as the answer is
    // ignored, a receipt that fails to arrive is not repeated.
    for (; receiptsForwarded_ < receipts.size(); ++receiptsForwarded_) {
        const auto& receipt = receipts[receiptsForwarded_];
        if (receipt.session.sessionType == svc::im::SessionType::P2P)
            ServiceFormPost::post(endpoint_, "/receipt",
                                {{"session", session_}, {"peer", receipt.session.sessionId}, {"message", receipt.messageId}},
                                [](const std::optional<nlohmann::json>&) {});
    }
}

void ImServiceLink::answerUserFetch()
{
    const auto fetches = svc::im::ChatServer(client()).pendingUserFetches();
    // Fetches are served one at a time from the front of the queue; the others wait for later
    // ticks. The flag stops the same fetch from being posted again while its answer is due.
    if (fetchingUsers_ || fetches.empty())
        return;
    fetchingUsers_ = true;
    ServiceFormPost::post(endpoint_, "/users", {{"session", session_}, {"accounts", nlohmann::json(fetches.front()).dump()}},
                        [weak = weak_from_this()](const std::optional<nlohmann::json>& answer) {
                            const auto link = weak.lock();
                            if (!link)
                                return;
                            link->fetchingUsers_ = false;
                            svc::im::ChatServer server(client());
                            const auto code = answer ? codeOf(answer) : kNoAnswer;
                            const auto users = code == kOk ? answer->value("users", nlohmann::json()) : nlohmann::json();
                            if (!users.is_array()) {
                                // A kOk without a list of users is no success, and passing 200 on
                                // as a failure would mislead, so it is reported as a time-out.
                                server.answerUserFetch(code == kOk ? kNoAnswer : code);
                                return;
                            }
                            for (const auto& user : users)
                                if (const auto record = ImWire::user(user))
                                    server.publishUser(*record);
                            // The fetch is completed after its users are published, so whoever
                            // waited for it can find them. Entries that ImWire::user cannot read
                            // are skipped without failing the rest.
                            server.answerUserFetch();
                        });
}

void ImServiceLink::actAs(const std::string& account, std::function<void(const std::string& session, const std::string& to)> act,
                          std::function<void(std::optional<int> code)> answered)
{
    // Copied now, so the action stays aimed at this account even if another one signs in before
    // the login is answered.
    const auto to = account_;
    if (to.empty()) {
        // Called at once, before actAs returns. An empty code means that no answer was had; here
        // nobody is signed in to be written to or rung.
        answered(std::nullopt);
        return;
    }
    // Uses the shared credential, not the signed-in account's session. The session it brings is
    // handed to `act` and not stored, so the link's own session_ is untouched.
    ServiceFormPost::post(endpoint_, "/login", {{"account", account}, {"credential", credential()}},
                        [to, act = std::move(act), answered = std::move(answered)](const std::optional<nlohmann::json>& login) {
                            const auto session = codeOf(login) == kOk ? ns::json::textOrEmpty(*login, "session") : std::string();
                            if (session.empty())
                                return answered(login ? std::optional(codeOf(login)) : std::nullopt);
                            ns::Log::registerSecret(session);
                            // From here the outcome is up to `act`; `answered` is called in this
                            // function for failures before this point.
                            act(session, to);
                        });
}

void ImServiceLink::writeAs(const std::string& account, nlohmann::json message, std::function<void(std::optional<int> code)> answered)
{
    // Turns the final answer into the caller's code: empty for silence, 0 for an answer without a
    // usable code.
    const auto tell = [answered](const std::optional<nlohmann::json>& answer) { answered(answer ? std::optional(codeOf(answer)) : std::nullopt); };
    actAs(
        account,
        [endpoint = endpoint_, account, message = std::move(message), tell](const std::string& session, const std::string& to) mutable {
            // The person's client names them and the one they write to, as this app's chats do.
            ServiceFormPost::post(
                endpoint, "/users", {{"session", session}, {"accounts", nlohmann::json{account, to}.dump()}},
                [endpoint, session, account, to, message = std::move(message), tell](const std::optional<nlohmann::json>& users) mutable {
                    // Stays an empty object when the look-up fails or knows neither account; the
                    // message is sent all the same, just without names and avatars.
                    auto ext = nlohmann::json::object();
                    for (const auto& user : users ? users->value("users", nlohmann::json::array()) : nlohmann::json::array()) {
                        // Matched by id, since the order of the answer is not relied on. The
                        // writer fills the plain fields, the receiver those ending in "To".
                        const auto record = ImWire::user(user);
                        if (record && record->userId == account)
                            ext.update({{"name", record->userInfo->nickName}, {"avatar", record->userInfo->avatarUrl}, {"token", account}});
                        else if (record && record->userId == to)
                            ext.update({{"nameTo", record->userInfo->nickName}, {"avatarTo", record->userInfo->avatarUrl}});
                    }
                    // Replaces any session or ext the caller put in the message, so it goes to the
                    // signed-in account whatever was there before.
                    message["session"] = {{"id", to}, {"type", 0}};
                    message["ext"] = std::move(ext);
                    ServiceFormPost::post(endpoint, "/send", {{"session", session}, {"message", message.dump()}}, tell);
                });
        },
        answered);
}

void ImServiceLink::ringAs(const std::string& account, svc::im::NetCallMediaType type, std::function<void(std::optional<int> code)> answered)
{
    const auto tell = [answered](const std::optional<nlohmann::json>& answer) { answered(answer ? std::optional(codeOf(answer)) : std::nullopt); };
    actAs(
        account,
        [endpoint = endpoint_, type, tell](const std::string& session, const std::string& to) {
            // The kind travels as the enum's number, the same numbering play() compares with when
            // a call event arrives.
            ServiceFormPost::post(endpoint, "/call", {{"session", session}, {"callee", to}, {"type", std::to_string(static_cast<int>(type))}},
                                tell);
        },
        answered);
}

} // namespace kvr::shell
