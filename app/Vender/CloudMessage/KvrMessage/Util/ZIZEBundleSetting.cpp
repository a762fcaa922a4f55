/*
 * Answers each question about a chat switch by going straight to the standard user defaults, so a
 * changed default shows on the next call. The shared object holds no state of its own. The log
 * text is built through the same getters and therefore shows the values callers get, including the
 * corrected video quality.
 */
#include "ZIZEBundleSetting.h"

#include "foundation/UserDefaults.h"

#include <fmt/format.h>

namespace kvr {
namespace {

bool bundleSwitch(const char* key) { return ns::UserDefaults::standardUserDefaults().boolForKey(key); }

} // namespace

ZIZEBundleSetting& ZIZEBundleSetting::sharedConfig()
{
    static ZIZEBundleSetting setting;
    return setting;
}

bool ZIZEBundleSetting::removeSessionWheDeleteMessages() const { return bundleSwitch(kZIZERemoveSessionWhenDeleteMessagesKey); }
bool ZIZEBundleSetting::localSearchOrderByTimeDesc() const { return bundleSwitch(kZIZELocalSearchTimeOrderDescKey); }
bool ZIZEBundleSetting::autoRemoveRemoteSession() const { return bundleSwitch(kZIZEAutoRemoveRemoteSessionKey); }
bool ZIZEBundleSetting::autoRemoveSnapMessage() const { return bundleSwitch(kZIZEAutoRemoveSnapMessageKey); }
bool ZIZEBundleSetting::needVerifyForFriend() const { return bundleSwitch(kZIZEAddFriendNeedVerifyKey); }
bool ZIZEBundleSetting::showFps() const { return bundleSwitch(kZIZEShowFpsKey); }
bool ZIZEBundleSetting::disableProximityMonitor() const { return bundleSwitch(kZIZEDisableProximityMonitorKey); }
bool ZIZEBundleSetting::enableRotate() const { return bundleSwitch(kZIZEEnableRotateKey); }
bool ZIZEBundleSetting::usingAmr() const { return bundleSwitch(kZIZEUsingAmrKey); }

long ZIZEBundleSetting::preferredVideoQuality() const
{
    // A value out of range falls back to 0, not to the nearest bound: 3 stays 3, but 4 and -1 both
    // give 0. The range is checked before the cast, so a huge stored number cannot be cut down to
    // one that looks valid.
    const auto quality = ns::UserDefaults::standardUserDefaults().integerForKey(kZIZEPreferredVideoQualityKey);
    return quality >= 0 && quality <= 3 ? static_cast<long>(quality) : 0;
}

std::string ZIZEBundleSetting::description() const
{
    // Labels and arguments are paired by position only, so a new line needs its argument at the
    // same place. The labels repeat the key strings of the header as literals and have to be
    // changed along with them.
    return fmt::format("enabled_remove_recent_session {}\n"
                       "local_search_time_order_desc {}\n"
                       "auto_remove_remote_session {}\n"
                       "auto_remove_snap_message {}\n"
                       "add_friend_need_verify {}\n"
                       "show_fps_for_app {}\n"
                       "disable_proxmity_monitor {}\n"
                       "using_amr {}\n"
                       "videochat_preferred_video_quality {}\n",
                       removeSessionWheDeleteMessages(), localSearchOrderByTimeDesc(), autoRemoveRemoteSession(),
                       autoRemoveSnapMessage(), needVerifyForFriend(), showFps(), disableProximityMonitor(), usingAmr(),
                       preferredVideoQuality());
}

} // namespace kvr
