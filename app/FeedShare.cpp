/*
 * Builds the share texts by plain joining; the id follows the base directly, so a configured base
 * has to bring its own separator.
 */
#include "FeedShare.h"

#include "KvrNestCacheManager.h"
#include "KvrSettings.h"

namespace kvr::feedshare {

std::string title(const std::string& nickname) { return "我分享了一张 \"" + nickname + "\" 的照片,快来围观啦~"; }

std::string link(const std::string& feedId)
{
    auto base = KvrNestCacheManager::defaultManager().getApplicationSettings().dongtai_share_url.value_or("");
    if (base.empty())
        base = KvrSettings::current()->contentHost + "/share/trend/";
    return base + feedId;
}

} // namespace kvr::feedshare
