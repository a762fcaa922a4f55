// The walks' fixture: runs the kestrova program against the stand-in service.
#include "KestrovaWalk.h"

#include "KvrSettings.h"
#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "devserver/WorldChatPreload.h"
#include "tools/devserver/ServiceSession.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string_view>

extern char** environ;

namespace kvr::test {

namespace {

/// The IM settings the client and the stand-in share.
devserver::ImSettings sharedImSettings()
{
    return devserver::imSettingsFrom(ns::JsonReader::parse(ns::Files::read(KvrSettings::defaultPath()).value_or("")));
}

} // namespace

void KestrovaTest::SetUp()
{
    PlatformTest::SetUp();
    // No server exists yet and keepsItsWorld_ is still false, so a test's first service starts
    // without a state file.
    restartTheService();
}

void KestrovaTest::restartTheService()
{
    // The old server is destroyed only when the new one is assigned below, after its construction,
    // so it has to be stopped here or both would be live over the same folder.
    if (server)
        server->stop();
    devserver::Options options;
    options.signatureSecret = KvrSettings::load(KvrSettings::defaultPath()).signatureSecret;
    options.im = sharedImSettings();
    options.files = dataRoot() / "served";
    if (keepsItsWorld_) {
        options.state = options.files / "world.sqlite";
        options.imHistory = true;
    }
    server = std::make_unique<devserver::DevServer>(options);
    server->start();
}

void KestrovaTest::keepTheWorldInAStateFile()
{
    // Set before the restart, which reads it to choose the options. The server being replaced ran
    // without a state file, so call this before the test changes the world.
    keepsItsWorld_ = true;
    restartTheService();
}

std::string KestrovaTest::signedInByAnEarlierRun(const std::string& archive)
{
    const auto documents = home() / "Documents";
    EXPECT_TRUE(ns::Files::makePrivateFolder(home()) && ns::Files::makePrivateFolder(documents));
    // The earlier run signed in: the archive keeps the session the service gave it, and the
    // account's public id beside it.
    auto session = ns::JsonReader::parse(archive);
    EXPECT_TRUE(session.is_object()) << archive;
    // EXPECT does not end the function, and value() below throws on JSON that is not an object.
    if (!session.is_object())
        return {};
    // The public id has to be copied out before "token" is overwritten: {"token": "A"} becomes
    // {"token": <session>, "user_token": "A"}.
    const auto account = session.value("token", "");
    session["user_token"] = account;
    session["token"] = devserver::test::serviceSessionOf(*server, account);
    EXPECT_TRUE(ns::Files::writeAtomically(documents / ".mySelfArchiver", session.dump()));
    return session["token"].get<std::string>();
}

void KestrovaTest::withTheStandInsConversations(const std::string& account, const nlohmann::json& drafts)
{
    nlohmann::json conversations;
    // The lambda fills `conversations` by reference, so the code after it relies on act having run
    // it before returning.
    server->act([&](devserver::WorldState& world, std::time_t now) {
        conversations = devserver::chatPreloadOf(world, account, sharedImSettings(), now);
        return false;
    });
    conversations["drafts"] = drafts;
    writeFile("conversations.json", conversations.dump());
}

std::filesystem::path KestrovaTest::writeFile(const std::string& name, const std::string& text)
{
    // The child runs in dataRoot(), so a script can name this file without a path, as in "open
    // KvrEventViewController item.json".
    const auto file = dataRoot() / name;
    EXPECT_TRUE(ns::Files::writeAtomically(file, text));
    return file;
}

ProgramRun KestrovaTest::runScript(const std::string& script) { return runWalk(script, {}); }

ProgramRun KestrovaTest::runScriptWithTheImService(const std::string& script)
{
    return runWalk(script, {"--im-service", server->baseUrl() + "/im"});
}

std::string KestrovaTest::imSessionOf(const std::string& account)
{
    const auto login =
        server->im().login(account, devserver::test::imCredentialOf(*server, account, KvrSettings::load(KvrSettings::defaultPath()).imLoginToken));
    // A fatal ASSERT cannot be used in a function that returns a value, so after a failed login
    // the caller still gets whatever session the reply holds.
    EXPECT_EQ(login.code, 200) << account;
    return login.session;
}

std::vector<std::string> KestrovaTest::imTextsFor(const std::string& session)
{
    std::vector<std::string> texts;
    // Reads from position 0 and leaves out events that are not messages. No stream gives an empty
    // list, while a message without text still adds "", so the count matches the messages.
    for (const auto& event : server->im().stream(session, 0).value_or(nlohmann::json::array()))
        if (event["kind"] == "message")
            texts.push_back(event["message"].value("text", ""));
    return texts;
}

ProgramRun KestrovaTest::runWalk(const std::string& script, std::vector<std::string> arguments)
{
    // The script goes in front of the caller's arguments. Each walk overwrites walk.txt, so an
    // earlier script is gone after the next run.
    arguments.insert(arguments.begin(), {"--script", writeFile("walk.txt", allowingForLoad(script)).string()});
    auto walked = run(arguments);
    // Every bar item of every screen a walk outlines or snapshots stands out from its bar.
    EXPECT_EQ(walked.errors.find("faint bar items:"), std::string::npos) << walked.errors;
    // A walk that lists its images also lists the bar items its snapshots could hardly show.
    static constexpr std::string_view kFaintItems = "faint bar items:";
    // Only the first such line is compared, from the phrase to its line end; substr clamps the
    // length when no newline follows.
    if (const auto faint = walked.output.find(kFaintItems); faint != std::string::npos)
        EXPECT_EQ(walked.output.substr(faint, walked.output.find('\n', faint) - faint), "faint bar items: none");
    return walked;
}

// Rewrites the script line by line: "wait 5 for K歌" becomes "wait 25.000000 for K歌", "wait 2"
// stays as it is, and a bound of 1000 is capped at 3600 rather than becoming 5000.
std::string KestrovaTest::allowingForLoad(const std::string& script)
{
    static constexpr double kLoadAllowance = 5;
    static constexpr std::string_view kWait = "wait ";
    std::string allowed;
    std::string_view rest = script;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto amountEnd = line.find(' ', kWait.size());
        double seconds = 0;
        // The order matters: substr would throw if amountEnd were npos. Comparing the end pointer
        // makes the whole word a number, so "wait 3x for" is left alone.
        if (line.starts_with(kWait) && amountEnd != std::string_view::npos &&
            line.substr(amountEnd).starts_with(" for ") &&
            std::from_chars(line.data() + kWait.size(), line.data() + amountEnd, seconds).ptr == line.data() + amountEnd) {
            allowed += kWait;
            allowed += std::to_string(std::min(seconds * kLoadAllowance, 3600.0));
            // Leaves " for ..." in `line`, which the common append below adds after the new
            // amount.
            line.remove_prefix(amountEnd);
        }
        allowed += line;
        if (end != std::string_view::npos)
            allowed += '\n';
    }
    return allowed;
}

