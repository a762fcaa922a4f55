#pragma once
// Remote methods around gods: the god lists (top list, category lists, map, search), a god's
// detail and ratings, the god's own settings, aptitudes and god applications, and the god's income
// journal. Each answers "8000" on success (KvrResult::succeeded); any other code carries "msg".
// Page indexes given as numbers travel as decimal text, except where a class says otherwise.
#include "Models/GodModels.h"
#include "Models/HttpRequest/KVRZPRRequest.h"
#include "Models/HttpRequest/RequestBody.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

// God lists and search ------------------------------------------------------------------------------

/// "GetTop100GodList": a page of 20 of the home tab's top gods; "result" holds `HomePageGod`.
class GetHomePageGodListRequest final : public KVRZPRRequest {
public:
    GetHomePageGodListRequest(OptionalText token, OptionalText cityName, std::size_t pageIndex)
        : token_(std::move(token)), cityName_(std::move(cityName)), pageIndex_(pageIndex) {}

    std::string methodName() const override { return "GetTop100GodList"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText cityName_;
    std::size_t pageIndex_;
};

/// "GetCategoryGodList": a page of the gods of a top category or one sub-category; "result" holds
/// `CategoryGod`. The list type picks the list: 0 the "Intelligence" list, 1 the list of one
/// category, 2 the "NewBie" list; another type sends no "data_type".
class GetCategoryGodListRequest final : public KVRZPRRequest {
public:
    GetCategoryGodListRequest(OptionalText token, OptionalText cityName, OptionalText parentCategoryID,
        OptionalText subCategoryID, std::size_t godListType, OptionalText gpsCityName, std::size_t pageIndex,
        OptionalText gender);

    std::string methodName() const override { return "GetCategoryGodList"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText cityName_;
    OptionalText parentCategoryID_;
    OptionalText subCategoryID_;
    std::size_t godListType_;
    OptionalText gpsCityName_;
    std::size_t pageIndex_;
    OptionalText gender_;
};

/// "GetMapGodList": the gods of one sub-category around a point; "result" holds `God`. The map of
/// the whole country searches Shanghai.
class GetMapGodListRequest final : public KVRZPRRequest {
public:
    GetMapGodListRequest(OptionalText token, OptionalText cityId, OptionalText catId, OptionalText lat,
        OptionalText lng, OptionalText gender);

    std::string methodName() const override { return "GetMapGodList"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText cityId_;
    OptionalText catId_;
    OptionalText lat_;
    OptionalText lng_;
    OptionalText gender_;
};

/// "SearchGods": a page of gods by nickname and filters; "result" holds `God`. The caller gives
/// the page index and size as text.
class SearchGodRequest final : public KVRZPRRequest {
public:
    SearchGodRequest(OptionalText token, OptionalText cityName, OptionalText gender, OptionalText categoryId,
        OptionalText lastOnlineTime, OptionalText keyword, OptionalText pageIndex, OptionalText pageSize);

    std::string methodName() const override { return "SearchGods"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText cityName_;
    OptionalText gender_;
    OptionalText categoryId_;
    OptionalText lastOnlineTime_;
    OptionalText keyword_;
    OptionalText pageIndex_;
    OptionalText pageSize_;
};

/// "GetCatGodList": a page of the gods of one category.
class GetCatGodListRequest final : public KVRZPRRequest {
public:
    GetCatGodListRequest(OptionalText token, OptionalText cityName, OptionalText catId, OptionalText pageNumber,
        OptionalText pageSize);

    std::string methodName() const override { return "GetCatGodList"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText cityName_;
    OptionalText catId_;
    OptionalText pageNumber_;
    OptionalText pageSize_;
};

/// "GetGodList": a page of gods by filters and ordering.
class GetGodListRequest final : public KVRZPRRequest {
public:
    GetGodListRequest(OptionalText token, OptionalText gender, OptionalText distance, OptionalTextList games,
        OptionalText pageNumber, OptionalText pageSize, OptionalText priceRange, OptionalText orderbyType,
        OptionalText selectedPirce, OptionalText topType, OptionalText cityName, OptionalText parentCategoryId,
        OptionalText gpsCity);

