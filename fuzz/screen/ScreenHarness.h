#pragma once
// What every screen input runs in: the test harness's world without a test framework. One data
// root for the run, emptied before each input; a fresh main queue on a virtual clock, global-queue
// work inline, fresh notifications, user defaults, local database, outside services and client
// singletons; the seed account signed in (its sign-in reply as the session, its IM account logged
// in). end() lets every screen, timer and singleton of the input go. Every screen class that
// appears in any input is noted.
#include "dispatch/Clock.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace kvr {
struct Myself;
}
namespace ui {
class Window;
}

namespace fuzz {

class ScreenHarness {
public:
    /// `signIn` is the service's sign-in reply for the seed account.
    explicit ScreenHarness(const nlohmann::json& signIn);

    void begin();
    void end();

    /// Makes a launched tab bar the app's main screen, in a window behind the key one, unless the
    /// app has one: an opened push shows its screen there. It launches offline (its first requests
    /// fail at once): each tab's replies are the input's business where the tab bar itself is the
    /// screen ("MainTabBarController/<tab>"), and behind a push they took half the time of the
    /// inputs that had one.
    void openMainScreen();

    /// Moves the virtual clock, firing due timers and draining the main queue.
    void advance(gcd::Seconds seconds);
    void runUntilIdle();

    /// The class of every screen that has appeared so far.
    const std::set<std::string>& reachedScreens() const { return reached_; }

private:
    void signInSeedAccount();

    std::filesystem::path root_;
    std::shared_ptr<ui::Window> mainWindow_;
    /// The seed account as its sign-in reply describes it; nothing when the reply holds no user.
    std::shared_ptr<kvr::Myself> seedAccount_;
    std::set<std::string> reached_;
};

} // namespace fuzz
