#pragma once
// The IM demo configuration: the demo application key (the build setting "im_demo_key", 32 hex
// digits) names the chat's file folder in Documents, so it must stay the same from build to build;
// the application API address ("im_api_url") and the certificate name are kept for completeness.
// Made once from the build settings; the key is masked in every log line.
#include <string>

namespace kvr {

class ZIZEDemoConfig {
public:
    static const ZIZEDemoConfig& sharedConfig();

    std::string appKey;
    std::string apiURL;
    std::string cerName = "ENTERPRISE";
};

} // namespace kvr