    std::string methodName() const override { return "GetGodList"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText gender_;
    OptionalText distance_;
    OptionalTextList games_;
    OptionalText pageNumber_;
    OptionalText pageSize_;
    OptionalText priceRange_;
    OptionalText orderbyType_;
    OptionalText selectedPirce_;
    OptionalText topType_;
    OptionalText cityName_;
    OptionalText parentCategoryId_;
    OptionalText gpsCity_;
};

// A god's detail and ratings -----------------------------------------------------------------------

/// "GetSelectGodInfo": a responding god's detail ("result"."god_info", with "cat_model") and a page
/// of ratings ("result"."rate_list", `GodCategoryEvaluation`). Page index and size travel as JSON
/// numbers.
class GetSelectGodInfoRequest final : public KVRZPRRequest {
public:
    GetSelectGodInfoRequest(OptionalText token, OptionalText godId, OptionalText categoryId, std::size_t pageIndex,
        std::size_t pageSize);

    std::string methodName() const override { return "GetSelectGodInfo"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText godId_;
    OptionalText categoryId_;
    std::size_t pageIndex_;
    std::size_t pageSize_;
};

/// "GetPlayOrderRateList": a page of 10 ratings of a god in one category; "result" holds
/// `GodCategoryEvaluation`.
class GetPlayOrderRateListRequest final : public KVRZPRRequest {
public:
    GetPlayOrderRateListRequest(OptionalText token, OptionalText godId, OptionalText godCategoryId,
        std::size_t pageIndex);

    std::string methodName() const override { return "GetPlayOrderRateList"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText godId_;
    OptionalText godCategoryId_;
    std::size_t pageIndex_;
};

// The god's own settings ---------------------------------------------------------------------------

/// A remote method whose only field is the session token.
class TokenOnlyGodRequest : public KVRZPRRequest {
public:
    explicit TokenOnlyGodRequest(OptionalText token) : token_(std::move(token)) {}

    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
};

/// "GetGodPlayCatStatus": the god's order-taking city ("result"."city_name"), categories with
/// their switches and price choices ("result"."cat_list", `GodCategory`) and grab master switch
/// ("result"."is_qiangdan").
class GetGodPlayCatStatusRequest final : public TokenOnlyGodRequest {
public:
    using TokenOnlyGodRequest::TokenOnlyGodRequest;
    std::string methodName() const override { return "GetGodPlayCatStatus"; }
};

/// One category of the god's saved preferences.
struct GodPlayCategoryStatus {
    OptionalText cat_id;
    OptionalText is_jiedan;    // "1" takes orders, "2" does not
    OptionalText is_qiangdan;  // "1" grabs, "0" does not
    OptionalText price;        // the unit price chosen

    /// The entry of `category` with its current switches and the price the god chose.
    static GodPlayCategoryStatus withGodCategory(const GodCategory& category, OptionalText price);
};

/// "SetGodPlayCatStatusV305": saves the god's order-taking city, grab master switch and the
/// switches and price of each category. A category listed twice is sent once, as first listed.
class SetGodPlayCatStatusV305Request final : public KVRZPRRequest {
public:
    SetGodPlayCatStatusV305Request(OptionalText token, OptionalText cityName, OptionalText isWorking,
        std::vector<GodPlayCategoryStatus> list);

    std::string methodName() const override { return "SetGodPlayCatStatusV305"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText cityName_;
    OptionalText isWorking_;
    std::vector<GodPlayCategoryStatus> list_;
};

/// "UpdateGodCity": the god's order-taking city.
class UpdateGodCityRequest final : public KVRZPRRequest {
public:
    UpdateGodCityRequest(OptionalText token, OptionalText cityName)
        : token_(std::move(token)), cityName_(std::move(cityName)) {}

    std::string methodName() const override { return "UpdateGodCity"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText cityName_;
};

/// "SetGodCatQiangDanStatus": the grab switch of one category ("1" on, "0" off).
class SetGodCatQiangDanStatusRequest final : public KVRZPRRequest {
public:
    SetGodCatQiangDanStatusRequest(OptionalText userToken, OptionalText god_id, OptionalText cat_id,
        OptionalText status);

