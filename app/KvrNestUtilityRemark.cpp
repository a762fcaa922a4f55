#include "KvrNestUtility.h"

#include "AliasManagerMethod.h"
#include "services/map/Geo.h"

#include <fmt/format.h>

namespace kvr {

std::optional<std::string> KvrNestUtility::getAliasNameWithUserToken(const std::string& sessionToken,
                                                                     const std::string& userToken,
                                                                     const std::optional<std::string>& nickname)
{
    return AliasManagerMethod::getAliasNameWithUserToken(sessionToken, userToken, nickname);
}

std::optional<std::string> KvrNestUtility::getAliasNameByUserToken(const std::string& sessionToken,
                                                                   const std::string& userToken)
{
    auto remark = AliasManagerMethod::getAliasNameFormAliasPlistFile(sessionToken, userToken);
    if (remark && remark->empty())
        return std::nullopt;
    return remark;
}

std::string KvrNestUtility::showAliasNameByUserToken(const std::string& sessionToken, const std::string& userToken,
                                                     const std::string& userNickName)
{
    return getAliasNameByUserToken(sessionToken, userToken).value_or(userNickName);
}

std::string KvrNestUtility::distanceFromA(double latitudeA, double longitudeA, double latitudeB, double longitudeB)
{
    return fmt::format("{}", svc::map::distanceMeters({latitudeA, longitudeA}, {latitudeB, longitudeB}));
}

} // namespace kvr
