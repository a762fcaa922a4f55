#include "shell/UnreachedScreens.h"

#include "KvrSettings.h"
#include "shell/MediaLaunchers.h"

#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"

namespace kvr::shell {

// Every screen or row that nothing in the app reaches yet joins here, with a factory that fills
// it from its fixture: screens.add("ClassName", [](const nlohmann::json& fixture) { ... });
void registerUnreachedScreens(ScreenRegistry& screens, ViewRegistry& /*views*/)
{
    // The photo picker, as the feed, chat, profile and aptitude screens present it.
    screens.add("SLAssetPickerController", [](const nlohmann::json& fixture) { return std::make_shared<PhotoPickerLauncher>(fixture); });
    // Pictures that open the photo browser: {"photos": ["/upload/a.jpg", ...]} on the image host.
    screens.add("PvwPhotoBrowser", [](const nlohmann::json& fixture) {
        std::vector<std::string> urls;
        const auto settings = KvrSettings::current();
        for (const auto& path : fixture.value("photos", nlohmann::json::array())) {
            if (path.is_string())
                urls.push_back((settings ? settings->imageHost : std::string()) + path.get<std::string>());
        }
        return std::make_shared<PhotoWallViewController>(std::move(urls));
    });
    // The trimming screen on a video file: {"video": "/path/clip.mp4"}.
    screens.add("KvrEditVideoViewController", [](const nlohmann::json& fixture) {
        return KvrEditVideoViewController::initWithVideoPath(fixture.value("video", std::string()));
    });
}

} // namespace kvr::shell
