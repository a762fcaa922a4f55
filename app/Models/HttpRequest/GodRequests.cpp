/*
 * Turns the values held by each god-related request into the JSON body sent with its remote
 * method. A constructor takes its arguments by value and moves them into the members;
 * requestBody() later reads those members, chains them onto a RequestBody under the server's key
 * names, and lets the builder convert to JSON on return. Building a body changes no member, so it
 * can be repeated with the same result, and requests share no state. A few bodies do more than
 * copy fields: the category list derives its data type, the map list may replace the city, the god
 * detail sends real JSON numbers, and the saved category settings are stripped of repeated
 * categories.
 */
#include "Models/HttpRequest/GodRequests.h"

#include "Models/HttpRequest/RequestBody.h"

#include <set>

namespace kvr {

namespace {

/// A page number or size as the decimal text the server reads.
OptionalText decimalText(std::size_t number)
{
    // The optional returned here is never empty: page 0 becomes "0", not an absent value. There is
    // no padding or sign, so 12 becomes "12".
    return std::to_string(number);
}

} // namespace

nlohmann::json GetHomePageGodListRequest::requestBody() const
{
    // The page index goes out exactly as the caller gave it, with no shift between counting from 0
    // and from 1. The page size is fixed here, so callers that work out whether another page
    // exists must count on 20 entries.
    return RequestBody()
        .add("token", token_)
        .add("city_name", cityName_)
        .add("pageno", decimalText(pageIndex_))
        .add("pagesize", OptionalText("20"));
}

// Most parameters share the type OptionalText, so two swapped arguments still compile and end up
// under each other's keys. Check the order at each call, above all cityName against gpsCityName.
GetCategoryGodListRequest::GetCategoryGodListRequest(OptionalText token, OptionalText cityName,
    OptionalText parentCategoryID, OptionalText subCategoryID, std::size_t godListType, OptionalText gpsCityName,
    std::size_t pageIndex, OptionalText gender)
    : token_(std::move(token))
    , cityName_(std::move(cityName))
    , parentCategoryID_(std::move(parentCategoryID))
    , subCategoryID_(std::move(subCategoryID))
    , godListType_(godListType)
    , gpsCityName_(std::move(gpsCityName))
    , pageIndex_(pageIndex)
    , gender_(std::move(gender))
{
}

nlohmann::json GetCategoryGodListRequest::requestBody() const
{
    // List types 0, 1 and 2 are the server's data types "1", "2" and "3".
    constexpr std::size_t kListTypeCount = 3;
    // The range is tested before 1 is added, so even the largest std::size_t cannot wrap round to
    // a valid type. Type 2 passes 2 < 3 and becomes "3"; type 3 fails the test and leaves the
    // value empty. A negative number converted to std::size_t becomes huge and is left out the
    // same way.
    const OptionalText dataType = godListType_ < kListTypeCount ? decimalText(godListType_ + 1) : std::nullopt;
    // Two cities travel side by side: cityName_ as "city_name" and gpsCityName_ as
    // "location_city". Unlike the home page list, this body carries no "pagesize".
    return RequestBody()
        .add("token", token_)
        .add("city_name", cityName_)
        .add("parent_cat_id", parentCategoryID_)
        .add("sub_cat_id", subCategoryID_)
        .add("data_type", dataType)
        .add("location_city", gpsCityName_)
        .add("pageno", decimalText(pageIndex_))
        .add("gender", gender_);
}

GetMapGodListRequest::GetMapGodListRequest(OptionalText token, OptionalText cityId, OptionalText catId,
    OptionalText lat, OptionalText lng, OptionalText gender)
    : token_(std::move(token))
    , cityId_(std::move(cityId))
    , catId_(std::move(catId))
    , lat_(std::move(lat))
    , lng_(std::move(lng))
    , gender_(std::move(gender))
{
}

nlohmann::json GetMapGodListRequest::requestBody() const
{
    // Despite its name, cityId_ holds a city name: it is compared with the text for the whole
    // country and sent as "city_name". An empty optional never equals the literal, so it passes
    // through unchanged. The match is exact, so callers must use this very spelling in the same
    // encoding. The member itself keeps the original value.
    const OptionalText cityName = cityId_ == "全国" ? OptionalText("上海") : cityId_;
    return RequestBody()
        .add("token", token_)
        .add("city_name", cityName)
        .add("cat_id", catId_)
        .add("lat", lat_)
        .add("lng", lng_)
        .add("gender", gender_);
}

SearchGodRequest::SearchGodRequest(OptionalText token, OptionalText cityName, OptionalText gender,
    OptionalText categoryId, OptionalText lastOnlineTime, OptionalText keyword, OptionalText pageIndex,
    OptionalText pageSize)
    : token_(std::move(token))
    , cityName_(std::move(cityName))
    , gender_(std::move(gender))
    , categoryId_(std::move(categoryId))
    , lastOnlineTime_(std::move(lastOnlineTime))
    , keyword_(std::move(keyword))
    , pageIndex_(std::move(pageIndex))
    , pageSize_(std::move(pageSize))
{
}

nlohmann::json SearchGodRequest::requestBody() const
{
    // Page index, page size and "max_minutes" are forwarded as the caller's text with no
    // conversion or check, so they must already have the form the server reads.
    return RequestBody()
        .add("token", token_)
        .add("city_name", cityName_)
        .add("gender", gender_)
        .add("cat_id", categoryId_)
        .add("max_minutes", lastOnlineTime_)
        .add("keyword", keyword_)
        .add("pageno", pageIndex_)
        .add("pagesize", pageSize_);
}

GetCatGodListRequest::GetCatGodListRequest(OptionalText token, OptionalText cityName, OptionalText catId,
    OptionalText pageNumber, OptionalText pageSize)
    : token_(std::move(token))
    , cityName_(std::move(cityName))
    , catId_(std::move(catId))
    , pageNumber_(std::move(pageNumber))
    , pageSize_(std::move(pageSize))
{
}

nlohmann::json GetCatGodListRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("city_name", cityName_)
        .add("cat_id", catId_)
        .add("pageno", pageNumber_)
        .add("pagesize", pageSize_);
}