ProgramRun KestrovaTest::run(const std::vector<std::string>& arguments, const std::filesystem::path& input,
                             const std::vector<std::string>& settings)
{
    std::vector<std::string> environment{"KESTROVA_HOME=" + home().string(),
                                         "KVR_SETTING_API_ENDPOINT=" + server->endpointUrl(),
                                         "KVR_SETTING_IMAGE_HOST=" + server->filesUrl(),
                                         "KVR_SETTING_UPLOAD_HOST=" + server->baseUrl() + "/upload",
                                         "KVR_SETTING_WECHAT_API_HOST=" + server->baseUrl(),
                                         "KVR_SETTING_CONTENT_HOST=" + server->baseUrl(),
                                         "KVR_SETTING_GAMES_HOST=" + server->baseUrl(),
                                         "KVR_SETTING_EVENT_PAGE_HOSTS=" + server->baseUrl(),
                                         "LSAN_OPTIONS=suppressions=" KVR_E2E_FOLDER "/lsan.supp",
                                         // The device keeps the service's zone, as scripts/run starts it.
                                         "TZ=" + devserver::serviceTimeZone(),
                                         // A phone set up before, as the walks start (a fresh device's walk sets it empty).
                                         "KESTROVA_ASKED=location notifications camera photos"};
    // Settings go first because glibc's getenv returns the first entry of a name, so a walk can
    // override the server's values below.
    environment.insert(environment.begin(), settings.begin(), settings.end());
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        // The name keeps its '=', so "TZ=" does not hide "TZDIR=". Inherited variables only fill
        // in names not set above, and an inherited KVR_LOG_LEVEL is dropped unless `settings`
        // gives one.
        const auto name = variable.substr(0, variable.find('=') + 1);
        if (name != "KVR_LOG_LEVEL=" &&
            std::none_of(environment.begin(), environment.end(), [&](const std::string& set) { return set.starts_with(name); }))
            environment.push_back(variable);
    }
    // These pointers refer into the strings of `environment`, so that vector must not change until
    // the spawn; the same holds for `words` and argv. Both arrays must end in a null pointer.
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = KVR_KESTROVA_PROGRAM;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // Errors go to a file so that only one pipe needs draining; with two, the child could block on
    // the one not being read.
    const auto errorsFile = dataRoot() / "stderr.txt";
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Actions run in the order added, so a relative `input` is opened from the test's own folder
    // before the child changes to dataRoot().
    posix_spawn_file_actions_addchdir_np(&actions, dataRoot().c_str());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this write end, the read loop below would never see the end of the
    // output.
    close(out[1]);
    ProgramRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        close(out[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t count; (count = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(count));
    close(out[0]);
    int status = 0;
    // Waiting comes after the output is drained, since a child blocked on a full pipe would never
    // exit.
    waitpid(child, &status, 0);
    // A child ended by a signal reports -1, the same status as one that could not be started.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = ns::Files::read(errorsFile).value_or("");
    return run;
}

nlohmann::json KestrovaTest::lastCall(const std::string& method) const
{
    // Each match overwrites the previous one, so the latest call remains, or null without a match.
    nlohmann::json body;
    for (const auto& call : server->received())
        if (call.method == method)
            body = call.body;
    return body;
}

bool KestrovaTest::showsFile(const std::string& name) const
{
    const auto path = dataRoot() / "shots" / name;
    // Existence is tested first because file_size throws for a missing file. An empty file counts
    // as not written.
    return std::filesystem::exists(path) && std::filesystem::file_size(path) > 0;
}

std::string outlineOf(const std::string& output, const std::string& screen)
{
    const auto start = output.find("screen: " + screen);
    if (start == std::string::npos)
        return {};
    // Searching from start + 1 skips this screen's own heading. If the screen was outlined several
    // times, the first outline is returned.
    return output.substr(start, output.find("screen: ", start + 1) - start);
}

std::string rowShowing(const std::string& outline, const std::string& text)
{
    const auto at = outline.find(text);
    const auto rowLine = at == std::string::npos ? std::string::npos : outline.rfind("- row ", at);
    if (rowLine == std::string::npos)
        return {};
    const auto start = outline.rfind('\n', rowLine) + 1; // npos + 1 is 0: the outline's first line
    // Depth is the number of characters before "- row": with a depth of 4, lines indented by 6
    // belong to the row, and one indented by 4 or less ends it.
    const auto depth = rowLine - start;
    // The row ends at the first line after it that is no deeper than its own.
    auto end = outline.find('\n', rowLine);
    while (end != std::string::npos && end + 1 < outline.size()) {
        const auto next = end + 1;
        const auto indent = outline.find_first_not_of(' ', next) - next;
        if (indent <= depth)
            break;
        end = outline.find('\n', next);
    }
    const auto row = outline.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    // The nearest "- row" above the text may belong to a row that ended before it, in which case
    // the text lies outside any row found here.
    return row.find(text) == std::string::npos ? std::string() : row;
}

std::string openChatFromNotice(const std::string& peer, const std::string& name)
{
    // The notice stays on one script line, and `name` and `peer` go into its JSON unescaped, so
    // they must not contain quotes or backslashes.
    return "push opened {\"aps\": {\"alert\": \"" + name + ":在吗\"}, \"EaseMessage\": {\"avatar\": \"/upload/avatar/" + peer + ".jpg\", \"name\": \"" + name + "\", \"token\": \"" + peer +
           "\"}, \"ConversationChatter\": \"" + peer + "\"}\n"
           "wait 5 for screen: MessageViewController\n"
           "wait 1\n";
}

} // namespace kvr::test