    std::string methodName() const override { return "SetGodCatQiangDanStatus"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText userToken_;
    OptionalText godId_;
    OptionalText catId_;
    OptionalText status_;
};

/// "SetGodSilence": silent mode ("1" on, "0" off).
class SetGodSilenceRequest final : public KVRZPRRequest {
public:
    SetGodSilenceRequest(OptionalText token, OptionalText god_id, OptionalText is_silence)
        : token_(std::move(token)), godId_(std::move(god_id)), isSilence_(std::move(is_silence)) {}

    std::string methodName() const override { return "SetGodSilence"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText godId_;
    OptionalText isSilence_;
};

/// "SetShieldUser": the shield against orders of unverified users ("1" on, "0" off), sent under
/// the server's key "is_sheild".
class SetShieldUserRequest final : public KVRZPRRequest {
public:
    SetShieldUserRequest(OptionalText token, OptionalText is_shield)
        : token_(std::move(token)), isShield_(std::move(is_shield)) {}

    std::string methodName() const override { return "SetShieldUser"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText isShield_;
};

/// "SetGodChatInfo": "1" accepts messages from every user, "0" refuses unverified users.
class SetGodChatInfoRequest final : public KVRZPRRequest {
public:
    SetGodChatInfoRequest(OptionalText token, OptionalText isChat)
        : token_(std::move(token)), isChat_(std::move(isChat)) {}

    std::string methodName() const override { return "SetGodChatInfo"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText isChat_;
};

/// "GodChangeWorkStatus".
class GodChangeWorkStatusRequest final : public KVRZPRRequest {
public:
    GodChangeWorkStatusRequest(OptionalText token, OptionalText godId, OptionalText workStatus)
        : token_(std::move(token)), godId_(std::move(godId)), workStatus_(std::move(workStatus)) {}

    std::string methodName() const override { return "GodChangeWorkStatus"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText godId_;
    OptionalText workStatus_;
};

/// "SetGodPlayCatStatus": whether the god works in one category.
class SetMyselfGodCategoryIsWorkingRequest final : public KVRZPRRequest {
public:
    SetMyselfGodCategoryIsWorkingRequest(OptionalText token, OptionalText categoryId, OptionalText status)
        : token_(std::move(token)), categoryId_(std::move(categoryId)), status_(std::move(status)) {}

    std::string methodName() const override { return "SetGodPlayCatStatus"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText categoryId_;
    OptionalText status_;
};

/// "GetGodPriceList".
class GetGodPriceListRequest final : public TokenOnlyGodRequest {
public:
    using TokenOnlyGodRequest::TokenOnlyGodRequest;
    std::string methodName() const override { return "GetGodPriceList"; }
};

/// "GetPlayCatList".
class GetPlayCatListRequest final : public TokenOnlyGodRequest {
public:
    using TokenOnlyGodRequest::TokenOnlyGodRequest;
    std::string methodName() const override { return "GetPlayCatList"; }
};

/// "GodSaidKeyWordSendMsg": to the user of "to_token".
class GodSaidKeyWordSendMsgRequest final : public KVRZPRRequest {
public:
    GodSaidKeyWordSendMsgRequest(OptionalText token, OptionalText toToken)
        : token_(std::move(token)), toToken_(std::move(toToken)) {}

