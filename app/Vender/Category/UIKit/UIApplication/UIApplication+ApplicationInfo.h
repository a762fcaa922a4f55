#pragma once
// What the application tells about itself: its version and build, the user's language and the
// device's hardware model.
#include <string>

namespace kvr::applicationinfo {

/// The application's version text ("35").
std::string kvr_version();
/// The build number as an integer (0 when it is not a number).
int kvr_build();
/// The first of the user's preferred languages, as a language tag ("zh-CN").
std::string kvr_currentLanguage();
/// The hardware model identifier the device reports ("iPhone7,2").
std::string kvr_deviceModel();

} // namespace kvr::applicationinfo
