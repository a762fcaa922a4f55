// The kestrova program: the client on this machine, driven from the terminal or by a script.
// `--help` and `--version` answer before the program reads anything; `--version` gives the version
// of the settings file the program was built with. Build settings come from KvrSettings
// (config/settings.json, KVR_SETTINGS, KVR_SETTING_<KEY>), the data from the data root
// (KESTROVA_HOME). Every log line goes to Private/Logs/kestrova.log under the data root; the
// terminal shows warnings and errors (more with --verbose or KVR_LOG_LEVEL), and what a link that
// leaves the app would open (a call, a web page).
// No source of the program includes <iostream>, whose streams would be set up before main at
// every start: the stream library's locales cost more memory than all else `--version` does.
#include "shell/AskedAhead.h"
#include "shell/CommandFeed.h"
#include "shell/ImServiceLink.h"
#include "shell/InterruptWatcher.h"
#include "shell/OutsideLinkOpener.h"
#include "shell/PushServiceLink.h"
#include "shell/Shell.h"
#include "shell/SystemAnswers.h"
#include "shell/TerminalReader.h"
#include "shell/UnreachedScreens.h"

#include "AppDelegate.h"
#include "KvrSettings.h"
#include "dispatch/MainQueue.h"
#include "dispatch/SteppedClock.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/LogSinks.h"
#include "foundation/PrintableText.h"
#include "media/PhotoLibrary.h"
#include "services/map/LocationManager.h"
#include "services/map/SearchClient.h"
#include "ui/Application.h"
#include "ui/ImagePickerController.h"
#include "ui/SystemQuestion.h"

#include <ext/stdio_sync_filebuf.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage: kestrova [--script FILE] [--im-service URL] [--push-service URL] [--verbose]\n"
    "       kestrova --help | --version\n"
    "  --script FILE  runs the commands of FILE (fixtures from its folder); stops with status 1 at\n"
    "                 the first failing command, 2 when the file cannot be run\n"
    "  --im-service URL  the stand-in service's IM routes (http://127.0.0.1:8035/im): the account\n"
    "                 signed in meets the world's people and the service's accounts there; without\n"
    "                 it the IM service's other side is played by the shell's im commands alone\n"
    "  --push-service URL  the stand-in service's push routes (http://127.0.0.1:8035/push): what the\n"
    "                 world sends the signed-in account's device arrives there; without it pushes\n"
    "                 come from the shell's push command alone\n"
    "  --verbose      shows every log line on the terminal (KVR_LOG_LEVEL picks a level)\n"
    "KESTROVA_ASKED=\"location notifications camera photos\" starts a device that was asked about these\n"
    "(any of the four): their questions do not show.\n"
    "Without --script the commands come from the terminal, one a line:\n";

enum class Action { Run, Help, Version };

struct Arguments {
    Action action = Action::Run;
    std::optional<std::filesystem::path> script;
    std::optional<std::string> imService;
    std::optional<std::string> pushService;
    bool verbose = false;
};

std::optional<Arguments> readArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--script" && i + 1 < argc && !arguments.script)
            arguments.script = argv[++i];
        else if (flag == "--im-service" && i + 1 < argc && !arguments.imService)
            arguments.imService = argv[++i];
        else if (flag == "--push-service" && i + 1 < argc && !arguments.pushService)
            arguments.pushService = argv[++i];
        else if (flag == "--verbose")
            arguments.verbose = true;
        else if (flag == "--help" || flag == "-h")
            arguments.action = Action::Help;
        else if (flag == "--version")
            arguments.action = Action::Version;
        else
            return std::nullopt;
    }
    return arguments;
}

void print(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

void printUsage(std::FILE* to)
{
    print(to, kUsage);
    print(to, kvr::shell::Shell::commandsHelp());
}

/// The standard output and error as streams, made once the client is to run; the same stdio
/// buffers back them as back the C++ standard streams, so lines keep their order.
struct TerminalStreams {
    __gnu_cxx::stdio_sync_filebuf<char> outBuffer{stdout};
    __gnu_cxx::stdio_sync_filebuf<char> errorBuffer{stderr};
    std::ostream out{&outBuffer};
    std::ostream errors{&errorBuffer};
};

/// The script's text, or nothing after one line on standard error saying why it cannot be run.
std::optional<std::string> readScript(const std::filesystem::path& file)
{
    const auto fail = [&file](std::string_view why) -> std::optional<std::string> {
        print(stderr, "kestrova: the script " + ns::printable(file.string()) + " " + std::string(why) + "\n");
        return std::nullopt;
    };
    std::error_code error;
    // A folder, a device or a pipe would never end or never start; only a file is a script.
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return fail("does not exist");
    if (!std::filesystem::is_regular_file(status))
        return fail("is not a file");
    auto script = ns::Files::read(file);
    if (!script)
        return fail("cannot be read");
    if (script->find_first_not_of(" \t\r\n") == std::string::npos)
        return fail("is empty");
    return script;
}

/// The phone this program plays: where it usually stands (the setting "device_position"), a location
/// question answered before this run (KESTROVA_ASKED) taken as allowed, a map service that answers
/// place searches around a point by itself, and a camera roll holding the photos the system
/// picker offers.
void setUpTheDevice(const kvr::KvrSettings& settings)
{
    media::PhotoLibrary::fillNewLibrary(ui::ImagePickerController::cameraRollPhotos());
    if (const auto& position = settings.devicePosition)
        svc::map::PositionSource::setUsualPosition(svc::map::Coordinate{position->latitude, position->longitude});
    if (ui::askedAhead(ui::PrivacyService::Location))
        svc::map::PositionSource::setAuthorizationStatus(svc::map::AuthorizationStatus::AuthorizedWhenInUse);
    svc::map::MapServer::setAnswersSearches(true);
}

} // namespace

