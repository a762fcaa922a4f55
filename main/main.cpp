// The kestrova program: the client on this machine, driven from the terminal or by a script.
//   kestrova                     commands from the terminal, one a line ("help" lists them)
//   kestrova --script walk.txt   commands from the file; stops with status 1 at the first failure
// Build settings come from KvrSettings (config/settings.json, KVR_SETTINGS, KVR_SETTING_<KEY>),
// the data from the data root (KESTROVA_HOME).
#include "shell/CommandFeed.h"
#include "shell/Shell.h"
#include "shell/TerminalReader.h"
#include "shell/UnreachedScreens.h"

#include "AppDelegate.h"
#include "KvrSettings.h"
#include "dispatch/MainQueue.h"
#include "foundation/Files.h"
#include "ui/Application.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

struct Arguments {
    std::optional<std::filesystem::path> script;
};

std::optional<Arguments> readArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--script" && i + 1 < argc && !arguments.script)
            arguments.script = argv[++i];
        else
            return std::nullopt;
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    const auto arguments = readArguments(argc, argv);
    if (!arguments) {
        std::cerr << "usage: kestrova [--script FILE]\n";
        return 2;
    }
    try {
        kvr::KvrSettings::current();
    } catch (const std::exception& error) {
        std::cerr << "kestrova: " << error.what() << "\n";
        return 2;
    }
    std::optional<std::string> script;
    if (arguments->script) {
        script = ns::Files::read(*arguments->script);
        if (!script) {
            std::cerr << "kestrova: cannot read the script " << arguments->script->string() << "\n";
            return 2;
        }
    }

    kvr::AppDelegate::runApplication();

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
        feed = kvr::shell::CommandFeed::make(shell, std::cout, std::cerr, OnFailure::Stop,
                                             arguments->script->filename().string(), finished);
        std::istringstream lines(*script);
        for (std::string line; std::getline(lines, line);)
            feed->addLine(line);
        feed->endInput();
    } else {
        feed = kvr::shell::CommandFeed::make(shell, std::cout, std::cerr, OnFailure::Continue, {}, finished);
        terminal.emplace(STDIN_FILENO, [feed](std::string line) { feed->addLine(std::move(line)); },
                         [feed] { feed->endInput(); });
    }
    gcd::mainQueue().run();
    terminal.reset();
    ui::Application::shared().terminate();
    // The delegate and its screens go while the run loop they scheduled work on still exists.
    ui::Application::resetShared();
    return status;
}
