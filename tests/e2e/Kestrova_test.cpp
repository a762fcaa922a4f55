// The kestrova program run with a script against the stand-in service, through libcurl.
#include "support/PlatformTest.h"

#include "KvrSettings.h"
#include "devserver/DevServer.h"
#include "foundation/Files.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace kvr::test {
namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

class KestrovaTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        devserver::Options options;
        options.signatureSecret = KvrSettings::load(KvrSettings::defaultPath()).signatureSecret;
        options.files = dataRoot() / "served";
        server = std::make_unique<devserver::DevServer>(options);
        server->start();
    }

    /// Runs kestrova with `script` against the server, with a fresh data root; its output and status.
    ProgramRun runScript(const std::string& script)
    {
        const auto file = dataRoot() / "walk.txt";
        EXPECT_TRUE(ns::Files::writeAtomically(file, script));
        std::vector<std::string> environment{"KESTROVA_HOME=" + (dataRoot() / "home").string(),
                                             "KVR_SETTING_API_ENDPOINT=" + server->endpointUrl(),
                                             "KVR_SETTING_IMAGE_HOST=" + server->filesUrl(),
                                             "KVR_SETTING_UPLOAD_HOST=" + server->baseUrl() + "/upload",
                                             "LSAN_OPTIONS=suppressions=" KVR_E2E_FOLDER "/lsan.supp"};
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable = *entry;
            const auto name = variable.substr(0, variable.find('=') + 1);
            if (std::none_of(environment.begin(), environment.end(), [&](const std::string& set) { return set.starts_with(name); }))
                environment.push_back(variable);
        }
        std::vector<char*> envp;
        for (auto& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = KVR_KESTROVA_PROGRAM;
        std::string flag = "--script";
        std::string path = file.string();
        char* argv[] = {program.data(), flag.data(), path.data(), nullptr};

        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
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
        waitpid(child, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(KestrovaTest, ANewVisitorSeesTheStartScreenThenTheTabBar)
{
    const auto run = runScript("# a new visitor\n"
                               "wait 20 for tab bar:\n"
                               "outline\n"
                               "snapshot shots/home.png\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("screen: HomePageViewController\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("tab bar: *[HomePage]* | 发现 | 约TA | 消息 | 我的\n"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / "home.png"));

    const auto calls = server->received();
    const auto settings = std::find_if(calls.begin(), calls.end(), [](const auto& call) { return call.method == "GetSimpleSetting"; });
    ASSERT_NE(settings, calls.end());
    EXPECT_TRUE(settings->signatureValid);
}

TEST_F(KestrovaTest, PlacesCitiesMapsAndNearbyUsersFillFromTheService)
{
    const auto run = runScript("# a visitor in Shanghai\n"
                               "locate 31.2304 121.4737\n"
                               "wait 20 for tab bar:\n"
                               "open SelectCityViewController\n"
                               "wait 5 for 上海\n"
                               "outline\n"
                               "snapshot shots/city.png\n"
                               "back\n"
                               "open OrderChoosePOIViewController\n"
                               "wait 5 for 星海网咖(徐家汇店)\n"
                               "outline\n"
                               "snapshot shots/places.png\n"
                               "back\n"
                               "open ChoosePOIViewController\n"
                               "wait 5 for 商务楼(中山路店)\n"
                               "snapshot shots/chooser.png\n"
                               "back\n"
                               "open NearUsersViewController\n"
                               "wait 5 for 小雨\n"
                               "outline\n"
                               "snapshot shots/near.png\n"
                               "open SimpleMapViewController\n"
                               "snapshot shots/map.png\n"
                               "images\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("screen: SelectCityViewController "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: OrderChoosePOIViewController "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("网吧(中山路店)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("阿杰"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const char* shot : {"city", "places", "chooser", "near", "map"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto calls = server->received();
    for (const char* method : {"GetCityCatStoreList", "GetNearUsers"})
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const auto& call) { return call.method == method; })) << method;
}

TEST_F(KestrovaTest, EveryImageNameOfTheStartScreenAndTheTabsHasAPicture)
{
    const auto run = runScript("wait 20 for tab bar:\n"
                               "snapshot shots/home.png\n"
                               "tap 发现\n"
                               "wait 5 for screen: ExplorationViewController\n"
                               "snapshot shots/exploration.png\n"
                               "images\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto asked = run.output.find("images:");
    ASSERT_NE(asked, std::string::npos) << run.output;
    const auto names = run.output.substr(asked, run.output.find('\n', asked) - asked) + " ";
    for (const auto* name : {"launch_ship", "HomePage", "HomePageHighlighted", "Exploration", "ExplorationHightlighted",
                             "Message", "AboutMe", "yue_bak"})
        EXPECT_NE(names.find(std::string(" ") + name + " "), std::string::npos) << name << " in " << names;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

TEST_F(KestrovaTest, AScriptStopsWithAFailureStatusAtItsFirstFailingCommand)
{
    const auto run = runScript("tap 没有这个按钮\noutline\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
}

} // namespace
} // namespace kvr::test