int main(int argc, char** argv)
{
    // Before any thread starts, so that Ctrl-C reaches the watcher alone.
    kvr::shell::InterruptWatcher interrupts;
    // A script's waits keep their times on a busy machine: a timer's work reads the time it was due at.
    gcd::MainQueue::resetShared(std::make_shared<gcd::SteppedClock>());
    const auto arguments = readArguments(argc, argv);
    if (!arguments) {
        printUsage(stderr);
        return 2;
    }
    if (arguments->action == Action::Help) {
        printUsage(stdout);
        return 0;
    }
    if (arguments->action == Action::Version) {
        print(stdout, "kestrova " KVR_BUILT_VERSION "\n");
        return 0;
    }
    if (arguments->verbose)
        ns::LogSinks::setTerminalLevel(spdlog::level::trace);
    try {
        kvr::KvrSettings::current();
    } catch (const std::exception& error) {
        print(stderr, "kestrova: " + std::string(error.what()) + "\n");
        return 2;
    }
    if (const char* asked = std::getenv("KESTROVA_ASKED")) {
        if (const auto unknown = kvr::shell::markAskedAhead(asked); !unknown.empty()) {
            print(stderr, "kestrova: KESTROVA_ASKED names no service: " + ns::printable(unknown) + "\n");
            return 2;
        }
    }
    setUpTheDevice(*kvr::KvrSettings::current());
    // A fresh device has not been asked about its photos; one asked before keeps them allowed.
    if (!ui::askedAhead(ui::PrivacyService::Photos))
        media::PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::NotDetermined);
    TerminalStreams terminalStreams;
    const kvr::shell::OutsideLinkOpener outsideLinks(terminalStreams.out);
    std::optional<std::string> script;
    if (arguments->script) {
        script = readScript(*arguments->script);
        if (!script)
            return 2;
    }
    const auto logs = ns::DataRoot::privateFolder() / "Logs";
    ns::Files::makePrivateFolder(logs);
    ns::LogSinks::addFile(logs / "kestrova.log");
    // The answers given to the system questions in an earlier run on this data folder still hold.
    const kvr::shell::RememberedSystemAnswers systemAnswers(ns::DataRoot::privateFolder() / "SystemAnswers.json");

    kvr::AppDelegate::runApplication();
    if (arguments->imService)
        kvr::shell::ImServiceLink::start(*arguments->imService);
    if (arguments->pushService)
        kvr::shell::PushServiceLink::start(*arguments->pushService);

    kvr::shell::Shell shell(arguments->script ? arguments->script->parent_path() : std::filesystem::current_path());
    kvr::shell::registerUnreachedScreens(shell.screens(), shell.views());
    int status = 0;
    const auto finished = [&status](int result) {
        status = result;
        gcd::mainQueue().quit();
    };
    using OnFailure = kvr::shell::CommandFeed::OnFailure;
    std::optional<kvr::shell::TerminalReader> terminal;
    std::shared_ptr<kvr::shell::CommandFeed> feed;
    if (script) {
        feed = kvr::shell::CommandFeed::make(shell, terminalStreams.out, terminalStreams.errors, OnFailure::Stop,
                                             arguments->script->filename().string(), finished);
        std::istringstream lines(*script);
        for (std::string line; std::getline(lines, line);)
            feed->addLine(line);
        feed->endInput();
    } else {
        feed = kvr::shell::CommandFeed::make(shell, terminalStreams.out, terminalStreams.errors, OnFailure::Continue, {}, finished);
        terminal.emplace(STDIN_FILENO, [feed](std::string line) { feed->addLine(std::move(line)); },
                         [feed] { feed->endInput(); }, kvr::shell::Shell::kMaxLineBytes);
    }
    interrupts.start([feed] { feed->interrupt(); });
    gcd::mainQueue().run();
    interrupts.stop();
    terminal.reset();
    if (const auto& faint = shell.faintBarItems(); !faint.empty()) {
        std::string names;
        for (const auto& item : faint)
            names += " " + item;
        print(stderr, "kestrova: faint bar items:" + names + "\n");
    }
    ui::Application::shared().terminate();
    // The delegate and its screens go while the run loop they scheduled work on still exists.
    ui::Application::resetShared();
    // What the run archived is on the disk before the program ends.
    ns::Files::finishFlushes();
    return status;
}
