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

TEST_F(KestrovaTest, PhotosArePickedAndOpenedFullScreen)
{
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "picker.json", R"({"type": 0, "maximum": 5, "library": [
        {"folder": "Camera Roll", "name": "相机胶卷", "type": "savedPhotos",
         "photos": [{"name": "IMG_1.jpg", "width": 1200, "height": 900}, {"name": "IMG_2.jpg", "width": 900, "height": 1200},
                    {"name": "IMG_3.jpg", "width": 1000, "height": 1000}]},
        {"folder": "Travel", "name": "旅行", "type": "album", "photos": [{"name": "A.jpg", "width": 800, "height": 600}]}]})"));
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "browser.json",
                                           R"({"photos": ["upload/photo/1.jpg", "upload/photo/2.jpg", "upload/photo/3.jpg"]})"));
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open SLAssetPickerController picker.json\n"
                               "wait 5 for 相机胶卷\n"
                               "outline\n"
                               "snapshot shots/picker-grid.png\n"
                               "tap 预览\n"
                               "outline\n"
                               "alert 确定\n"
                               "tap 相册\n"
                               "outline\n"
                               "snapshot shots/picker-albums.png\n"
                               "tap 取消\n"
                               "wait 5 for 已取消\n"
                               "outline\n"
                               "open PvwPhotoBrowser browser.json\n"
                               "wait 5 for 照片\n"
                               "tap 照片2\n"
                               "wait 3 for PvwPhotoBrowser\n"
                               "outline\n"
                               "snapshot shots/browser.png\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("SLAssetViewController"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("您还没有选择图片"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("旅行"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("已取消"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("PvwPhotoBrowser"), std::string::npos) << run.output;
    for (const char* shot : {"picker-grid.png", "picker-albums.png", "browser.png"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / shot)) << shot;
}

TEST_F(KestrovaTest, AScriptStopsWithAFailureStatusAtItsFirstFailingCommand)
{
    const auto run = runScript("tap 没有这个按钮\noutline\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
}

} // namespace
} // namespace kvr::test
