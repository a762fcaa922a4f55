// What a launch of the kestrova program costs: `kestrova --version`, and a launch to the tab bar
// against the stand-in service, ten runs each. Prints the median CPU time (user and system) and
// the median peak resident memory of each (the program's own high-water mark as it exits), and the
// ratio of the launch to `--version`.
// Run it on a release build: `launch_bench [program]` (the program built beside it by default).
#include "KvrSettings.h"
#include "Median.h"
#include "devserver/DevServer.h"
#include "foundation/Files.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr int kLaunchRuns = 10;

struct LaunchCost {
    double cpuMilliseconds = 0;
    double peakMegabytes = 0;
};

double milliseconds(const timeval& time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; }

/// Starts `argv` with `envp` traced, its standard streams on /dev/null; it stops at its exec.
pid_t startTraced(char** argv, char** envp)
{
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        // Only calls safe in the child of a process with threads (the stand-in service runs).
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(devNull, stream);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execve(argv[0], argv, envp);
        _exit(127);
    }
    close(devNull);
    return child;
}

/// The high-water mark of `process`'s resident memory, in megabytes (0 when unreadable).
double peakMegabytes(pid_t process)
{
    constexpr std::string_view kField = "VmHWM:";  // in kB
    const auto status = ns::Files::read("/proc/" + std::to_string(process) + "/status");
    const auto at = status ? status->find(kField) : std::string::npos;
    return at == std::string::npos ? 0 : std::strtod(status->c_str() + at + kField.size(), nullptr) / 1024;
}

/// Runs `program` with `arguments` and `environment` added to this process's, its output discarded;
/// what it cost, or nothing when it could not start or did not end well. The peak is read from the
/// program as it exits: the peak a wait reports would also count this process's own memory, which
/// a program started from it inherits as its high-water mark until its exec.
std::optional<LaunchCost> measureRun(const std::string& program, std::vector<std::string> arguments,
                                     const std::vector<std::string>& environment)
{
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    std::vector<char*> envp;
    for (auto& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = startTraced(argv.data(), envp.data());
    if (child < 0)
        return std::nullopt;
    LaunchCost cost;
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) == child && WIFSTOPPED(status)) {
        int signal = WSTOPSIG(status);
        if (signal == SIGTRAP) {
            // The stop at its exec, then the one as it exits; no signal of the program's own.
            if (status >> 16 == PTRACE_EVENT_EXIT)
                cost.peakMegabytes = peakMegabytes(child);
            else
                ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT);
            signal = 0;
        }
        ptrace(PTRACE_CONT, child, nullptr, signal);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || cost.peakMegabytes == 0)
        return std::nullopt;
    cost.cpuMilliseconds = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    return cost;
}

/// The medians of `kLaunchRuns` runs, or nothing when one of them failed.
std::optional<LaunchCost> medianCost(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& environment)
{
    std::vector<double> cpu;
    std::vector<double> memory;
    for (int run = 0; run < kLaunchRuns; ++run) {
        const auto cost = measureRun(program, arguments, environment);
        if (!cost)
            return std::nullopt;
        cpu.push_back(cost->cpuMilliseconds);
        memory.push_back(cost->peakMegabytes);
    }
    return LaunchCost{kvr::bench::median(cpu), kvr::bench::median(memory)};
}

} // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : KVR_KESTROVA_PROGRAM;
    const auto folder = std::filesystem::temp_directory_path() / ("kvr-launch-bench-" + std::to_string(getpid()));
    if (!ns::Files::makePrivateFolder(folder)) {
        std::fprintf(stderr, "cannot make %s\n", folder.c_str());
        return 1;
    }
    const auto script = folder / "launch.txt";
    if (!ns::Files::writeAtomically(script, "wait 20 for tab bar:\nquit\n")) {
        std::fprintf(stderr, "cannot write %s\n", script.c_str());
        return 1;
    }
    devserver::Options options;
    options.signatureSecret = kvr::KvrSettings::load(kvr::KvrSettings::defaultPath()).signatureSecret;
    options.files = folder / "served";
    devserver::DevServer server(options);
    server.start();
    const std::vector<std::string> environment{"KESTROVA_HOME=" + (folder / "home").string(),
                                               "KVR_SETTING_API_ENDPOINT=" + server.endpointUrl(),
                                               "KVR_SETTING_IMAGE_HOST=" + server.filesUrl()};

    const auto version = medianCost(program, {"--version"}, environment);
    const auto launch = medianCost(program, {"--script", script.string()}, environment);
    std::filesystem::remove_all(folder);
    if (!version || !launch) {
        std::fprintf(stderr, "%s did not run to its end\n", program.c_str());
        return 1;
    }
    std::printf("kestrova --version:      %6.1f ms CPU, %5.1f MB peak resident (median of %d)\n", version->cpuMilliseconds,
                version->peakMegabytes, kLaunchRuns);
    std::printf("launch to the tab bar:   %6.1f ms CPU, %5.1f MB peak resident (median of %d)\n", launch->cpuMilliseconds,
                launch->peakMegabytes, kLaunchRuns);
    std::printf("launch / --version:      %6.2fx\n", launch->cpuMilliseconds / version->cpuMilliseconds);
    return 0;
}
