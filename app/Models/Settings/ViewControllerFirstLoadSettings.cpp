/*
 * Sets every described flag to true, on a new object or on the archived one, through one loop over
 * the property description.
 */
#include "Models/Settings/ViewControllerFirstLoadSettings.h"

#include "KvrNestCacheManager.h"

#include <type_traits>

namespace kvr {

ViewControllerFirstLoadSettings ViewControllerFirstLoadSettings::init()
{
    ViewControllerFirstLoadSettings settings;
    settings.raiseAll();
    return settings;
}

void ViewControllerFirstLoadSettings::raiseAll()
{
    // Visits the properties named in KVR_DESCRIBE_STRUCT, so a flag missing from that list stays
    // as it was; a described property that is not a bool stops the build.
    ns::forEachProperty(*this, [](std::string_view, auto& flag) {
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(flag)>, bool>);
        flag = true;
    });
}

bool ViewControllerFirstLoadSettings::raiseAllArchived()
{
    auto& manager = KvrNestCacheManager::defaultManager();
    auto settings = manager.getViewControllerFirstLoadSettings();
    settings.raiseAll();
    return manager.archiveViewControllerFirstLoadSettings(settings);
}

} // namespace kvr
