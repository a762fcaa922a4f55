#pragma once
// Opening the object database and the operations the launch and the screens perform on its
// records. Every operation runs on the main queue against the default database; when no database
// can be opened, readers give nothing and writers change nothing (one log line each).
#include "Models/Records/KvrRecords.h"

#include "foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

class KvrRecordStore {
public:
    /// Sets the default database: "KvrNest.realm" in the Documents folder, every record class of
    /// the client, schema version the build number of the settings. The launch calls it once.
    static void configureDefaultDatabase();

    // The shared city row.

    /// The row "CityInfo", created with "全国" and an empty GPS city when missing.
    static CityInfoRLM cityInfo();
    static void saveCities(const std::string& displayCityName, const std::string& gpsCityName);
    static void saveDisplayCity(const std::string& displayCityName);

    // The daily-active report of a user.

    /// The user's record, created with 1970-01-01 when missing.
    static UserDAURLM userDAU(const std::string& token);
    /// Due when the last report plus one day is not later than now, or falls on today's date.
    static bool isDailyActiveReportDue(const UserDAURLM& record, ns::Date now);
    static void setLastOnlineDate(const std::string& token, ns::Date date);

    // The last tab per category in the god lists.

    /// Creates the user's record when missing.
    static void ensureUserInfo(const std::string& token);
    /// Stores `index` for the category in the user's record: changes its one selection or adds one;
    /// with several selections of the category nothing changes ("cao !" in the log). Without a
    /// record (a visitor) nothing is stored and no record is made.
    static void saveCategorySelection(const std::string& token, const std::string& categoryId, int64_t index);
    /// The stored tab of the category when there is exactly one selection and it is below `tabCount`;
    /// several selections log "cao 2 !".
    static std::optional<int64_t> categorySelection(const std::string& token, const std::string& categoryId,
                                                    int64_t tabCount);

    // The order forms' last choices. A save replaces the parts of the previous one.

    static void saveOrderDefaults(const std::string& token, UserOrderCategoryDefaultsRLM category,
                                  UserOrderLevelDefaultsRLM level, UserOrderGenderDefaultsRLM gender,
                                  UserOrderPOIDefaultsRLM poi);
    static std::optional<UserOrderDefaultsRLM> orderDefaults(const std::string& token);
    static void saveInviteOrderDefaults(const std::string& userToken, const std::string& godToken,
                                        UserOrderCategoryDefaultsRLM category, UserOrderPOIDefaultsRLM poi);
    static std::optional<UserInviteOrderDefaultsRLM> inviteOrderDefaults(const std::string& userToken,
                                                                         const std::string& godToken);

    // The chats' unsent text.

    /// Stores the trimmed text for the session; a text that trims to nothing deletes the draft.
    static void saveDraft(const std::string& conversationId, std::string_view inputText);
    static std::optional<std::string> draft(const std::string& conversationId);
    /// Deletes every chat's draft (a logout).
    static void removeAllDrafts();
};

} // namespace kvr
