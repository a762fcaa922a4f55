/*
 * Keeps messages, recent sessions, users and teams in one SQLite connection. Every statement goes
 * through query or run, which log database errors and turn them into false, zero or an empty
 * result, so callers do not see them thrown. Fields that SQL filters, sorts or updates alone have
 * columns; the rest of a message or team travels as JSON in a body column and is rebuilt row by
 * row, with defaults for what is damaged. Unread counts live in recent_sessions, apart from the
 * messages, while a session's last message is looked up on each read.
 */
#include "services/im/ChatStore.h"

#include "foundation/JsonReader.h"
#include "foundation/Log.h"

namespace svc::im {
namespace {

// Stamped into the file's user_version. Raising it only rewrites that number at the next opening;
// it converts no existing table.
constexpr int kSchemaVersion = 1;

// Run in this order at every opening, so each statement must be repeatable and a table must come
// before its index. IF NOT EXISTS leaves an existing table as it is: a column added here appears
// in new stores only. The UNIQUE id is what lets addMessage ignore a duplicate, and seq records
// the order of arrival.
constexpr const char* kSchema[] = {
    ("CREATE TABLE IF NOT EXISTS messages(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT UNIQUE NOT NULL,"
     " session_id TEXT NOT NULL, session_type INTEGER NOT NULL, type INTEGER NOT NULL, sender TEXT NOT NULL,"
     " body TEXT NOT NULL, timestamp REAL NOT NULL, outgoing INTEGER NOT NULL, delivery INTEGER NOT NULL)"),
    // Stores written before messages were ordered by time keep an index that nothing reads.
    "DROP INDEX IF EXISTS messages_by_session",
    "CREATE INDEX IF NOT EXISTS messages_by_time ON messages(session_id, session_type, timestamp, seq)",
    ("CREATE TABLE IF NOT EXISTS recent_sessions(session_id TEXT NOT NULL, session_type INTEGER NOT NULL,"
     " unread INTEGER NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY(session_id, session_type))"),
    "CREATE TABLE IF NOT EXISTS users(id TEXT PRIMARY KEY, alias TEXT NOT NULL, info TEXT)",
    "CREATE TABLE IF NOT EXISTS teams(id TEXT PRIMARY KEY, body TEXT NOT NULL)",
};

// The order is a contract: addMessage binds its values in it and messageFromRow reads columns 0 to
// 8 by position. seq is left out because SQLite assigns it.
constexpr const char* kMessageColumns = "id, session_id, session_type, type, sender, body, timestamp, outgoing, delivery";

// A session's messages stand in the order of their times, those of one time in the order they came:
// a message that arrives late (an offline message, one the service sends again) takes its place by
// its time, so a chat and its session's last message agree whatever the order of arrival.
constexpr const char* kInTimeOrder = " ORDER BY timestamp ASC, seq ASC";
// Both keys are reversed, so turning such a result around gives exactly kInTimeOrder, ties
// included.
constexpr const char* kNewestFirst = " ORDER BY timestamp DESC, seq DESC";
// The rows up to the message of id ? (itself included) and those before it; none when no message has that id.
constexpr const char* kUpToTheMessage = " (timestamp, seq) <= (SELECT timestamp, seq FROM messages WHERE id = ?)";
// Pairs compare by time first, then by seq. For a message at (10.0, 7), the rows (9.5, 12) and
// (10.0, 5) come before it, while (10.0, 9) does not.
constexpr const char* kBeforeTheMessage = " (timestamp, seq) < (SELECT timestamp, seq FROM messages WHERE id = ?)";

// Damaged rows read as defaults: SQL NULL as empty text, zero.
std::string text(const store::Statement& row, int column) { return row.text(column).value_or(""); }
int64_t integer(const store::Statement& row, int column) { return row.integer(column).value_or(0); }
double real(const store::Statement& row, int column) { return row.real(column).value_or(0); }

/// The store at `path`; one in memory, for this session, when the file cannot be opened or is not a
/// database (left untouched).
std::unique_ptr<store::Connection> openConnection(const std::filesystem::path& path)
{
    try {
        auto connection = std::make_unique<store::Connection>(path);
        // Reading the schema fails at once on a file that is not a database.
        connection->execute("PRAGMA user_version");
        return connection;
    } catch (const store::Error& error) {
        KVR_LOGE("cannot open the IM store {}: {}; it is kept in memory for this session", path.string(),
                 error.what());
        // The constructor builds the same schema on this connection, so the other methods need not
        // know which kind they have.
        return std::make_unique<store::Connection>();
    }
}

// The enum's numeric values are what the file holds, so renumbering the enumerators would change
// the meaning of rows already stored.
int64_t number(SessionType type) { return static_cast<int64_t>(type); }
int64_t number(MessageType type) { return static_cast<int64_t>(type); }

// Gathers the message fields that have no column of their own. The keys must match those read in
// messageFromRow, and the five settings are stored as an unnamed array whose order settingFrom
// repeats.
nlohmann::json bodyOf(const Message& message)
{
    nlohmann::json body = {
        {"text", message.text},
        {"apnsContent", message.apnsContent},
        {"remoteExt", message.remoteExt},
        {"setting",
         {message.setting.syncEnabled, message.setting.apnsEnabled, message.setting.apnsWithPrefix,
          message.setting.historyEnabled, message.setting.roamingEnabled}},
    };
    // The key is absent when there is no object, and messageFromRow then leaves messageObject
    // unset.
    if (message.messageObject)
        body["object"] = objects::toJson(*message.messageObject);
    body["download"] = static_cast<int>(message.attachmentDownloadState);
    body["played"] = message.isPlayed;
    body["remoteRead"] = message.isRemoteRead;
    return body;
}

/// A stored download state; anything but 0-3 reads as downloaded (records written before the state
/// was kept).
AttachmentDownloadState downloadStateFrom(const nlohmann::json& stored)
{
    // A missing key reaches this as null and so counts as downloaded.
    if (!stored.is_number_integer())
        return AttachmentDownloadState::Downloaded;
    // Read in 64 bits so the range check sees the full number: 4294967298 is rejected, where a cut
    // to 32 bits would turn it into 2.
    const auto value = stored.get<int64_t>();
    return value >= 0 && value <= 3 ? static_cast<AttachmentDownloadState>(value) : AttachmentDownloadState::Downloaded;
}

MessageSetting settingFrom(const nlohmann::json& stored)
{
    MessageSetting setting;
    // All or nothing: an array of three flags, or five with one that is not a boolean, gives the
    // default settings rather than a mix.
    if (!stored.is_array() || stored.size() != 5 ||
        !std::all_of(stored.begin(), stored.end(), [](const auto& flag) { return flag.is_boolean(); }))
        return setting;
    setting.syncEnabled = stored[0].get<bool>();
    setting.apnsEnabled = stored[1].get<bool>();
    setting.apnsWithPrefix = stored[2].get<bool>();
    setting.historyEnabled = stored[3].get<bool>();
    setting.roamingEnabled = stored[4].get<bool>();
    return setting;
}

// The team id is not in the JSON, because it is the row's key and teamFrom gets it separately.
nlohmann::json teamJson(const Team& team)
{
    nlohmann::json members = nlohmann::json::array();
    for (const auto& member : team.members)
        members.push_back({{"userId", member.userId}, {"nickname", member.nickname}});
    return {{"name", team.teamName}, {"type", static_cast<int>(team.type)}, {"notify", team.notifyForNewMsg},
            {"members", members}};
}

// Returns a team with the given id even when the body is unusable, so a damaged record still shows
// up in teams().
Team teamFrom(const std::string& teamId, const std::string& text)
{
    Team team;
    team.teamId = teamId;
    const auto body = ns::JsonReader::parse(text);
    if (!body.is_object())
        return team;
    // value() gives the default for a missing key but throws on a wrong type. Fields read before
    // that are kept: with "notify" stored as text, the name and type survive, notify keeps its
    // default and no members are read.
    try {
        team.teamName = body.value("name", "");
        team.type = body.value("type", 0) == 1 ? TeamType::Advanced : TeamType::Normal;
        team.notifyForNewMsg = body.value("notify", true);
        for (const auto& member : body.value("members", nlohmann::json::array()))
            if (member.is_object())
                team.members.push_back({member.value("userId", ""), member.value("nickname", "")});
    } catch (const nlohmann::json::exception& error) {
        KVR_LOGW("damaged team record {}: {}", teamId, error.what());
    }
    return team;
}

} // namespace

// A statement that fails here is logged by query and the constructor goes on, so construction does
// not report it.
ChatStore::ChatStore(const std::filesystem::path& path, std::shared_ptr<CustomAttachmentDecoder> decoder)
    : connection_(openConnection(path)), decoder_(std::move(decoder))
{
    // One fsync per checkpoint instead of per statement; a crash loses at most the last messages.
    run("PRAGMA journal_mode = WAL");
    run("PRAGMA synchronous = NORMAL");
    for (const char* statement : kSchema)
        run(statement);
    // Setting the version writes the file's header in a transaction of its own, even to the value it
    // holds: a store opened again keeps its file untouched.
    int64_t stored = -1;
    // A new database reads 0. If the read fails, stored stays -1, which also differs from
    // kSchemaVersion, so the version is written in both cases.
    query("PRAGMA user_version", {}, [&stored](const store::Statement& row) { stored = integer(row, 0); });
    if (stored != kSchemaVersion)
        run("PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

// Prepares, binds and steps one statement, calling `row` for each result row; run passes a null
// reader. Rows delivered before an error stay with the caller even though the result is false. The
// reader must copy what it needs, as the statement moves on after it returns.
bool ChatStore::query(const std::string& sql, const Parameters& parameters, const RowReader& row)
{
    try {
        auto statement = connection_->prepare(sql);
        statement.bindAll(parameters);
        while (statement.step())
            if (row)
                row(statement);
        return true;
    } catch (const store::Error& error) {
        KVR_LOGE("IM store statement failed: {}", error.what());
        return false;
    }
}

// The count makes sense after INSERT, UPDATE or DELETE. A failed statement gives 0, the same as
// one that matched no row.
int ChatStore::run(const std::string& sql, const Parameters& parameters)
{
    return query(sql, parameters, nullptr) ? connection_->changes() : 0;
}

// True only when a row was added. A message whose id is already stored is ignored and the first
// copy stays unchanged, so the result tells a new message from a repeated one.
bool ChatStore::addMessage(const Message& message)
{
    return run(std::string("INSERT OR IGNORE INTO messages(") + kMessageColumns +
            ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {message.messageId, message.session.sessionId, number(message.session.sessionType),
         number(message.messageType), message.from, bodyOf(message).dump(), message.timestamp,
         int64_t{message.isOutgoingMsg}, static_cast<int64_t>(message.deliveryState)}) > 0;
}

// Touches the delivery column alone, so the body need not be rebuilt when only the sending state
// changes.
void ChatStore::updateDelivery(const std::string& messageId, DeliveryState state)
{
    run("UPDATE messages SET delivery = ? WHERE id = ?", {static_cast<int64_t>(state), messageId});
}

// Writes the whole body anew, so the message must be complete: a field left empty here is lost
// from the store. Session, type, sender and timestamp are not written, so the message keeps its
// place in the order.
void ChatStore::updateLocalState(const Message& message)
{
    run("UPDATE messages SET body = ?, delivery = ? WHERE id = ?",
        {bodyOf(message).dump(), static_cast<int64_t>(message.deliveryState), message.messageId});
}

// Marks outgoing messages up to and including the given one and returns only those that changed.
// With outgoing messages at times 1, 2 and 4, the first already read, a receipt for the one at 2
// returns just that id. An unknown id marks nothing.
std::vector<std::string> ChatStore::markRemoteRead(const Session& session, const std::string& upToId)
{
    std::vector<std::string> marked;
    // The read flag sits inside the JSON body, so SQL cannot filter on it and the loop does. The
    // messages are all loaded before the first update, so no row is changed while the query is
    // still stepping.
    for (const auto& message : queryMessages(std::string("SELECT ") + kMessageColumns +
                                                 " FROM messages WHERE session_id = ? AND session_type = ? AND outgoing = 1 AND" +
                                                 kUpToTheMessage,
                                             {session.sessionId, number(session.sessionType), upToId})) {
        if (message->isRemoteRead)
            continue;
        message->isRemoteRead = true;
        updateLocalState(*message);
        marked.push_back(message->messageId);
    }
    return marked;
}

MessagePtr ChatStore::messageFromRow(const store::Statement& row) const
{
    auto message = std::make_shared<Message>();
    message->messageId = text(row, 0);
    message->session = {text(row, 1), static_cast<SessionType>(integer(row, 2))};
    // Set before the body is read, because objects::fromJson needs the type to choose how to
    // decode the object.
    message->messageType = static_cast<MessageType>(integer(row, 3));
    message->from = text(row, 4);
    const auto body = ns::JsonReader::parse(text(row, 5));
    // A wrong type in the body stops the reading there; the fields already set stay and the
    // message is still returned.
    try {
        if (body.is_object()) {
            message->text = body.value("text", "");
            message->apnsContent = body.value("apnsContent", "");
            if (const auto ext = body.find("remoteExt"); ext != body.end() && ext->is_object())
                message->remoteExt = *ext;
            message->setting = settingFrom(body.value("setting", nlohmann::json()));
            if (const auto object = body.find("object"); object != body.end())
                message->messageObject = objects::fromJson(message->messageType, *object, decoder_.get());
            message->attachmentDownloadState = downloadStateFrom(body.value("download", nlohmann::json()));
            message->isPlayed = body.value("played", false);
            message->isRemoteRead = body.value("remoteRead", false);
        }
    } catch (const nlohmann::json::exception& error) {
        KVR_LOGW("damaged message record {}: {}", message->messageId, error.what());
    }
    // These come from columns and are read outside the try, so a damaged body does not cost the
    // message its time, direction or delivery state.
    message->timestamp = real(row, 6);
    message->isOutgoingMsg = integer(row, 7) != 0;
    message->deliveryState = static_cast<DeliveryState>(integer(row, 8));
    return message;
}

// A failed query and one without matches can both give an empty list.
std::vector<MessagePtr> ChatStore::queryMessages(const std::string& sql, const Parameters& parameters)
{
    std::vector<MessagePtr> found;
    query(sql, parameters, [&](const store::Statement& row) { found.push_back(messageFromRow(row)); });
    return found;
}

// Returns one page, oldest first, ending just before the anchor, or at the newest message when
// anchorId is empty. For messages a to e with limit 2, no anchor gives d, e and anchor d gives b,
// c. An anchor that is not stored gives an empty page.
std::vector<MessagePtr> ChatStore::messages(const Session& session, const std::string& anchorId, int limit)
{
    // The anchor is bound twice: once for the test against '' and once for the lookup of its time
    // and seq.
    auto found = queryMessages(
        std::string("SELECT ") + kMessageColumns +
            " FROM messages WHERE session_id = ? AND session_type = ? AND (? = '' OR" + kBeforeTheMessage + ")" + kNewestFirst +
            " LIMIT ?",
        {session.sessionId, number(session.sessionType), anchorId, anchorId, int64_t{limit}});
    // The query has to run newest first so that LIMIT keeps the messages nearest the anchor; the
    // page is then turned into reading order.
    std::reverse(found.begin(), found.end());
    return found;
}

// The limit cuts in the chosen order, so newestFirst decides which messages are kept as well as
// how they are sorted. Unlike messages(), the result is not turned around.
std::vector<MessagePtr> ChatStore::search(const Session& session, const std::set<MessageType>& types, int limit,
                                          bool newestFirst)
{
    std::string sql = std::string("SELECT ") + kMessageColumns +
                      " FROM messages WHERE session_id = ? AND session_type = ?";
    Parameters parameters = {session.sessionId, number(session.sessionType)};
    // An empty set means no filter on the type.
    if (!types.empty()) {
        sql += " AND type IN (";
        for (const auto type : types) {
            // Two parameters are present before the first type, so it gets a bare "?" and later
            // ones a comma: two types give "IN (?, ?)".
            sql += parameters.size() == 2 ? "?" : ", ?";
            parameters.emplace_back(number(type));
        }
        sql += ")";
    }
    sql += std::string(newestFirst ? kNewestFirst : kInTimeOrder) + " LIMIT ?";
    // Added last because placeholders are filled by position and LIMIT ends the statement.
    parameters.emplace_back(int64_t{limit});
    return queryMessages(sql, parameters);
}

// Null when the session has no messages. Newest goes by message time, so a late arrival with an
// older time does not become the last message.
MessagePtr ChatStore::lastMessage(const Session& session)
{
    auto found = search(session, {}, 1, true);
    return found.empty() ? nullptr : found.front();
}

bool ChatStore::deleteMessage(const std::string& messageId)
{
    return run("DELETE FROM messages WHERE id = ?", {messageId}) > 0;
}

// The recent session stays in the list at its place, with no unread messages and a null
// lastMessage.
void ChatStore::deleteMessages(const Session& session)
{
    run("DELETE FROM messages WHERE session_id = ? AND session_type = ?",
        {session.sessionId, number(session.sessionType)});
    run("UPDATE recent_sessions SET unread = 0 WHERE session_id = ? AND session_type = ?",
        {session.sessionId, number(session.sessionType)});
}

void ChatStore::deleteAllMessages()
{
    run("DELETE FROM messages");
    run("UPDATE recent_sessions SET unread = 0");
}

// Adds unreadDelta to the session's count and moves it to the top of recents(). A delta of 0 only
// moves it.
bool ChatStore::touchRecent(const Session& session, int unreadDelta)
{
    // Has to be asked before the insert, after which the row exists in either case.
    const bool added = !recent(session);
    // `updated` is a counter, not a clock: with 3 and 5 stored, the touched session gets 6, and
    // the first row in an empty table gets 1. On a conflict, excluded holds the values just
    // offered, so 2 unread plus a delta of 1 becomes 3.
    run("INSERT INTO recent_sessions(session_id, session_type, unread, updated)"
        " VALUES(?, ?, ?, (SELECT COALESCE(MAX(updated), 0) + 1 FROM recent_sessions))"
        " ON CONFLICT(session_id, session_type) DO UPDATE SET unread = unread + excluded.unread,"
        " updated = excluded.updated",
        {session.sessionId, number(session.sessionType), int64_t{unreadDelta}});
    return added;
}

// Leaves lastMessage empty; recent() and recents() fill it once their own query is done.
RecentSession ChatStore::recentFromRow(const store::Statement& row)
{
    RecentSession recent;
    recent.session = {text(row, 0), static_cast<SessionType>(integer(row, 1))};
    recent.unreadCount = static_cast<int>(integer(row, 2));
    return recent;
}

std::optional<RecentSession> ChatStore::recent(const Session& session)
{
    std::optional<RecentSession> found;
    query("SELECT session_id, session_type, unread FROM recent_sessions"
          " WHERE session_id = ? AND session_type = ?",
          {session.sessionId, number(session.sessionType)},
          [&](const store::Statement& row) { found = recentFromRow(row); });
    if (found)
        found->lastMessage = lastMessage(found->session);
    return found;
}

std::vector<RecentSession> ChatStore::recents()
{
    std::vector<RecentSession> found;
    query("SELECT session_id, session_type, unread FROM recent_sessions ORDER BY updated DESC", {},
          [&](const store::Statement& row) { found.push_back(recentFromRow(row)); });
    // Runs one further query per session, after the list has been read completely.
    for (auto& recent : found)
        recent.lastMessage = lastMessage(recent.session);
    return found;
}

// Leaves `updated` alone, so reading a session does not move it in the list.
void ChatStore::markRead(const Session& session)
{
    run("UPDATE recent_sessions SET unread = 0 WHERE session_id = ? AND session_type = ?",
        {session.sessionId, number(session.sessionType)});
}

// The messages stay. If the session is touched again, its unread count starts from that delta.
bool ChatStore::removeRecent(const Session& session)
{
    return run("DELETE FROM recent_sessions WHERE session_id = ? AND session_type = ?",
               {session.sessionId, number(session.sessionType)}) > 0;
}

void ChatStore::removeAllRecents() { run("DELETE FROM recent_sessions"); }

int ChatStore::totalUnread()
{
    int64_t total = 0;
    // SUM over no rows is NULL, which COALESCE turns into 0.
    query("SELECT COALESCE(SUM(unread), 0) FROM recent_sessions", {},
          [&](const store::Statement& row) { total = integer(row, 0); });
    return static_cast<int>(total);
}

// Replaces the whole row, so saving a user without userInfo drops the details stored earlier.
void ChatStore::saveUser(const User& user)
{
    store::Parameter info;
    if (user.userInfo)
        info = nlohmann::json{{"nickName", user.userInfo->nickName},
                              {"avatarUrl", user.userInfo->avatarUrl},
                              {"thumbAvatarUrl", user.userInfo->thumbAvatarUrl}}
                   .dump();
    run("INSERT OR REPLACE INTO users(id, alias, info) VALUES(?, ?, ?)", {user.userId, user.alias, info});
}

std::optional<User> ChatStore::user(const std::string& userId)
{
    std::optional<User> found;
    query("SELECT id, alias, info FROM users WHERE id = ?", {userId}, [&](const store::Statement& row) {
        User user{text(row, 0), text(row, 1), std::nullopt};
        const auto info = ns::JsonReader::parse(text(row, 2));
        try {
            // The three values are read before userInfo is assigned, so a damaged record leaves it
            // unset rather than half filled; the id and alias are still returned.
            if (info.is_object())
                user.userInfo = UserInfo{info.value("nickName", ""), info.value("avatarUrl", ""),
                                         info.value("thumbAvatarUrl", "")};
        } catch (const nlohmann::json::exception& error) {
            KVR_LOGW("damaged user record: {}", error.what());
        }
        found = std::move(user);
    });
    return found;
}

// The members are part of the body, so the team passed in must carry the full list.
void ChatStore::saveTeam(const Team& team)
{
    run("INSERT OR REPLACE INTO teams(id, body) VALUES(?, ?)", {team.teamId, teamJson(team).dump()});
}

std::optional<Team> ChatStore::team(const std::string& teamId)
{
    std::optional<Team> found;
    query("SELECT id, body FROM teams WHERE id = ?", {teamId},
          [&](const store::Statement& row) { found = teamFrom(text(row, 0), text(row, 1)); });
    return found;
}

std::vector<Team> ChatStore::teams()
{
    std::vector<Team> found;
    // Ids sort as text, so "10" comes before "9".
    query("SELECT id, body FROM teams ORDER BY id", {},
          [&](const store::Statement& row) { found.push_back(teamFrom(text(row, 0), text(row, 1))); });
    return found;
}

// True only when a row was deleted; ChatServer::removeTeam relies on this to decide whether
// delegates hear of it.
bool ChatStore::removeTeam(const std::string& teamId)
{
    return run("DELETE FROM teams WHERE id = ?", {teamId}) > 0;
}

} // namespace svc::im