    std::string methodName() const override { return "GodSaidKeyWordSendMsg"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText toToken_;
};

// Becoming a god: aptitudes, applications and category items ----------------------------------------

/// "GetCertList": the aptitude list; "result" holds `AptitudeContainer`.
class GetAptitudesRequest final : public TokenOnlyGodRequest {
public:
    using TokenOnlyGodRequest::TokenOnlyGodRequest;
    std::string methodName() const override { return "GetCertList"; }
};

/// The fields of an aptitude application: the aptitude's "id", the level, the object-store keys
/// of the proof photos and the description.
class AptitudeApplicationRequest : public KVRZPRRequest {
public:
    AptitudeApplicationRequest(OptionalText token, OptionalText aptitudeID, OptionalText aptitudeLevel,
        OptionalTextList photoKeyList, OptionalText description);

    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText aptitudeID_;
    OptionalText aptitudeLevel_;
    OptionalTextList photoKeyList_;
    OptionalText description_;
};

/// "UserApplyCert": applies for an aptitude.
class ApplyAptitudeRequest final : public AptitudeApplicationRequest {
public:
    using AptitudeApplicationRequest::AptitudeApplicationRequest;
    std::string methodName() const override { return "UserApplyCert"; }
};

/// "UserUpdateCertApply": changes an aptitude applied for.
class ModifyAptitudeRequest final : public AptitudeApplicationRequest {
public:
    using AptitudeApplicationRequest::AptitudeApplicationRequest;
    std::string methodName() const override { return "UserUpdateCertApply"; }
};

/// "ApplyGodNew": applies to become a god.
class ApplyGodRequest final : public KVRZPRRequest {
public:
    ApplyGodRequest(OptionalText token, OptionalText playCity, OptionalText isViewContact, OptionalText tags,
        OptionalText inviteCode, OptionalTextList catList);

    std::string methodName() const override { return "ApplyGodNew"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText playCity_;
    OptionalText isViewContact_;
    OptionalText tags_;
    OptionalText inviteCode_;
    OptionalTextList catList_;
};

/// "GodApplyCatItem": applies to offer one category, with the values of a `GodCategory`.
class GodApplyCatItemRequest final : public KVRZPRRequest {
public:
    GodApplyCatItemRequest(OptionalText token, OptionalText catId, OptionalText price, OptionalText catPropertyValue,
        OptionalText memo, OptionalTextList imgUrls, OptionalText gameId, OptionalText gamePartitionId,
        OptionalText gameDuanWei, OptionalText gameWeiZi, OptionalText play_city);

    std::string methodName() const override { return "GodApplyCatItem"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText catId_;
    OptionalText price_;
    OptionalText catPropertyValue_;
    OptionalText memo_;
    OptionalTextList imgUrls_;
    OptionalText gameId_;
    OptionalText gamePartitionId_;
    OptionalText gameDuanWei_;
    OptionalText gameWeiZi_;
    OptionalText playCity_;
};

/// "GodUpdateCatInfo": changes the god's offer in one category.
class GodUpdateCatInfoRequest final : public KVRZPRRequest {
public:
    GodUpdateCatInfoRequest(OptionalText token, OptionalText catId, OptionalText price, OptionalText memo,
        OptionalText catPropertyValue, OptionalTextList imgUrls, OptionalText gameId, OptionalText gamePartitionId,
        OptionalText gameDuanWei, OptionalText gameWeizi);

    std::string methodName() const override { return "GodUpdateCatInfo"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText catId_;
    OptionalText price_;
    OptionalText memo_;
    OptionalText catPropertyValue_;
    OptionalTextList imgUrls_;
    OptionalText gameId_;
    OptionalText gamePartitionId_;
    OptionalText gameDuanWei_;
    OptionalText gameWeizi_;
};

/// "EditGodPlayItemV305": changes the property, pictures and introduction of one offer.
class EditGodPlayItemV305Request final : public KVRZPRRequest {
public:
    EditGodPlayItemV305Request(OptionalText token, OptionalText categoryID, OptionalText categoryPropertyValue,
        OptionalTextList imageURLList, OptionalText memo);

    std::string methodName() const override { return "EditGodPlayItemV305"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    OptionalText categoryID_;
    OptionalText categoryPropertyValue_;
    OptionalTextList imageURLList_;
    OptionalText memo_;
};

// Income ------------------------------------------------------------------------------------------

/// "GetGodJournalList": a page of 20 entries of the god's income journal; "result" holds
/// `MyselfGodIncome`.
class GetMyselfGodIncomeRequest final : public KVRZPRRequest {
public:
    GetMyselfGodIncomeRequest(OptionalText token, std::size_t pageIndex)
        : token_(std::move(token)), pageIndex_(pageIndex) {}

    std::string methodName() const override { return "GetGodJournalList"; }
    nlohmann::json requestBody() const override;

private:
    OptionalText token_;
    std::size_t pageIndex_;
};

} // namespace kvr
