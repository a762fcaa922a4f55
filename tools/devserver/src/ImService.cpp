/*
 * Runs an instant-messaging service in memory: accounts log in, send messages and poll numbered
 * events from their own inbox. Messages from clients, played people, system accounts and history
 * meet in deliver, which checks them, recognises resends, keeps people's messages when there is a
 * store, and hands them out. handed_ records what an account already has, so deliverKept can
 * replay the store after a restart without repeating it. mutex_ guards sessions, inboxes and these
 * records; helpers such as deliver, push and syncTeams expect the caller to hold it.
 */
#include "devserver/ImService.h"

#include "foundation/JsonFields.h"
#include "foundation/Log.h"
#include "foundation/Uuid.h"

#include <algorithm>
#include <chrono>

namespace devserver {
namespace {

using imsessions::kOneToOne;
using imsessions::kTeam;
constexpr std::int64_t kVoiceCall = 1;
constexpr std::int64_t kVideoCall = 2;
/// The message types a client may send: text, picture, voice, video, place, file and custom.
constexpr int kSendableTypes[] = {0, 1, 2, 3, 4, 6, 100};
// Holds for session ids, message ids and the message id of a receipt alike.
constexpr size_t kMaxIdBytes = 64;

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so "王", three bytes long,
// counts as one.
size_t characterCount(const std::string& text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

/// The session a message names, when it is one a message may be sent to.
std::optional<std::pair<std::string, int>> sessionOf(const nlohmann::json& message)
{
    const auto session = message.find("session");
    if (session == message.end() || !session->is_object())
        return std::nullopt;
    const auto* id = ns::json::textAt(*session, "id");
    // A missing type becomes -1, which is neither kind of session and is refused below.
    const auto type = ns::json::integerAt(*session, "type").value_or(-1);
    if (!id || id->empty() || id->size() > kMaxIdBytes || (type != kOneToOne && type != kTeam))
        return std::nullopt;
    return std::pair(*id, type);
}

/// Whether the content of `message` is one the service takes: a known type, a text of at most
/// kMaxTextCharacters, an object and an extension that are objects and not too large together.
bool isWellFormed(const nlohmann::json& message)
{
    const auto type = ns::json::integerAt(message, "type").value_or(-1);
    if (std::find(std::begin(kSendableTypes), std::end(kSendableTypes), type) == std::end(kSendableTypes))
        return false;
    const auto* text = ns::json::textAt(message, "text");
    // A text may be left out, but one that is present must be a string; deliveredForm relies on
    // this.
    if (message.contains("text") && (!text || characterCount(*text) > ImService::kMaxTextCharacters))
        return false;
    const auto* id = ns::json::textAt(message, "id");
    if (message.contains("id") && (!id || id->empty() || id->size() > kMaxIdBytes))
        return false;
    // The object and the extension share one limit, measured on their serialised form; a null
    // counts as absent.
    size_t payload = 0;
    for (const char* key : {"object", "ext"}) {
        const auto value = message.find(key);
        if (value == message.end() || value->is_null())
            continue;
        if (!value->is_object())
            return false;
        payload += value->dump().size();
    }
    return payload <= ImService::kMaxPayloadBytes;
}

/// The extension naming the writer of a message, as the app's chats write it.
nlohmann::json writerExt(const ImPerson& writer)
{
    return {{"name", writer.nickname}, {"avatar", writer.avatar}, {"token", writer.account}};
}

/// The record of `team` for the client of `account`, whose mute it carries.
nlohmann::json teamRecord(const ImTeam& team, const std::string& account)
{
    auto members = nlohmann::json::array();
    for (const auto& member : team.members)
        members.push_back({{"account", member.account}, {"nickname", member.nickname}});
    return {{"id", team.teamId}, {"name", team.name}, {"members", std::move(members)}, {"notify", !team.isMutedBy(account)}};
}

/// What a message said to whom: `peer` and its content, which a resend under its id repeats.
std::string deliveredForm(const std::string& peer, const nlohmann::json& message)
{
    // The extension is left out, so a resend that differs only there still counts as the same
    // message. Absent text and object become "" and null, just as deliver stores them, so a form
    // rebuilt from the store equals the first one.
    return nlohmann::json{peer, message.value("type", nlohmann::json()), message.value("text", ""), message.value("object", nlohmann::json())}.dump();
}

// Throws when the field is missing or no string, so it is meant for messages that deliver has
// already built.
const std::string& textField(const nlohmann::json& message, const char* key) { return message.at(key).get_ref<const std::string&>(); }

} // namespace

std::string ImSettings::roleOf(const std::string& account) const { return devserver::roleOf(systemAccounts, account); }

std::string ImSettings::systemAccount(const std::string& role) const { return accountOf(systemAccounts, role); }

ImSettings imSettingsFrom(const nlohmann::json& settings)
{
    // Settings of another shape leave the credential empty, and login lets no one in with an empty
    // shared credential.
    if (!settings.is_object())
        return {};
    return {settings.value("im_login_token", ""), serviceAccountsFrom(settings)};
}

ImService::ImService(const ImDirectory& directory, ImSettings settings, Clock clock, ImConversations* conversations)
    : directory_(directory), settings_(std::move(settings)), clock_(std::move(clock)), conversations_(conversations)
{
    ns::Log::registerSecret(settings_.credential);
    if (!conversations_)
        return;
    // Rebuilds the record of delivered messages, so that a client resending after a restart does
    // not deliver twice. Nothing reaches an inbox here; deliverKept does that separately.
    for (const auto& kept : conversations_->messages()) {
        const auto* from = ns::json::textAt(kept.message, "from");
        const auto* id = ns::json::textAt(kept.message, "id");
        if (from && id)
            delivered_.emplace(std::pair(*from, *id), deliveredForm(kept.to, kept.message));
    }
    handed_ = conversations_->handed();
}

// Seconds since the epoch, unless a clock was passed in.
double ImService::now() const
{
    if (clock_)
        return clock_();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool ImService::isKnownAccount(const std::string& account) const
{
    return settings_.isSystemAccount(account) || directory_.person(account).has_value();
}

// Points into sessions_, so call it with mutex_ held and use the result no longer than the lock
// lasts.
const std::string* ImService::accountOf(const std::string& session) const
{
    const auto found = sessions_.find(session);
    return found == sessions_.end() ? nullptr : &found->second;
}

// Set the check before clients can log in, since login reads it without taking the lock.
void ImService::logInAccountsBySession(SessionCheck check) { sessionCheck_ = std::move(check); }

ImService::Login ImService::login(const std::string& account, const std::string& credential)
{
    // The service's own accounts have no client; only the world's people log in.
    const auto person = account.empty() || settings_.isSystemAccount(account) ? std::nullopt : directory_.person(account);
    if (!person)
        return {imcodes::kUnknownAccount, {}};
    // With a session check set, real people must pass it, while people played by the world still
    // use the shared credential. Without one, everybody uses the shared credential.
    const bool bySession = sessionCheck_ && !person->playedByTheWorld;
    if (bySession ? !sessionCheck_(account, credential) : settings_.credential.empty() || credential != settings_.credential)
        return {imcodes::kWrongCredential, {}};
    auto session = ns::Uuid::make();
    ns::Log::registerSecret(session);
    std::lock_guard lock(mutex_);
    // Earlier sessions of the account stay valid and read from the same inbox.
    sessions_[session] = account;
    auto& inbox = inboxes_[account];
    inbox.teams.clear(); // a new client knows of no team yet
    // With the known teams cleared, each current team is pushed as new and none as removed.
    syncTeams(account);
    return {imcodes::kOk, std::move(session)};
}

std::optional<nlohmann::json> ImService::stream(const std::string& session, std::int64_t after)
{
    std::lock_guard lock(mutex_);
    const auto* account = accountOf(session);
    if (!account)
        return std::nullopt;
    auto& inbox = inboxes_[*account];
    // An account counts as online from its first read, not from login. refreshTeams passes it over
    // until then, so team changes made since the login are caught up here.
    if (!inbox.online) {
        inbox.online = true;
        syncTeams(*account);
    }
    auto& events = inbox.events;
    // Asking with a number confirms all events up to it. With 1, 2 and 3 waiting, after = 2 drops
    // 1 and 2 and returns 3; asking with 2 again returns 3 again, so a lost reply costs nothing.
    while (!events.empty() && events.front().at("seq").get<std::int64_t>() <= after)
        events.pop_front();
    auto read = nlohmann::json::array();
    std::vector<std::string> handed;
    // Events beyond the limit stay in the inbox for the next read.
    for (size_t at = 0; at < events.size() && at < kMaxEventsPerRead; ++at) {
        read.push_back(events[at]);
        if (events[at]["kind"] == "message") {
            const auto& message = events[at]["message"];
            handed.push_back(handedMessageKey(textField(message, "from"), textField(message, "id")));
        }
    }
    // A message counts as handed once it is part of a reply, though its event waits in the inbox
    // until a later read confirms it.
    noteHanded(*account, std::move(handed));
    return read;
}

void ImService::noteHanded(const std::string& account, std::vector<std::string> keys)
{
    auto& known = handed_[account];
    // insert fails for a key already known, so only new keys are left and the store is not written
    // again when a read is repeated.
    std::erase_if(keys, [&known](const std::string& key) { return !known.insert(key).second; });
    if (conversations_ && !keys.empty())
        conversations_->noteHanded(account, keys);
}

void ImService::push(const std::string& account, std::string kind, nlohmann::json event)
{
    auto& inbox = inboxes_[account];
    // Numbers go on rising across logins and are not reused, since a client confirms events by
    // them. A dropped event leaves a gap.
    event["seq"] = ++inbox.lastSeq;
    event["kind"] = std::move(kind);
    inbox.events.push_back(std::move(event));
    // Bounds the inbox of an account that does not read its stream.
    if (inbox.events.size() > kMaxWaitingEvents) {
        KVR_LOGW("devserver: the IM stream of an account is full; its oldest event is dropped");
        inbox.events.pop_front();
    }
}

// Compares the teams last told to the account with those it has now and pushes just the
// differences. If it knew A and B and now has B, renamed, and C, it gets "team-removed" for A and
// "team" for B and C.
void ImService::syncTeams(const std::string& account)
{
    auto& known = inboxes_[account].teams;
    std::map<std::string, nlohmann::json> current;
    for (const auto& team : directory_.teamsOf(account))
        current[team.teamId] = teamRecord(team, account);
    for (const auto& [id, record] : known)
        if (!current.contains(id))
            push(account, "team-removed", {{"team", id}});
    for (const auto& [id, record] : current) {
        const auto before = known.find(id);
        // The whole record is compared, so a new name, member, nickname or mute sends the team
        // again.
        if (before == known.end() || before->second != record)
            push(account, "team", {{"team", record}});
    }
    // Replaced last, because both loops above compare against the old state.
    known = std::move(current);
}

void ImService::refreshTeams()
{
    std::lock_guard lock(mutex_);
    // syncTeams finds the inbox by a key that already exists, so nothing is inserted into the map
    // during this loop.
    for (auto& [account, inbox] : inboxes_)
        if (inbox.online)
            syncTeams(account);
}

int ImService::send(const std::string& session, const nlohmann::json& message)
{
    std::lock_guard lock(mutex_);
    const auto* account = accountOf(session);
    if (!account)
        return imcodes::kWrongCredential;
    return deliver(*account, message);
}

int ImService::speak(const std::string& from, const std::string& to, const nlohmann::json& message)
{
    if (!settings_.isSystemAccount(from))
        return imcodes::kUnknownAccount;
    // The caller's message stays untouched; any session it named is overwritten by the reader
    // given here.
    auto addressed = message;
    addressed["session"] = {{"id", to}, {"type", kOneToOne}};
    std::lock_guard lock(mutex_);
    return deliver(from, addressed);
}

namespace {

/// `message` under `id`, when it has one.
nlohmann::json withId(nlohmann::json message, const std::string& id)
{
    // An empty id must be left out rather than written: isWellFormed refuses an empty one, while
    // deliver makes a fresh one when the field is missing.
    if (!id.empty())
        message["id"] = id;
    return message;
}

} // namespace

int ImService::write(const std::string& from, const std::string& to, const std::string& text, const std::string& id)
{
    return writeAsThePerson(from, to, withId({{"type", imtypes::kTextMessage}, {"text", text}}, id));
}

int ImService::writeCustom(const std::string& from, const std::string& to, const nlohmann::json& content, const std::string& id)
{
    // The content travels as JSON text inside the object, not as a nested object.
    return writeAsThePerson(from, to, withId({{"type", imtypes::kCustomMessage}, {"object", {{"content", content.dump()}}}}, id));
}

int ImService::writeAsThePerson(const std::string& from, const std::string& to, nlohmann::json message)
{
    // Only people played by the world can be written for; a real person's messages come through
    // send with a session.
    const auto writer = playedPerson(from);
    const auto reader = directory_.person(to);
    if (!writer || !reader)
        return imcodes::kUnknownAccount;
    auto ext = writerExt(*writer);
    ext.update({{"nameTo", reader->nickname}, {"avatarTo", reader->avatar}});
    message["session"] = {{"id", to}, {"type", kOneToOne}};
    message["ext"] = std::move(ext);
    std::lock_guard lock(mutex_);
    return deliver(from, message);
}

void ImService::deliverKept()
{
    if (!conversations_)
        return;
    const auto kept = conversations_->messages();
    std::lock_guard lock(mutex_);
    for (const auto& [to, message, read] : kept) {
        // Inboxes are empty after a restart, so the kept messages are queued again, except those
        // the reader was already handed.
        handOut(to, message, read);
        // What a person wrote himself waits for him too, in his conversation with its reader.
        const auto& from = textField(message, "from");
        if (settings_.isSystemAccount(from))
            continue;
        // The kept form names the sender as the session, as its reader sees it. The writer's copy
        // must name the reader instead: what a wrote to b belongs to session b for a. A team's id
        // is the same for both.
        auto own = message;
        if (own["session"]["type"] == kOneToOne)
            own["session"]["id"] = to;
        pushMessage(from, own, true);
    }
}

// Delivers a system account's message with a time of its own. Under a fixed id a second recall of
// the same content is taken for a resend and delivers nothing more.
int ImService::recall(const std::string& from, const std::string& to, nlohmann::json message, const std::string& id, double time)
{
    if (!settings_.isSystemAccount(from) || !directory_.person(to))
        return imcodes::kUnknownAccount;
    message["session"] = {{"id", to}, {"type", kOneToOne}};
    message["id"] = id;
    std::lock_guard lock(mutex_);
    return deliver(from, message, time);
}

int ImService::writeInTeam(const std::string& from, const ImTeam& team, const std::string& text)
{
    const auto writer = playedPerson(from);
    if (!writer)
        return imcodes::kUnknownAccount;
    auto ext = writerExt(*writer);
    ext.update({{"nameTo", team.name}, {"grouptoken", team.groupId}, {"groupAvatar", team.avatar}});
    // The session carries teamId, while the extension carries groupId; the two are separate ids of
    // the team.
    const nlohmann::json message{{"type", imtypes::kTextMessage}, {"session", {{"id", team.teamId}, {"type", kTeam}}}, {"text", text}, {"ext", ext}};
    std::lock_guard lock(mutex_);
    return deliver(from, message);
}

std::optional<ImPerson> ImService::playedPerson(const std::string& account) const
{
    auto person = settings_.isSystemAccount(account) ? std::nullopt : directory_.person(account);
    return person && person->playedByTheWorld ? person : std::nullopt;
}

std::vector<std::string> ImService::loggedInAccounts() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> accounts;
    // Lists the accounts that have read their stream at least once; a login alone does not count.
    for (const auto& [account, inbox] : inboxes_)
        if (inbox.online)
            accounts.push_back(account);
    return accounts;
}

// The one way into the inboxes for new messages. The order matters: form, resend, addressee, then
// store and inboxes, so a refused message leaves no trace and may be sent again under its id.
int ImService::deliver(const std::string& from, const nlohmann::json& message, std::optional<double> time)
{
    const auto session = message.is_object() ? sessionOf(message) : std::nullopt;
    if (!session || !isWellFormed(message))
        return imcodes::kInvalidArgument;
    const auto id = message.contains("id") ? message["id"].get<std::string>() : ns::Uuid::make();
    const auto& [peer, type] = *session;
    const auto form = deliveredForm(peer, message);
    // Checked before the addressee, so resending a delivered message still succeeds when the
    // reader has since stopped taking messages from the sender. Ids are separate for each sender.
    if (const auto before = delivered_.find({from, id}); before != delivered_.end())
        return before->second == form ? imcodes::kOk : imcodes::kInvalidArgument; // a resend, or another message under a used id
    // Built field by field, so anything else the sender added is left behind, and the sender comes
    // from the session or caller, not from the message.
    nlohmann::json delivered{{"id", id},
                             {"type", message["type"]},
                             {"from", from},
                             {"text", message.value("text", "")},
                             {"object", message.value("object", nlohmann::json())},
                             {"ext", message.value("ext", nlohmann::json())},
                             {"time", time.value_or(now())}};
    if (const auto code = checkAddressee(from, peer, type); code != imcodes::kOk)
        return code;
    // Named from the reader's side: when a writes to b, b sees session a. A team message names the
    // team for everyone.
    delivered["session"] = {{"id", type == kTeam ? peer : from}, {"type", type}};
    const bool person = !settings_.isSystemAccount(from);
    // System accounts' messages are not kept, so after a restart they exist only if they are
    // delivered anew.
    if (conversations_ && person)
        conversations_->keep({peer, delivered, false});
    handOut(peer, delivered);
    delivered_.emplace(std::pair(from, id), form);
    // The sender's client holds what it sent: a later start hands it back to no one but its readers.
    if (person)
        noteHanded(from, {handedMessageKey(from, id)});
    return imcodes::kOk;
}

int ImService::checkAddressee(const std::string& from, const std::string& peer, int type) const
{
    if (type == kOneToOne) {
        if (peer == from || !isKnownAccount(peer))
            return imcodes::kUnknownAccount;
        // The directory is asked for permission only between two people; system accounts may write
        // to anyone and be written to.
        const bool people = !settings_.isSystemAccount(from) && !settings_.isSystemAccount(peer);
        return people && !directory_.mayWrite(from, peer) ? imcodes::kRefusedByReader : imcodes::kOk;
    }
    const auto team = directory_.team(peer);
    if (!team)
        return imcodes::kUnknownTeam;
    return team->hasMember(from) ? imcodes::kOk : imcodes::kNotTeamMember;
}

void ImService::handOut(const std::string& to, const nlohmann::json& message, bool read)
{
    if (message.at("session").at("type") != kTeam) {
        pushMessage(to, message, read);
        return;
    }
    // Members are looked up now, so a replayed message goes to those in the team today, and to no
    // one when the team is gone.
    const auto team = directory_.team(to);
    const auto& from = message.at("from");
    for (const auto& member : team ? team->members : std::vector<ImPerson>())
        if (member.account != from)
            pushMessage(member.account, message, read);
}

void ImService::pushMessage(const std::string& account, const nlohmann::json& message, bool read)
{
    // Keeps a replay from repeating what the account was handed in an earlier run.
    const auto found = handed_.find(account);
    if (found != handed_.end() && found->second.contains(handedMessageKey(textField(message, "from"), textField(message, "id"))))
        return;
    nlohmann::json event{{"message", message}};
    // The field is present only when true; its absence means unread.
    if (read)
        event["read"] = true;
    push(account, "message", std::move(event));
}

int ImService::ring(const std::string& session, const std::string& callee, std::int64_t mediaType)
{
    std::lock_guard lock(mutex_);
    const auto* account = accountOf(session);
    if (!account)
        return imcodes::kWrongCredential;
    if (mediaType != kVoiceCall && mediaType != kVideoCall)
        return imcodes::kInvalidArgument;
    if (callee == *account || !directory_.person(callee))
        return imcodes::kUnknownAccount;
    // Success means the call is queued in the callee's inbox, whether or not the callee is reading
    // it.
    push(callee, "call", {{"call", {{"caller", *account}, {"type", mediaType}}}});
    return imcodes::kOk;
}

int ImService::sendReceipt(const std::string& session, const std::string& peer, const std::string& messageId)
{
    std::lock_guard lock(mutex_);
    const auto* account = accountOf(session);
    if (!account)
        return imcodes::kWrongCredential;
    if (messageId.empty() || messageId.size() > kMaxIdBytes || peer == *account || !directory_.person(peer))
        return imcodes::kInvalidArgument;
    // The session names the sender of the receipt, because that is the conversation as the peer
    // sees it.
    push(peer, "receipt", {{"session", {{"id", *account}, {"type", kOneToOne}}}, {"message", messageId}});
    return imcodes::kOk;
}

std::optional<nlohmann::json> ImService::users(const std::string& session, const std::vector<std::string>& accounts)
{
    {
        // The lock covers only the session check; the directory is read without it, so other calls
        // need not wait for the lookups.
        std::lock_guard lock(mutex_);
        if (!accountOf(session))
            return std::nullopt;
    }
    auto records = nlohmann::json::array();
    // Unknown accounts are skipped, so the answer may be shorter than the request and must be
    // matched by account, not by position.
    for (const auto& account : accounts)
        if (const auto person = directory_.person(account))
            records.push_back({{"account", person->account}, {"nickname", person->nickname}, {"avatar", person->avatar}});
    return records;
}

int ImService::notify(const std::string& from, const std::string& to, const std::string& content)
{
    if (!settings_.isSystemAccount(from) || !directory_.person(to))
        return imcodes::kUnknownAccount;
    if (content.size() > kMaxPayloadBytes)
        return imcodes::kInvalidArgument;
    std::lock_guard lock(mutex_);
    // Notices bypass deliver: they have no id, are not kept, and a repeated call queues a second
    // one.
    push(to, "notice", {{"notice", {{"sender", from}, {"receiver", to}, {"content", content}, {"time", now()}}}});
    return imcodes::kOk;
}

} // namespace devserver