// Twelve of the thirteen parameters are OptionalText and only games is a list, so the compiler
// catches hardly any mix-up in the order of arguments.
GetGodListRequest::GetGodListRequest(OptionalText token, OptionalText gender, OptionalText distance,
    OptionalTextList games, OptionalText pageNumber, OptionalText pageSize, OptionalText priceRange,
    OptionalText orderbyType, OptionalText selectedPirce, OptionalText topType, OptionalText cityName,
    OptionalText parentCategoryId, OptionalText gpsCity)
    : token_(std::move(token))
    , gender_(std::move(gender))
    , distance_(std::move(distance))
    , games_(std::move(games))
    , pageNumber_(std::move(pageNumber))
    , pageSize_(std::move(pageSize))
    , priceRange_(std::move(priceRange))
    , orderbyType_(std::move(orderbyType))
    , selectedPirce_(std::move(selectedPirce))
    , topType_(std::move(topType))
    , cityName_(std::move(cityName))
    , parentCategoryId_(std::move(parentCategoryId))
    , gpsCity_(std::move(gpsCity))
{
}

nlohmann::json GetGodListRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("gender", gender_)
        .add("distance", distance_)
        .add("games", games_)
        .add("pageno", pageNumber_)
        .add("pagesize", pageSize_)
        .add("price_range", priceRange_)
        .add("orderby_type", orderbyType_)
        .add("selected_pirce", selectedPirce_)
        .add("top_type", topType_)
        .add("city_name", cityName_)
        .add("parent_cat_id", parentCategoryId_)
        .add("location_city", gpsCity_);
}

GetSelectGodInfoRequest::GetSelectGodInfoRequest(OptionalText token, OptionalText godId, OptionalText categoryId,
    std::size_t pageIndex, std::size_t pageSize)
    : token_(std::move(token))
    , godId_(std::move(godId))
    , categoryId_(std::move(categoryId))
    , pageIndex_(pageIndex)
    , pageSize_(pageSize)
{
}

nlohmann::json GetSelectGodInfoRequest::requestBody() const
{
    // The text fields are built first and converted to a JSON object, because the two page values
    // are then assigned directly as numbers. Page 2 is sent as 2 here, where decimalText() would
    // give "2".
    nlohmann::json body = RequestBody().add("token", token_).add("god_id", godId_).add("cat_id", categoryId_);
    body["pageno"] = pageIndex_;
    body["pagesize"] = pageSize_;
    return body;
}

GetPlayOrderRateListRequest::GetPlayOrderRateListRequest(OptionalText token, OptionalText godId,
    OptionalText godCategoryId, std::size_t pageIndex)
    : token_(std::move(token))
    , godId_(std::move(godId))
    , godCategoryId_(std::move(godCategoryId))
    , pageIndex_(pageIndex)
{
}

nlohmann::json GetPlayOrderRateListRequest::requestBody() const
{
    // The page size is fixed at 10 here, against 20 in the home page and income lists, so paging
    // code cannot share one constant between them.
    return RequestBody()
        .add("token", token_)
        .add("god_id", godId_)
        .add("cat_id", godCategoryId_)
        .add("pageno", decimalText(pageIndex_))
        .add("pagesize", OptionalText("10"));
}

nlohmann::json TokenOnlyGodRequest::requestBody() const
{
    // The derived requests inherit this body and differ only in methodName(); a field added here
    // would be sent with each of them.
    return RequestBody().add("token", token_);
}

