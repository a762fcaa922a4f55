/*
 * Keeps the whole world in one JSON document: kinds are objects of rows by id, journals are
 * arrays, counters are plain numbers beside them. Writes through put, edit, erase, append and
 * setCounter first note what stood there, so that takeChanges can report a round of changes and
 * rollBack can undo it. The row indexes catch up from the noted rows just before a lookup, while
 * journal indexes follow each append. The free functions at the top read loosely typed fields and
 * turn money between text and whole cents.
 */
#include "devserver/WorldState.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace devserver {

// Reads an amount without sign or spaces: "12" and "12." give 1200, while "", ".5", "-1" and
// "1.234" give nothing. The limit of 12 whole digits keeps stoll and the multiplication by 100
// within 64 bits.
std::optional<Cents> centsFromText(const std::string& text)
{
    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    const auto fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const auto digits = [](const std::string& part) {
        for (const unsigned char c : part)
            if (!std::isdigit(c))
                return false;
        return true;
    };
    if (whole.empty() || whole.size() > 12 || fraction.size() > 2 || !digits(whole) || !digits(fraction))
        return std::nullopt;
    Cents cents = std::stoll(whole) * 100;
    // A single digit is tenths: "3.5" is 350 cents, "3.05" is 305.
    if (!fraction.empty())
        cents += std::stoll(fraction) * (fraction.size() == 1 ? 10 : 1);
    return cents;
}

std::string textFromCents(Cents cents)
{
    const auto sign = cents < 0 ? "-" : "";
    // The sign is split off because the remainder of a negative number is negative too; -5 becomes
    // "-0.05".
    const auto magnitude = cents < 0 ? -cents : cents;
    const auto fraction = std::to_string(magnitude % 100);
    return sign + std::to_string(magnitude / 100) + "." + (fraction.size() == 1 ? "0" : "") + fraction;
}

