#include "KvrNestUtility.h"

#include "AliasManagerMethod.h"
#include "MySelfSingleton.h"
#include "services/map/Geo.h"

#include <fmt/format.h>

namespace kvr {

std::optional<std::string> KvrNestUtility::getAliasNameWithUserToken(const std::string& userToken,
                                                                     const std::optional<std::string>& nickname)
{
    return AliasManagerMethod::getAliasNameWithUserToken(MySelfSingleton::sharedInstance().token(), userToken, nickname);
}

std::optional<std::string> KvrNestUtility::getAliasNameByUserToken(const std::string& userToken)
{
    auto remark = AliasManagerMethod::getAliasNameFormAliasPlistFile(MySelfSingleton::sharedInstance().token(), userToken);
    if (remark && remark->empty())
        return std::nullopt;
    return remark;
}

std::string KvrNestUtility::showAliasNameByUserToken(const std::string& userToken, const std::string& userNickName)
{
    return getAliasNameByUserToken(userToken).value_or(userNickName);
}

std::string KvrNestUtility::distanceFromA(double latitudeA, double longitudeA, double latitudeB, double longitudeB)
{
    return fmt::format("{}", svc::map::distanceMeters({latitudeA, longitudeA}, {latitudeB, longitudeB}));
}

} // namespace kvr
