/*
 * Reads version, build number and device model from the current settings at each call, and the
 * language from the locale's preferred list.
 */
#include "Vender/Category/UIKit/UIApplication/UIApplication+ApplicationInfo.h"

#include "KvrSettings.h"
#include "foundation/Locale.h"
#include "foundation/TextValue.h"

namespace kvr::applicationinfo {

std::string kvr_version()
{
    return KvrSettings::current()->version;
}

int kvr_build()
{
    return ns::TextValue::intValue(KvrSettings::current()->buildNumber);
}

std::string kvr_currentLanguage()
{
    // Taking the front requires a list with at least one language.
    return ns::Locale::preferredLanguages().front();
}

std::string kvr_deviceModel()
{
    return KvrSettings::current()->machine;
}

} // namespace kvr::applicationinfo
