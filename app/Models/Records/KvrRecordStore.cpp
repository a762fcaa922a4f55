/*
 * Reads and writes the local records through the default database, which has to be configured
 * before the first operation. Each operation fetches the database anew and gives up quietly when
 * there is none, so callers need no check of their own. Simple saves go through one
 * read-change-store helper and simple reads through one lookup; operations that must not create a
 * record, or that may delete one, open their own write block.
 */
#include "Models/Records/KvrRecordStore.h"

#include "KvrSettings.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include "foundation/Calendar.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "store/Database.h"

#include <chrono>
#include <fmt/format.h>

namespace kvr {
namespace {

store::Database* database()
{
    auto* db = store::Database::defaultDatabase();
    if (!db)
        KVR_LOGW("the object database is not open; the record operation is skipped");
    return db;
}

// Goes through seconds since 1970 as a double; the cast drops any fraction smaller than the
// store's clock tick.
store::Date storeDate(ns::Date date)
{
    return store::Date(std::chrono::duration_cast<store::Date::duration>(
        std::chrono::duration<double>(date.timeIntervalSince1970())));
}

ns::Date nsDate(store::Date date)
{
    return ns::Date(std::chrono::duration<double>(date.time_since_epoch()).count());
}

/// Runs `change` on the stored record of `key` (or a new one made by `make`) and stores it.
template <class T, class Make, class Change>
void update(const std::string& key, Make&& make, Change&& change)
{
    auto* db = database();
    if (!db)
        return;
    db->write([&] {
        // The argument of value_or is evaluated even when a record is found, so make must have no
        // side effects. The change works on a local value, which addOrUpdate then stores.
        auto record = db->objectForPrimaryKey<T>(key).value_or(make());
        change(record);
        db->addOrUpdate(record);
    });
}

template <class T>
std::optional<T> lookUp(const std::string& key)
{
    auto* db = database();
    // No database and no such record both come back as nullopt; callers can't tell them apart.
    return db ? db->objectForPrimaryKey<T>(key) : std::nullopt;
}

std::string inviteKey(const std::string& userToken, const std::string& godToken)
{
    // The order matters: user "u1" and god "g2" give "u1_g2", while swapping them names a
    // different record.
    return fmt::format("{}_{}", userToken, godToken);
}

} // namespace

void KvrRecordStore::configureDefaultDatabase()
{
    const auto settings = KvrSettings::current();
    // Load the settings before this call, because without them the schema version becomes 0.
    store::Database::setDefaultConfiguration({
        .path = store::Database::defaultPath(),
        .schemaVersion = settings ? ns::TextValue::intValue(settings->buildNumber) : 0,
        .schema = store::Schema::of<CityInfoRLM, UserDAURLM, UserInfoRLM, UserOrderDefaultsRLM,
                                    UserInviteOrderDefaultsRLM, DraftConversationRLM, UserProfileRLM, ChatLogRLM,
                                    AliveOrderRLM, KvrPublicNoticeRLM>(),
    });
}

CityInfoRLM KvrRecordStore::cityInfo()
{
    // Serves both as the answer when there is no database and as the first row stored, so the two
    // cases look the same to the caller.
    const CityInfoRLM fresh{.token = CityInfoRLM::kToken,
                            .lastDisplayCityName = CityInfoRLM::kWholeCountry,
                            .lastGPSCityName = ""};
    auto* db = database();
    if (!db)
        return fresh;
    if (auto stored = db->objectForPrimaryKey<CityInfoRLM>(CityInfoRLM::kToken))
        return *stored;
    db->write([&] { db->addOrUpdate(fresh); });
    return fresh;
}

void KvrRecordStore::saveCities(const std::string& displayCityName, const std::string& gpsCityName)
{
    // The new row needs only its key here, since the change sets both names.
    update<CityInfoRLM>(CityInfoRLM::kToken, [] { return CityInfoRLM{.token = CityInfoRLM::kToken}; },
                        [&](CityInfoRLM& record) {
                            record.lastDisplayCityName = displayCityName;
                            record.lastGPSCityName = gpsCityName;
                        });
}

void KvrRecordStore::saveDisplayCity(const std::string& displayCityName)
{
    // An existing row keeps its GPS city. A new one gets an empty name instead of an unset one,
    // matching what cityInfo creates.
    update<CityInfoRLM>(CityInfoRLM::kToken,
                        [] { return CityInfoRLM{.token = CityInfoRLM::kToken, .lastGPSCityName = ""}; },
                        [&](CityInfoRLM& record) { record.lastDisplayCityName = displayCityName; });
}

UserDAURLM KvrRecordStore::userDAU(const std::string& token)
{
    // The zero date lies far in the past, so a user seen for the first time is due for a report at
    // once.
    const UserDAURLM fresh{.token = token, .lastOnlineDate = store::Date{}};
    auto* db = database();
    if (!db)
        return fresh;
    if (auto stored = db->objectForPrimaryKey<UserDAURLM>(token))
        return *stored;
    db->write([&] { db->addOrUpdate(fresh); });
    return fresh;
}

bool KvrRecordStore::isDailyActiveReportDue(const UserDAURLM& record, ns::Date now)
{
    // With a last report on Monday at 20:00, nextDay is Tuesday 20:00. On Tuesday at 09:00 that is
    // still ahead but falls on the same day, so the report is due; on Monday at 23:00 neither test
    // holds.
    const ns::Date nextDay = nsDate(record.lastOnlineDate).dateByAddingTimeInterval(24 * 60 * 60);
    return nextDay.timeIntervalSince1970() <= now.timeIntervalSince1970() ||
           ns::Calendar::currentCalendar().daysBetweenDays(nextDay, now) == 0;
}

void KvrRecordStore::setLastOnlineDate(const std::string& token, ns::Date date)
{
    update<UserDAURLM>(token, [&] { return UserDAURLM{.token = token}; },
                       [&](UserDAURLM& record) { record.lastOnlineDate = storeDate(date); });
}

void KvrRecordStore::ensureUserInfo(const std::string& token)
{
    auto* db = database();
    // An existing record is left alone so that its saved selections survive. Call this before
    // saveCategorySelection, which stores nothing without a record.
    if (!db || db->objectForPrimaryKey<UserInfoRLM>(token))
        return;
    db->write([&] { db->addOrUpdate(UserInfoRLM{.token = token}); });
}

void KvrRecordStore::saveCategorySelection(const std::string& token, const std::string& categoryId, int64_t index)
{
    auto* db = database();
    if (!db)
        return;
    // The update helper is not used here because it would create the missing record.
    db->write([&] {
        auto record = db->objectForPrimaryKey<UserInfoRLM>(token);
        if (!record)
            return; // a visitor has no record, and nothing is remembered for one
        // The matches point into record's own list, so setting an index through them changes
        // record, which is stored at the end. The list grows only when there are no matches, so no
        // pointer is used after push_back.
        auto matches = store::objectsWhere(record->userCategorySelectionList, &UserCategorySelectionRLM::categoryID,
                                           std::optional(categoryId));
        if (matches.size() > 1) {
            KVR_LOGE("cao !");
            return;
        }
        if (matches.empty())
            record->userCategorySelectionList.push_back({.categoryID = categoryId, .index = index});
        else
            matches.front()->index = index;
        db->addOrUpdate(*record);
    });
}

std::optional<int64_t> KvrRecordStore::categorySelection(const std::string& token, const std::string& categoryId,
                                                         int64_t tabCount)
{
    auto record = lookUp<UserInfoRLM>(token);
    if (!record)
        return std::nullopt;
    const auto matches = store::objectsWhere(record->userCategorySelectionList, &UserCategorySelectionRLM::categoryID,
                                             std::optional(categoryId));
    if (matches.size() > 1)
        KVR_LOGE("cao 2 !");
    // With three tabs, 0 to 2 are accepted; a 3 saved when there were more tabs gives nullopt
    // instead of a tab that no longer exists.
    if (matches.size() != 1 || matches.front()->index < 0 || matches.front()->index >= tabCount)
        return std::nullopt;
    return matches.front()->index;
}

void KvrRecordStore::saveOrderDefaults(const std::string& token, UserOrderCategoryDefaultsRLM category,
                                       UserOrderLevelDefaultsRLM level, UserOrderGenderDefaultsRLM gender,
                                       UserOrderPOIDefaultsRLM poi)
{
    // The change moves the arguments into the record, which is fine because update runs it just
    // once.
    update<UserOrderDefaultsRLM>(token, [&] { return UserOrderDefaultsRLM{.token = token}; },
                                 [&](UserOrderDefaultsRLM& record) {
                                     record.userOrderCategoryDefaultsRLM = std::move(category);
                                     record.userOrderLevelDefaultsRLM = std::move(level);
                                     record.userOrderGenderDefaultsRLM = std::move(gender);
                                     record.userOrderPOIDefaultsRLM = std::move(poi);
                                 });
}

std::optional<UserOrderDefaultsRLM> KvrRecordStore::orderDefaults(const std::string& token)
{
    return lookUp<UserOrderDefaultsRLM>(token);
}

void KvrRecordStore::saveInviteOrderDefaults(const std::string& userToken, const std::string& godToken,
                                             UserOrderCategoryDefaultsRLM category, UserOrderPOIDefaultsRLM poi)
{
    // inviteOrderDefaults builds its key with the same function, so both must keep the same
    // argument order.
    const auto key = inviteKey(userToken, godToken);
    update<UserInviteOrderDefaultsRLM>(
        key, [&] { return UserInviteOrderDefaultsRLM{.userWithGodToken = key, .userToken = userToken, .godToken = godToken}; },
        [&](UserInviteOrderDefaultsRLM& record) {
            // Only category and place are kept for a direct order; level and gender have no field
            // in this record.
            record.userOrderCategoryDefaultsRLM = std::move(category);
            record.userOrderPOIDefaultsRLM = std::move(poi);
        });
}

std::optional<UserInviteOrderDefaultsRLM> KvrRecordStore::inviteOrderDefaults(const std::string& userToken,
                                                                               const std::string& godToken)
{
    return lookUp<UserInviteOrderDefaultsRLM>(inviteKey(userToken, godToken));
}

void KvrRecordStore::saveDraft(const std::string& conversationId, std::string_view inputText)
{
    auto* db = database();
    if (!db)
        return;
    // Trimming comes first, so "  hi " is stored as "hi" and a text of spaces becomes empty and
    // takes the delete branch. The field is set here, which makes the dereference below valid.
    const DraftConversationRLM record{.conversationId = conversationId, .lastMessage = wrapper::trim(inputText)};
    db->write([&] {
        if (record.lastMessage->empty())
            db->deleteObject(record);
        else
            db->addOrUpdate(record);
    });
}

std::optional<std::string> KvrRecordStore::draft(const std::string& conversationId)
{
    auto record = lookUp<DraftConversationRLM>(conversationId);
    return record ? record->lastMessage : std::nullopt;
}

void KvrRecordStore::removeAllDrafts()
{
    auto* db = database();
    if (!db)
        return;
    // One write block covers all the deletions, instead of one for each draft.
    db->write([&] {
        for (const auto& record : db->allObjects<DraftConversationRLM>())
            db->deleteObject(record);
    });
}

} // namespace kvr
