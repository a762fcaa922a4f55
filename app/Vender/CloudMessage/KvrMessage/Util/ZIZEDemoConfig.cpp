/*
 * Copies the demo key and API address from the current settings on first use; later changes to the
 * settings are not seen.
 */
#include "ZIZEDemoConfig.h"

#include "KvrSettings.h"

namespace kvr {

const ZIZEDemoConfig& ZIZEDemoConfig::sharedConfig()
{
    static const ZIZEDemoConfig config = [] {
        const auto settings = KvrSettings::current();
        ZIZEDemoConfig made;
        made.appKey = settings->imDemoKey;
        made.apiURL = settings->imApiUrl;
        return made;
    }();
    return config;
}

} // namespace kvr