GodPlayCategoryStatus GodPlayCategoryStatus::withGodCategory(const GodCategory& category, OptionalText price)
{
    // The braces fill the struct by position, so this order must follow the declaration: cat_id,
    // is_jiedan, is_qiangdan, price. Reordering the fields there would silently swap the values.
    // The price comes from the argument, not from the category.
    return {category.cat_id, category.open_jiedan, category.open_qiangdan, std::move(price)};
}

SetGodPlayCatStatusV305Request::SetGodPlayCatStatusV305Request(OptionalText token, OptionalText cityName,
    OptionalText isWorking, std::vector<GodPlayCategoryStatus> list)
    : token_(std::move(token)), cityName_(std::move(cityName)), isWorking_(std::move(isWorking)), list_(std::move(list))
{
}

nlohmann::json SetGodPlayCatStatusV305Request::requestBody() const
{
    // Starting from an explicit array makes an empty list_ go out as [], whereas a
    // default-constructed JSON value would be null.
    nlohmann::json list = nlohmann::json::array();
    // The set only tests membership, so the entries keep the order of list_. It lives for one
    // call, which lets a later call produce the same body. Empty optionals compare equal, so at
    // most one entry without a category id is kept.
    std::set<OptionalText> sentCategories;
    for (const GodPlayCategoryStatus& status : list_) {
        // insert() reports false in second when the id is already present. With ids "5", "7", "5",
        // the third entry is skipped along with its switches and price, even if they differ from
        // the first.
        if (!sentCategories.insert(status.cat_id).second)
            continue;
        list.push_back(RequestBody()
                .add("cat_id", status.cat_id)
                .add("is_jiedan", status.is_jiedan)
                .add("is_qiangdan", status.is_qiangdan)
                .add("price", status.price));
    }
    nlohmann::json body = RequestBody().add("token", token_).add("is_working", isWorking_).add("city_name", cityName_);
    // The nested array is attached after the text fields have become a JSON object. It is moved to
    // avoid copying the entries, so list must not be read after this line.
    body["list"] = std::move(list);
    return body;
}

nlohmann::json UpdateGodCityRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("city_name", cityName_);
}

SetGodCatQiangDanStatusRequest::SetGodCatQiangDanStatusRequest(OptionalText userToken, OptionalText god_id,
    OptionalText cat_id, OptionalText status)
    : userToken_(std::move(userToken)), godId_(std::move(god_id)), catId_(std::move(cat_id)), status_(std::move(status))
{
}

nlohmann::json SetGodCatQiangDanStatusRequest::requestBody() const
{
    return RequestBody().add("token", userToken_).add("god_id", godId_).add("cat_id", catId_).add("status", status_);
}

nlohmann::json SetGodSilenceRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("god_id", godId_).add("is_silence", isSilence_);
}

nlohmann::json SetShieldUserRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("is_sheild", isShield_);
}

nlohmann::json SetGodChatInfoRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("is_chat", isChat_);
}

nlohmann::json GodChangeWorkStatusRequest::requestBody() const
{
    return RequestBody().add("token", token_).add("god_id", godId_).add("work_status", workStatus_);
}

nlohmann::json SetMyselfGodCategoryIsWorkingRequest::requestBody() const
{
    // Carries one category and its status per call, with no city, price or list, unlike
    // SetGodPlayCatStatusV305Request.
    return RequestBody().add("token", token_).add("cat_id", categoryId_).add("status", status_);
}

nlohmann::json GodSaidKeyWordSendMsgRequest::requestBody() const
{
    // Both values are tokens of the same type: the session's own goes under "token" and the
    // recipient's under "to_token". Swapping them would still compile.
    return RequestBody().add("token", token_).add("to_token", toToken_);
}

AptitudeApplicationRequest::AptitudeApplicationRequest(OptionalText token, OptionalText aptitudeID,
    OptionalText aptitudeLevel, OptionalTextList photoKeyList, OptionalText description)
    : token_(std::move(token))
    , aptitudeID_(std::move(aptitudeID))
    , aptitudeLevel_(std::move(aptitudeLevel))
    , photoKeyList_(std::move(photoKeyList))
    , description_(std::move(description))
{
}

nlohmann::json AptitudeApplicationRequest::requestBody() const
{
    // Applying and modifying share this body and differ only in methodName(), so a modification
    // passes the same full set of fields as a first application. The photo keys travel under
    // "pic_urls".
    return RequestBody()
        .add("token", token_)
        .add("cert_id", aptitudeID_)
        .add("cert_level", aptitudeLevel_)
        .add("pic_urls", photoKeyList_)
        .add("memo", description_);
}

