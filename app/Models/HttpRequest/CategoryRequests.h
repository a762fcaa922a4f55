#pragma once
// Remote methods of a city's category tree, its cities and its banners, and the user's category
// subscriptions. Each answers "8000" on success (KvrResult::succeeded); any other code carries "msg".
#include "Models/CategoryModels.h"
#include "Models/HttpRequest/KVRZPRRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// "GetCityCategoryList": the category tree of a city; "result"."city_cat_list" holds `CityCategory`.
class GetCityCategoryListRequest final : public KVRZPRRequest {
public:
    GetCityCategoryListRequest(std::optional<std::string> token, std::optional<std::string> cityName)
        : token_(std::move(token)), cityName_(std::move(cityName)) {}

    std::string methodName() const override { return "GetCityCategoryList"; }
    nlohmann::json requestBody() const override;

    /// The categories of a reply's "result"; none when it holds no "city_cat_list".
    static std::vector<std::shared_ptr<CityCategory>> cityCategoriesOf(const nlohmann::json& result);

private:
    std::optional<std::string> token_;
    std::optional<std::string> cityName_;
};

/// "GetCategoryList": the home tab's categories ("result"."city_cat", `HomePageCategory`) and
/// events ("result"."city_activity", `HomePageKvrEvent`) of a city.
class GetHomePageInfoRequest final : public KVRZPRRequest {
public:
    GetHomePageInfoRequest(std::optional<std::string> token, std::optional<std::string> cityName)
        : token_(std::move(token)), cityName_(std::move(cityName)) {}

    std::string methodName() const override { return "GetCategoryList"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> cityName_;
};

/// "GetCityListFor306": the cities of gods changed since "lastupdatetime"; "result" holds `City`.
class GetGodCityListRequest final : public KVRZPRRequest {
public:
    /// The time that asks for the whole list.
    static constexpr char kWholeListUpdateTime[] = "1970-01-01 00:00:00";

    GetGodCityListRequest(std::optional<std::string> token, std::optional<std::string> lastUpdateTime)
        : token_(std::move(token)), lastUpdateTime_(std::move(lastUpdateTime)) {}

    std::string methodName() const override { return "GetCityListFor306"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> lastUpdateTime_;
};

/// "GetRollBanners": a city's banners; "result"."banner_models" holds `Banner`.
class GetRollBannersRequest final : public KVRZPRRequest {
public:
    GetRollBannersRequest(std::optional<std::string> token, std::optional<std::string> cityName)
        : token_(std::move(token)), cityName_(std::move(cityName)) {}

    std::string methodName() const override { return "GetRollBanners"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::string> cityName_;
};

/// "SetSubscribe": the "cat_id" texts of the sub-categories the user subscribes to, in order.
class SetSubscribeRequest final : public KVRZPRRequest {
public:
    SetSubscribeRequest(std::optional<std::string> token, std::optional<std::vector<std::string>> subscribe)
        : token_(std::move(token)), subscribe_(std::move(subscribe)) {}

    std::string methodName() const override { return "SetSubscribe"; }
    nlohmann::json requestBody() const override;

private:
    std::optional<std::string> token_;
    std::optional<std::vector<std::string>> subscribe_;
};

} // namespace kvr
