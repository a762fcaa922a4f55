#pragma once
// The IM service's other side: the accounts' logins, what arrives for each account (kept until the
// account's client has taken it, so an account that is offline gets it at its next login), and
// what the accounts and the service's own accounts send.
//
// An account is a person of the world (devserver/ImDirectory.h), his public id: a person with an
// account of the service logs in with a session of it (logInAccountsBySession), a person the world
// plays with the credential the service issues to every client; the service's own accounts speak only through speak() and
// notify(). What the people send each other is kept (devserver/ImConversations.h), so a service
// started on the same world hands it out again: what the service's own accounts say is told from
// the world's rows instead (devserver/ImWorldSpeaker.h). What a read of an account's stream handed
// to its client is remembered with the conversations, so a service started again hands each
// account only what it was not given. Every event of an account's stream has a number that grows by one; the client asks for
// what came after the last number it holds, which drops what it held from the stream.
//   {"seq", "kind": "message", "message": a message, "read": true when its reader had read it
//    before the service started, as for what the reader wrote himself}
//   {"seq", "kind": "notice", "notice": {"sender", "receiver", "content", "time"}}
//   {"seq", "kind": "team", "team": {"id", "name", "members": [{"account", "nickname"}]}}
//   {"seq", "kind": "team-removed", "team": id}
//   {"seq", "kind": "receipt", "session": {"id", "type"}, "message": id}
//   {"seq", "kind": "call", "call": {"caller", "type": 1 voice, 2 video}}
// A message: {"id", "type" (the message type's number), "session": {"id", "type": 0 one to one,
// 1 team}, "from", "text", "object" (its content's stored form, for a custom message its
// "content" text), "ext" (the sender's remote extension), "time" (seconds since 1970)}. A one to
// one message arrives in the session of its sender, for its sender himself (his own message handed
// back from what the service kept) in the session of its reader; a team message in the team's.
#include "devserver/ClientSettings.h"
#include "devserver/ImConversations.h"
#include "devserver/ImDirectory.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

/// The service's answers, as the IM service numbers them.
namespace imcodes {
constexpr int kOk = 200;
constexpr int kWrongCredential = 302;
/// The reader takes no messages from the writer (a god who takes them only from people he trusts).
constexpr int kRefusedByReader = 403;
constexpr int kUnknownAccount = 404;
constexpr int kInvalidArgument = 414;
constexpr int kNotTeamMember = 802;
constexpr int kUnknownTeam = 803;
} // namespace imcodes

/// The kinds of session, as the IM service numbers them.
namespace imsessions {
constexpr int kOneToOne = 0;
constexpr int kTeam = 1;
} // namespace imsessions

/// The message types of the IM service, as its messages number them.
namespace imtypes {
constexpr int kTextMessage = 0;
constexpr int kCustomMessage = 100;
} // namespace imtypes

struct ImSettings {
    /// The credential every person's client logs in with.
    std::string credential;
    /// The service's own accounts (notices, customer service), by role: "order_request" and the
    /// other names the client's settings give them ("order_request_account").
    ServiceAccounts systemAccounts;

    bool isSystemAccount(const std::string& account) const { return !roleOf(account).empty(); }
    /// The role of the service's own account `account`; empty for any other account.
    std::string roleOf(const std::string& account) const;
    /// The account of `role`; empty when the settings name none.
    std::string systemAccount(const std::string& role) const;
};

/// The IM settings of the client's settings `settings`: "im_login_token" and the "..._account"
/// entries.
ImSettings imSettingsFrom(const nlohmann::json& settings);

class ImService {
public:
    using Clock = std::function<double()>;

    /// The longest text of a message, in characters.
    static constexpr size_t kMaxTextCharacters = 5000;
    /// The most bytes a message's content and extension may take, written as JSON.
    static constexpr size_t kMaxPayloadBytes = 64 * 1024;
    /// The most events an account's stream keeps while its client is away; the oldest go first.
    static constexpr size_t kMaxWaitingEvents = 10000;
    /// The most events one read of the stream hands over.
    static constexpr size_t kMaxEventsPerRead = 200;
    /// The most accounts one call for user records may name on the wire: a page of them.
    static constexpr size_t kMaxUsersPerCall = 100;

    /// `clock` gives the time messages are stamped with (the system clock when empty); what the
    /// people send is kept in `conversations` (only in the streams without).
    ImService(const ImDirectory& directory, ImSettings settings, Clock clock = {}, ImConversations* conversations = nullptr);

    struct Login {
        int code = imcodes::kOk;
        /// The key of the new session, which every other call of the account names.
        std::string session;
    };
    /// Whether `credential` is a session of the service that `account` signed in with.
    using SessionCheck = std::function<bool(const std::string& account, const std::string& credential)>;
    /// From now on an account of the service logs in with a session it signed in with (`check`), never
    /// with the credential every client knows, which then logs in only the people the world plays.
    void logInAccountsBySession(SessionCheck check);

    /// Logs `account` in with `credential`: a new session and, at the head of its stream, the
    /// teams the account is in.
    Login login(const std::string& account, const std::string& credential);

    /// The events of `session`'s account after `after`; nothing for an unknown session. The messages
    /// among them count as handed to the account's client from then on, and an account reading its
    /// stream is online.
    std::optional<nlohmann::json> stream(const std::string& session, std::int64_t after);

