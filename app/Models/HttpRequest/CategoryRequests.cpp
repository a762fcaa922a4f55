/*
 * Builds the JSON bodies for the category, city, banner and subscription methods, each starting
 * from the session token held by the request object. One static helper works in the other
 * direction, turning a reply's "result" into category models.
 */
#include "Models/HttpRequest/CategoryRequests.h"

#include "Models/HttpRequest/RequestBody.h"
#include "Models/KvrModelMapper.h"

namespace kvr {

nlohmann::json GetCityCategoryListRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("city_name", cityName_);
}

std::vector<std::shared_ptr<CityCategory>> GetCityCategoryListRequest::cityCategoriesOf(const nlohmann::json& result)
{
    // nlohmann's value() throws on anything but an object, so a null or array result is replaced
    // by a null list first. An object without the key gives the same null list.
    const auto list = result.is_object() ? result.value("city_cat_list", nlohmann::json()) : nlohmann::json();
    return KvrModelMapper::modelsFromJson<CityCategory>(list);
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
