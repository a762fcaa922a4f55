#pragma once
// What every screen input runs in: the test harness's world without a test framework. One data
// root for the run, emptied before each input; a fresh main queue on a virtual clock, global-queue
// work inline, fresh notifications, user defaults, local database, outside services and client
// singletons; the seed account signed in (its sign-in reply as the session, mapped once and copied
// whole for each input, whose screens may change the models the session holds; the IM service
// started as at launch, with the app's decoder of custom messages; its IM account logged in).
// end() lets every screen, timer and singleton of the input go. Every screen class that appears in
// any input is noted. The local databases of that clean root (the object database and
// the IM store, their tables made and empty) are made once and copied into each input's root:
// making their tables took a sixth of an input's time, the same every time. They are written over
// the files of the input before, which stay with their folders while all else in the root goes:
// removing and writing them anew cost the memory file system a fresh page for each of their 160 KB,
// and the folders were made again. SQLite allocates from the C library's heap rather than the
// sanitizer's (SqliteHeap.h).
#include "dispatch/Clock.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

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

    /// Draws the screen as it shows now into memory, as a snapshot would, and lets the drawing go.
    void drawScreen();

    /// Moves the virtual clock, firing due timers and draining the main queue.
    void advance(gcd::Seconds seconds);
    void runUntilIdle();

    /// The class of every screen that has appeared so far.
    const std::set<std::string>& reachedScreens() const { return reached_; }

private:
    void signInSeedAccount();
    /// Keeps the databases of the data root as it is now, as files.
    void keepCleanDatabases();
    /// Empties the data root but for the clean databases and their folders, and writes those
    /// databases' bytes over them in place.
    void restoreCleanRoot();
    static void overwrite(const std::filesystem::path& file, std::string_view bytes);

    std::filesystem::path root_;
    /// Each database file of a clean signed-in root, by its path inside the root: its bytes.
    std::map<std::filesystem::path, std::string> cleanDatabases_;
    /// The folders holding those files, inside the root.
    std::set<std::filesystem::path> keptFolders_;
    std::shared_ptr<ui::Window> mainWindow_;
    /// The seed account: the "result" of its sign-in reply, mapped (none when it holds no object).
    std::shared_ptr<const kvr::Myself> seedAccount_;
    std::set<std::string> reached_;
};

} // namespace fuzz