    /// Sends `message` (its "type", "session", "text", "object", "ext", and the "id" its client gave
    /// it) from `session`'s account; the code (kOk when the service took it). The sender is always
    /// the session's account. A message sent again under an id the sender's message was delivered
    /// with (a resend after an answer that did not arrive) is taken, but kept and delivered once,
    /// when it repeats that message to the same peer; any other is refused (kInvalidArgument).
    int send(const std::string& session, const nlohmann::json& message);
    /// `session`'s account calls `callee` (`mediaType` 1 voice, 2 video): the callee's client rings.
    int ring(const std::string& session, const std::string& callee, std::int64_t mediaType);
    /// `session`'s account read its session `peer` up to `messageId`: the peer hears of it.
    int sendReceipt(const std::string& session, const std::string& peer, const std::string& messageId);

    /// The user records of `accounts` ({"account", "nickname", "avatar"}), for `session`; the ones
    /// no one has are left out.
    std::optional<nlohmann::json> users(const std::string& session, const std::vector<std::string>& accounts);

    /// The service's own account `from` sends `message` to `to`; the code.
    int speak(const std::string& from, const std::string& to, const nlohmann::json& message);
    /// `from`, a person of the world who has no client (the world plays them), writes `text` to
    /// `to`, naming both in the extension as the app's chats do; the code. An act of the world gives
    /// its message the `id` it has at every start, so the act told again is delivered once.
    int write(const std::string& from, const std::string& to, const std::string& text, const std::string& id = {});
    /// The same with a custom message of `content` ({"type", "data"}).
    int writeCustom(const std::string& from, const std::string& to, const nlohmann::json& content, const std::string& id = {});
    /// Puts every message the conversations keep into the streams of its readers and of its sender,
    /// in the order it was said, but for those their clients were handed before: at a start, what
    /// was said to each account while it was away.
    void deliverKept();
    /// A message the service account `from` sent to `to` at `time`, before the run, with the id
    /// `id`; the code.
    int recall(const std::string& from, const std::string& to, nlohmann::json message, const std::string& id, double time);
    /// `from`, a person of the world who has no client, writes `text` in the chat of `team`; the
    /// code (kNotTeamMember when they are no member of it).
    int writeInTeam(const std::string& from, const ImTeam& team, const std::string& text);
    /// The accounts whose client reads its stream since the service started (not a person the
    /// shell plays for a message or a call, who only logs in to send it).
    std::vector<std::string> loggedInAccounts() const;
    /// The service's own account `from` relays a custom system notice to `to`.
    int notify(const std::string& from, const std::string& to, const std::string& content);

    /// The world changed: every logged-in account hears of the teams it joined or left.
    void refreshTeams();

private:
    struct Inbox {
        std::int64_t lastSeq = 0;
        std::deque<nlohmann::json> events;
        /// The teams the account's stream last told of, by id, with their record.
        std::map<std::string, nlohmann::json> teams;
        bool online = false;
    };

    /// The account of `session`; nothing for an unknown session. Under the lock.
    const std::string* accountOf(const std::string& session) const;
    void push(const std::string& account, std::string kind, nlohmann::json event);
    void syncTeams(const std::string& account);
    /// Checks and stamps a message from `from` (at `time`, else now), keeps it when a person sent it,
    /// and hands it to its readers, once for each id of its sender; the code.
    int deliver(const std::string& from, const nlohmann::json& message, std::optional<double> time = std::nullopt);
    /// Whether `from` may send to the session `peer` of `type`: a known account, a team `from` is a
    /// member of, a person who takes messages from `from`; the code.
    int checkAddressee(const std::string& from, const std::string& peer, int type) const;
    /// Puts the delivered `message` into the streams of its readers: `to`, or the members of the team
    /// `to` but its sender; `read` when they had read it. A reader whose client was handed it gets
    /// it no more.
    void handOut(const std::string& to, const nlohmann::json& message, bool read = false);
    /// Puts `message` into the stream of `account` unless its client was handed it.
    void pushMessage(const std::string& account, const nlohmann::json& message, bool read);
    /// Notes `keys` (handedMessageKey()) as handed to the client of `account`, kept with the
    /// conversations.
    void noteHanded(const std::string& account, std::vector<std::string> keys);
    /// `from`, a person the world plays, sends `message` to `to` as write() does; the code.
    int writeAsThePerson(const std::string& from, const std::string& to, nlohmann::json message);
    bool isKnownAccount(const std::string& account) const;
    /// The person behind `account` when the world plays them (no one signs in as them).
    std::optional<ImPerson> playedPerson(const std::string& account) const;
    double now() const;

    const ImDirectory& directory_;
    ImSettings settings_;
    Clock clock_;
    ImConversations* conversations_;
    SessionCheck sessionCheck_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> sessions_; // session key -> account
    std::map<std::string, Inbox> inboxes_;
    /// The sender and id of every message delivered since the service started, and of every one
    /// its conversations kept before, with what it said to whom (deliveredForm()).
    std::map<std::pair<std::string, std::string>, std::string> delivered_;
    /// The messages each account's client was handed (handedMessageKey()), in this run and before.
    std::map<std::string, std::set<std::string>> handed_;
};

} // namespace devserver
