#pragma once
// The records of the local object database: the shared city row, the daily-active marker, the god
// lists' last tabs, the order forms' last choices and the chats' unsent text. Records keyed by a
// session token stay when another user logs in and are found again when that user returns.
#include "store/Record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kvr {

/// The one row "CityInfo", shared by all users: the city the home screen shows and the city of the
/// last position fix.
struct CityInfoRLM {
    static constexpr const char* kToken = "CityInfo";
    static constexpr const char* kWholeCountry = "全国";

    std::optional<std::string> token{};
    std::optional<std::string> lastDisplayCityName{};
    std::optional<std::string> lastGPSCityName{};
    static constexpr auto primaryKey = &CityInfoRLM::token;
};
KVR_STORE_RECORD(CityInfoRLM, (token, lastDisplayCityName, lastGPSCityName))

/// When the daily-active report was last sent for a user.
struct UserDAURLM {
    std::optional<std::string> token{};
    store::Date lastOnlineDate{};
    static constexpr auto primaryKey = &UserDAURLM::token;
};
KVR_STORE_RECORD(UserDAURLM, (token, lastOnlineDate))

/// The tab last chosen in the god list of one category.
struct UserCategorySelectionRLM {
    std::optional<std::string> categoryID{};
    std::optional<std::string> subCategoryID{};
    int64_t index = 0;
};
KVR_STORE_RECORD(UserCategorySelectionRLM, (categoryID, subCategoryID, index))

struct UserInfoRLM {
    std::optional<std::string> token{};
    store::List<UserCategorySelectionRLM> userCategorySelectionList{};
    static constexpr auto primaryKey = &UserInfoRLM::token;
};
KVR_STORE_RECORD(UserInfoRLM, (token, userCategorySelectionList))

// The parts of the order forms' last choices.

struct UserOrderCategoryDefaultsRLM {
    std::optional<std::string> categoryID{};
    std::optional<std::string> categoryName{};
};
KVR_STORE_RECORD(UserOrderCategoryDefaultsRLM, (categoryID, categoryName))

struct UserOrderLevelDefaultsRLM {
    std::optional<std::string> key{};
    std::optional<std::string> value{};
};
KVR_STORE_RECORD(UserOrderLevelDefaultsRLM, (key, value))

struct UserOrderGenderDefaultsRLM {
    std::optional<std::string> genderType{};
    std::optional<std::string> genderName{};
};
KVR_STORE_RECORD(UserOrderGenderDefaultsRLM, (genderType, genderName))

struct UserOrderPOIDefaultsRLM {
    std::optional<std::string> poiName{};
    std::optional<std::string> poiAddress{};
    std::optional<std::string> poiLatitude{};   // degrees, decimal text
    std::optional<std::string> poiLongitude{};
};
KVR_STORE_RECORD(UserOrderPOIDefaultsRLM, (poiName, poiAddress, poiLatitude, poiLongitude))

/// The choices of the user's last order published from the order form.
struct UserOrderDefaultsRLM {
    std::optional<std::string> token{};
    store::Link<UserOrderCategoryDefaultsRLM> userOrderCategoryDefaultsRLM{};
    store::Link<UserOrderLevelDefaultsRLM> userOrderLevelDefaultsRLM{};
    store::Link<UserOrderGenderDefaultsRLM> userOrderGenderDefaultsRLM{};
    store::Link<UserOrderPOIDefaultsRLM> userOrderPOIDefaultsRLM{};
    static constexpr auto primaryKey = &UserOrderDefaultsRLM::token;
};
KVR_STORE_RECORD(UserOrderDefaultsRLM, (token, userOrderCategoryDefaultsRLM, userOrderLevelDefaultsRLM,
                                        userOrderGenderDefaultsRLM, userOrderPOIDefaultsRLM))

/// The choices of the user's last direct order to one god, keyed "<user token>_<god token>".
struct UserInviteOrderDefaultsRLM {
    std::optional<std::string> userWithGodToken{};
    std::optional<std::string> userToken{};
    std::optional<std::string> godToken{};
    store::Link<UserOrderCategoryDefaultsRLM> userOrderCategoryDefaultsRLM{};
    store::Link<UserOrderPOIDefaultsRLM> userOrderPOIDefaultsRLM{};
    static constexpr auto primaryKey = &UserInviteOrderDefaultsRLM::userWithGodToken;
};
KVR_STORE_RECORD(UserInviteOrderDefaultsRLM, (userWithGodToken, userToken, godToken, userOrderCategoryDefaultsRLM,
                                              userOrderPOIDefaultsRLM))

/// The text left in a chat's input bar, trimmed.
struct DraftConversationRLM {
    std::optional<std::string> conversationId{};
    std::optional<std::string> lastMessage{};
    static constexpr auto primaryKey = &DraftConversationRLM::conversationId;
};
KVR_STORE_RECORD(DraftConversationRLM, (conversationId, lastMessage))

// Further classes of the schema, kept for the files of earlier builds.

struct UserProfileRLM {
    std::optional<std::string> token{};
    std::optional<std::string> filePath{};
    static constexpr auto primaryKey = &UserProfileRLM::token;
};
KVR_STORE_RECORD(UserProfileRLM, (token, filePath))

struct ChatLogRLM {
    std::optional<std::string> fromToken{};
    std::optional<std::string> toToken{};
    std::optional<std::string> content{};
    bool isSend = false;
};
KVR_STORE_RECORD(ChatLogRLM, (fromToken, toToken, content, isSend))

struct AliveOrderRLM {
    std::optional<std::string> userToken{};
    std::optional<std::string> orderId{};
    static constexpr auto primaryKey = &AliveOrderRLM::orderId;
};
KVR_STORE_RECORD(AliveOrderRLM, (userToken, orderId))

struct KvrPublicNoticeRLM {
    std::optional<std::string> conversationId{};
    std::optional<std::string> lastMessageText{};
    std::optional<std::string> addTime{};
    std::optional<std::string> haveRedPoint{};
    static constexpr auto primaryKey = &KvrPublicNoticeRLM::conversationId;
};
KVR_STORE_RECORD(KvrPublicNoticeRLM, (conversationId, lastMessageText, addTime, haveRedPoint))

} // namespace kvr