ApplyGodRequest::ApplyGodRequest(OptionalText token, OptionalText playCity, OptionalText isViewContact,
    OptionalText tags, OptionalText inviteCode, OptionalTextList catList)
    : token_(std::move(token))
    , playCity_(std::move(playCity))
    , isViewContact_(std::move(isViewContact))
    , tags_(std::move(tags))
    , inviteCode_(std::move(inviteCode))
    , catList_(std::move(catList))
{
}

nlohmann::json ApplyGodRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("play_city", playCity_)
        .add("is_view_contact", isViewContact_)
        .add("tags", tags_)
        .add("invite_code", inviteCode_)
        .add("cat_list", catList_);
}

// Here catPropertyValue comes before memo, while GodUpdateCatInfoRequest takes memo first. Both
// are OptionalText, so copying an argument list from one to the other compiles but swaps the two
// texts.
GodApplyCatItemRequest::GodApplyCatItemRequest(OptionalText token, OptionalText catId, OptionalText price,
    OptionalText catPropertyValue, OptionalText memo, OptionalTextList imgUrls, OptionalText gameId,
    OptionalText gamePartitionId, OptionalText gameDuanWei, OptionalText gameWeiZi, OptionalText play_city)
    : token_(std::move(token))
    , catId_(std::move(catId))
    , price_(std::move(price))
    , catPropertyValue_(std::move(catPropertyValue))
    , memo_(std::move(memo))
    , imgUrls_(std::move(imgUrls))
    , gameId_(std::move(gameId))
    , gamePartitionId_(std::move(gamePartitionId))
    , gameDuanWei_(std::move(gameDuanWei))
    , gameWeiZi_(std::move(gameWeiZi))
    , playCity_(std::move(play_city))
{
}

nlohmann::json GodApplyCatItemRequest::requestBody() const
{
    return RequestBody()
        .add("token", token_)
        .add("cat_id", catId_)
        .add("price", price_)
        .add("cat_property_value", catPropertyValue_)
        .add("memo", memo_)
        .add("img_urls", imgUrls_)
        .add("game_id", gameId_)
        .add("game_partition_id", gamePartitionId_)
        .add("game_duanwei", gameDuanWei_)
        .add("game_weizi", gameWeiZi_)
        .add("play_city", playCity_);
}

GodUpdateCatInfoRequest::GodUpdateCatInfoRequest(OptionalText token, OptionalText catId, OptionalText price,
    OptionalText memo, OptionalText catPropertyValue, OptionalTextList imgUrls, OptionalText gameId,
    OptionalText gamePartitionId, OptionalText gameDuanWei, OptionalText gameWeizi)
    : token_(std::move(token))
    , catId_(std::move(catId))
    , price_(std::move(price))
    , memo_(std::move(memo))
    , catPropertyValue_(std::move(catPropertyValue))
    , imgUrls_(std::move(imgUrls))
    , gameId_(std::move(gameId))
    , gamePartitionId_(std::move(gamePartitionId))
    , gameDuanWei_(std::move(gameDuanWei))
    , gameWeizi_(std::move(gameWeizi))
{
}

nlohmann::json GodUpdateCatInfoRequest::requestBody() const
{
    // Uses the same keys as GodApplyCatItemRequest except "play_city", which this request has no
    // member for. A key renamed in one of the two bodies most likely needs the same change in the
    // other.
    return RequestBody()
        .add("token", token_)
        .add("cat_id", catId_)
        .add("price", price_)
        .add("memo", memo_)
        .add("cat_property_value", catPropertyValue_)
        .add("img_urls", imgUrls_)
        .add("game_id", gameId_)
        .add("game_partition_id", gamePartitionId_)
        .add("game_duanwei", gameDuanWei_)
        .add("game_weizi", gameWeizi_);
}

EditGodPlayItemV305Request::EditGodPlayItemV305Request(OptionalText token, OptionalText categoryID,
    OptionalText categoryPropertyValue, OptionalTextList imageURLList, OptionalText memo)
    : token_(std::move(token))
    , categoryID_(std::move(categoryID))
    , categoryPropertyValue_(std::move(categoryPropertyValue))
    , imageURLList_(std::move(imageURLList))
    , memo_(std::move(memo))
{
}

nlohmann::json EditGodPlayItemV305Request::requestBody() const
{
    // Price and game fields are not part of this body; GodUpdateCatInfoRequest is the request that
    // carries them.
    return RequestBody()
        .add("token", token_)
        .add("cat_id", categoryID_)
        .add("cat_property_value", categoryPropertyValue_)
        .add("img_urls", imageURLList_)
        .add("memo", memo_);
}

nlohmann::json GetMyselfGodIncomeRequest::requestBody() const
{
    // As in the home page list, the index is sent unshifted and the page size is fixed at 20, so
    // the caller controls only which page is asked for.
    return RequestBody().add("token", token_).add("pageno", decimalText(pageIndex_)).add("pagesize", OptionalText("20"));
}

} // namespace kvr
