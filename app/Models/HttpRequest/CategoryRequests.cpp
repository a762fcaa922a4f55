#include "Models/HttpRequest/CategoryRequests.h"

#include "Models/HttpRequest/RequestBody.h"

namespace kvr {

nlohmann::json GetCityCategoryListRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("city_name", cityName_);
}

nlohmann::json GetHomePageInfoRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("city_name", cityName_);
}

nlohmann::json GetGodCityListRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("lastupdatetime", lastUpdateTime_);
}

nlohmann::json GetRollBannersRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("city_name", cityName_);
}

nlohmann::json SetSubscribeRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("subscribe", subscribe_);
}

} // namespace kvr