std::string shortTextFromCents(Cents cents)
{
    auto text = textFromCents(cents);
    // The point stops the stripping, so zeros of the whole part stay: "100.00" becomes "100",
    // "12.50" becomes "12.5".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::int64_t countFromText(const std::string& text)
{
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text must be a number that fits: "", "12a" and an overflow all give 0, which a
    // caller can't tell from a real "0".
    return error == std::errc() && end == text.data() + text.size() ? count : 0;
}

bool listHas(const nlohmann::json& list, const std::string& value)
{
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

// The reference points into `object` or to one shared empty list, so it lasts no longer than the
// list in `object` does.
const nlohmann::json& listOf(const nlohmann::json& object, const std::string& key)
{
    static const nlohmann::json kNone = nlohmann::json::array();
    if (!object.is_object())
        return kNone;
    const auto found = object.find(key);
    return found != object.end() && found->is_array() ? *found : kNone;
}

std::string textOf(const nlohmann::json& object, const std::string& key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    // An id held as the number 7 reads the same as "7"; fractions, booleans and null read as
    // empty.
    if (found->is_number_integer())
        return std::to_string(found->get<std::int64_t>());
    return {};
}

// A kind must be named here to start as an empty table and for the seed loader to accept a file of
// that name.
const std::vector<std::string>& worldKinds()
{
    static const std::vector<std::string> kinds{
        "users",      "people",  "gods",     "requests", "orders",     "feeds",    "groups",   "categories",
        "coupons",    "coupon_offers", "pictures", "signed_out", "payments", "comments", "reservations", "follows", "blacks",
        "envelopes", "aptitudes", "remarks", "loves", "stores", "events", "event_orders", "ratings", "feed_loves", "appeals",
        "favourite_places", "bindings", "cities", "circles", "conversations", "service_accounts", "texted_codes", "sessions", "page_passes"};
    return kinds;
}

const std::vector<std::string>& worldJournals()
{
    static const std::vector<std::string> journals{"responders", "movements", "notices", "messages", "im_handed"};
    return journals;
}

WorldState::WorldState() : data_(nlohmann::json::object())
{
    for (const auto& kind : worldKinds())
        data_[kind] = nlohmann::json::object();
    for (const auto& journal : worldJournals())
        data_[journal] = nlohmann::json::array();
}

// Kinds and journals the document lacks stay empty. Nothing is noted as a change, so rollBack
// never goes behind this starting state.
WorldState::WorldState(nlohmann::json document) : WorldState()
{
    for (auto& [key, value] : document.items())
        data_[key] = std::move(value);
    indexes_.build(data_);
}

const nlohmann::json& WorldState::rows(const std::string& kind) const
{
    static const nlohmann::json none = nlohmann::json::object();
    const auto found = data_.find(kind);
    return found == data_.end() || !found->is_object() ? none : *found;
}

const nlohmann::json* WorldState::row(const std::string& kind, const std::string& id) const
{
    return id.empty() ? nullptr : stored(kind, id);
}

// Unlike row(), this also looks up an empty id, so the noting of a put under one sees what was
// really there.
const nlohmann::json* WorldState::stored(const std::string& kind, const std::string& id) const
{
    const auto& table = rows(kind);
    const auto found = table.find(id);
    return found == table.end() ? nullptr : &*found;
}

void WorldState::noteChange(const std::string& kind, const std::string& id)
{
    // Only the first touch of a row since the last takeChanges or rollBack keeps a copy, which
    // must be taken before the write; later writes must not replace it.
    if (!changes_.rows.emplace(kind, id).second)
        return;
    const auto* held = stored(kind, id);
    rowsBefore_.emplace(std::pair(kind, id), held ? std::optional(*held) : std::nullopt);
}

nlohmann::json* WorldState::edit(const std::string& kind, const std::string& id)
{
    if (!row(kind, id))
        return nullptr;
    // Noted before the caller writes anything, since a write through the pointer can't be seen. A
    // pointer kept past takeChanges or rollBack would write without a note.
    noteChange(kind, id);
    return &data_[kind][id];
}

nlohmann::json& WorldState::put(const std::string& kind, const std::string& id)
{
    noteChange(kind, id);
    // A row not there yet is created as null for the caller to fill.
    return data_[kind][id];
}

void WorldState::erase(const std::string& kind, const std::string& id)
{
    if (!row(kind, id))
        return;
    noteChange(kind, id);
    data_[kind].erase(id);
}

std::vector<std::string> WorldState::idsBy(WorldIndex index, const std::string& key) const
{
    // The noted rows are not cleared here, so a row written again after this lookup is handed to
    // the indexes again at the next.
    indexes_.update(data_, changes_.rows);
    return indexes_.ids(index, key);
}

std::vector<const nlohmann::json*> WorldState::rowsBy(WorldIndex index, const std::string& key) const
{
    std::vector<const nlohmann::json*> found;
    for (const auto& id : idsBy(index, key))
        found.push_back(row(WorldIndexes::kindOf(index), id));
    return found;
}

const nlohmann::json& WorldState::journal(const std::string& name) const
{
    static const nlohmann::json none = nlohmann::json::array();
    const auto found = data_.find(name);
    return found == data_.end() || !found->is_array() ? none : *found;
}

void WorldState::append(const std::string& journal, nlohmann::json row)
{
    auto& rows = data_[journal];
    if (!rows.is_array()) {
        rows = nlohmann::json::array();
        indexes_.cut(journal, 0);
    }
    // emplace keeps the first length only: two appends to a journal of 5 rows leave 5 noted, the
    // place rollBack cuts from.
    changes_.journalsFrom.emplace(journal, rows.size());
    rows.push_back(std::move(row));
    indexes_.appended(journal, rows.size() - 1, rows.back());
}

std::vector<const nlohmann::json*> WorldState::journalRowsBy(JournalIndex index, const std::string& key) const
{
    return indexes_.journalRows(data_, index, key);
}

std::string WorldState::takeId(const std::string& counter)
{
    // A counter never set starts at 1. Going through setCounter means a rolled back id is handed
    // out again.
    const auto id = data_.value(counter, std::int64_t{1});
    setCounter(counter, id + 1);
    return std::to_string(id);
}

void WorldState::setCounter(const std::string& counter, std::int64_t next)
{
    if (changes_.counters.insert(counter).second) {
        const auto held = data_.find(counter);
        countersBefore_.emplace(counter, held == data_.end() ? std::nullopt : std::optional(*held));
    }
    data_[counter] = next;
}

WorldChanges WorldState::changes() const
{
    auto changes = changes_;
    // A row written back as it was, or only read through edit(), is no change.
    std::erase_if(changes.rows, [&](const std::pair<std::string, std::string>& key) {
        const auto* now = stored(key.first, key.second);
        const auto& was = rowsBefore_.at(key);
        // Drops a row equal to its old copy, and one that was absent before and is absent again,
        // such as a put followed by an erase. An erased row that existed before stays a change.
        return was ? now && *now == *was : !now;
    });
    return changes;
}

WorldChanges WorldState::takeChanges()
{
    // The indexes must catch up first, because clearing the changes forgets which rows they still
    // have to read.
    indexes_.update(data_, changes_.rows);
    auto changes = this->changes();
    changes_ = {};
    rowsBefore_.clear();
    countersBefore_.clear();
    return changes;
}

void WorldState::rollBack()
{
    for (auto& [key, was] : rowsBefore_) {
        auto& table = data_[key.first];
        if (was)
            table[key.second] = std::move(*was);
        else
            table.erase(key.second);
    }
    // Appends only add at the end, so cutting back to the noted length restores the journal; its
    // index is cut at the same place.
    for (const auto& [name, from] : changes_.journalsFrom) {
        auto& rows = data_[name];
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(from), rows.end());
        indexes_.cut(name, from);
    }
    for (auto& [counter, was] : countersBefore_) {
        if (was)
            data_[counter] = std::move(*was);
        else
            data_.erase(counter);
    }
    // Lookups made during the round may have indexed the undone values, so the restored rows are
    // read again before their keys are cleared.
    indexes_.update(data_, changes_.rows);
    changes_ = {};
    rowsBefore_.clear();
    countersBefore_.clear();
}

nlohmann::json* WorldState::userByMobile(const std::string& mobile)
{
    const auto tokens = idsBy(WorldIndex::UsersByMobile, mobile);
    return tokens.empty() ? nullptr : user(tokens.front());
}

std::string WorldState::userIdOf(const std::string& token) const
{
    // The account goes first; the people's row serves those who have an id without an account.
    if (const auto* account = user(token))
        return textOf(*account, "user_id");
    const auto* known = person(token);
    return known ? textOf(*known, "user_id") : std::string();
}

nlohmann::json* WorldState::requestWithResponse(const std::string& responseId)
{
    if (responseId.empty())
        return nullptr;
    // The search reads through const rows, and only the matching request is fetched for writing.
    for (const auto& [id, published] : rows("requests").items())
        for (const auto& response : published.value("responses", nlohmann::json::array()))
            if (textOf(response, "response_id") == responseId)
                return request(id);
    return nullptr;
}

Cents WorldState::balance(const nlohmann::json& user) const { return user.value("balance", Cents{0}); }

// Writes straight into the given row and notes nothing itself, so `user` has to come from edit()
// or put() for the change to be reported and undone.
void WorldState::setBalance(nlohmann::json& user, Cents cents)
{
    user["balance"] = cents;
}

} // namespace devserver
