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
    UErrorCode status = U_ZERO_ERROR;
    const auto tag = ns::Locale::currentLocale().icuLocale().toLanguageTag<std::string>(status);
    return U_SUCCESS(status) ? tag : ns::Locale::currentLocale().identifier();
}

std::string kvr_deviceModel()
{
    return KvrSettings::current()->machine;
}

} // namespace kvr::applicationinfo
