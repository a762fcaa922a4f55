#pragma once
// The shell of the kestrova program: one command line at a time, acted out on the running client
// through the same driver the tests use. Lines starting with "#" and blank lines do nothing.
//
//     outline                          the screen on top, as text
//     tap, scroll, swipe, wheel        a finger's moves (see FingerMoves.h)
//     type <text>                      types into the focused field (or the first one on screen)
//     clear                            empties the focused field (or the first one on screen)
//     return                           presses the keyboard's return key (search, send, next)
//     select <row> | <section>.<row>   selects a row of the table (or item of the collection) on screen
//     back                             the back item of the screen on top, or a drag from the left
//                                      edge where its bar shows none; refused on a tab's first screen
//     alert <index or title>           presses a button of the alert or action sheet in front
//     wait <seconds> [for <text>]      lets time pass (at most 3600 s); with "for", until the outline
//                                      shows the text; with "for pictures", until no picture is on its way
//     snapshot <file.png>              draws the screen into a PNG file, in a folder that exists, and
//                                      notes the navigation bar's items that hardly stand out from it
//     open <screen> [fixture.json]     opens a screen that no screen of the app opens
//     host <view> [fixture.json]       shows a view (a row) that nothing shows yet
//     default set <key> <value>        a user default (JSON true, 12, "text"; other text as text)
//     shake                            shakes the device
//     help                             the commands, and the screens and views the registries make
//     quit
// and the other side's events (see OtherSide.h): im, push, pay, url.
// Whatever a failure echoes of the line is shown escaped and cut (ns::printable); a line longer
// than kMaxLineBytes or not UTF-8 is refused whole.
#include "shell/FingerMoves.h"
#include "shell/Outcome.h"
#include "shell/Registry.h"

#include "foundation/JsonReader.h"
#include "ui/Driver.h"
#include "ui/View.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace kvr::shell {

using ScreenRegistry = Registry<ui::ViewController>;
using ViewRegistry = Registry<ui::View>;

class Shell {
public:
    static constexpr std::size_t kMaxLineBytes = ns::JsonLimits::kDefaultBytes;
    static constexpr double kMaxWaitSeconds = 3600;

    /// Relative fixture paths are read from `folder` (a script's folder), relative snapshot paths
    /// written into `outputs` (the current folder).
    explicit Shell(std::filesystem::path folder = std::filesystem::current_path(),
                   std::filesystem::path outputs = std::filesystem::current_path());

    /// One line per group of commands, for "help" and the program's usage.
    static std::string_view commandsHelp();

    Outcome execute(std::string_view line);

    ScreenRegistry& screens() { return screens_; }
    ViewRegistry& views() { return views_; }
    /// Whether the outline of the screen shows `text` (a text, a label, a screen's class name).
    bool shows(const std::string& text) const;
    /// Whether a picture the screen asked for is still on its way.
    bool picturesOnTheirWay() const;
    /// The bar items of the screens outlined or snapshotted so far that stand out from their bar by
    /// less than 1.5:1, as "Screen(item:ratio:1)".
    const std::set<std::string>& faintBarItems() const { return faintBarItems_; }

private:
    /// The commands, and the names the registries know.
    Outcome help() const;
    Outcome type(const std::string& text);
    Outcome clear();
    Outcome press(const std::string& target);
    Outcome drag(const std::string& direction);
    Outcome hold(const std::string& arguments);
    Outcome pull();
    Outcome select(const std::string& position);
    Outcome alert(const std::string& button);
    Outcome wait(const std::string& arguments);
    Outcome snapshot(const std::string& file);
    Outcome open(const std::string& arguments);
    Outcome host(const std::string& arguments);
    Outcome userDefault(const std::string& arguments);
    /// The IM service's side, with its fixture for "im conversations".
    Outcome im(const std::string& arguments);
    /// Pushes `screen` on the navigation stack on top, or presents it over the screen on top.
    Outcome show(const std::shared_ptr<ui::ViewController>& screen);
    /// The fixture named by `file` (an empty object for none), or nothing and the reason.
    std::optional<nlohmann::json> fixture(const std::string& file, std::string& reason) const;
    std::filesystem::path resolved(const std::string& file) const;
    /// Notes the items of the navigation bar on screen that stand out from it by less than 1.5:1.
    void noteFaintBarItems();
    /// The image names asked for, those without a picture, and the faint bar items noted so far.
    Outcome images() const;

    std::filesystem::path folder_;
    std::filesystem::path outputs_;
    ui::Driver driver_;
    FingerMoves fingers_{driver_};
    ScreenRegistry screens_{"screen"};
    ViewRegistry views_{"view"};
    std::set<std::string> faintBarItems_;
};

} // namespace kvr::shell
