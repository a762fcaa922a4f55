// The cost of a changing call of the stand-in service with its world in a state file, at the seed
// and in a world grown ten times larger (10,000 posted feeds, 1,000 new accounts, 1,000 new
// groups): a follow, an unfollow, a posted feed and a group's new description in turn. Prints the
// medians' ratio, grown over seed.
#include "RatioMain.h"
#include "TemporaryFolder.h"
#include "devserver/World.h"
#include "foundation/Digest.h"
#include "foundation/Log.h"

#include <fmt/format.h>

#include <filesystem>

namespace {

constexpr const char* kBuyer = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kFollowed = "c4ca4238a0b923820dcc509a6f75849b";
constexpr const char* kGroupOwner = "3c59dc048e8850243be8079a5c74d079"; // 小鹿, who owns group 61
constexpr int kGrownFeeds = 10'000;
constexpr int kGrownAccounts = 1'000;
constexpr int kGrownGroups = 1'000;

const std::filesystem::path& benchFolder()
{
    static const auto folder = kvr::bench::makeTemporaryFolder("world-bench");
    return folder;
}

std::filesystem::path freshStateFile()
{
    static int serial = 0;
    return benchFolder() / fmt::format("world-{}.sqlite", serial++);
}

// A world in a fresh state file; `grown` adds the feeds and accounts of a world ten times larger.
std::unique_ptr<devserver::World> worldOfSize(bool grown)
{
    auto world = std::make_unique<devserver::World>(devserver::defaultFixturesFolder(), freshStateFile(), true);
    if (!grown)
        return world;
    for (int i = 0; i < kGrownFeeds; ++i)
        world->answer("CreateDongTai", {{"token", kBuyer}, {"content", fmt::format("第{}条动态", i)}});
    for (int i = 0; i < kGrownAccounts; ++i)
        world->answer("SignUp", {{"mobile", fmt::format("139{:08}", i)}, {"password", ns::Digest::md5Hex("654321")},
                                 {"nickname", fmt::format("新人{}", i)}, {"vericode", "1234"}});
    for (int i = 0; i < kGrownGroups; ++i)
        world->answer("CreateGroup", {{"token", kBuyer}, {"group_name", fmt::format("新群{}", i)}, {"group_desc", "一起玩"},
                                      {"poi_name", "人民广场"}, {"lat", "31.2304"}, {"lng", "121.4737"},
                                      {"photo_key", fmt::format("upload/group-new-{}.jpg", i)}, {"tag", "桌游"}, {"game_id", ""}});
    return world;
}

void ChangingCall(benchmark::State& state)
{
    const auto world = worldOfSize(state.range(0) != 0);
    int turn = 0;
    for (auto _ : state) {
        switch (turn++ % 4) {
        case 0:
            world->answer("FollowUser", {{"token", kBuyer}, {"user_token", kFollowed}});
            break;
        case 1:
            world->answer("UnFollowUser", {{"token", kBuyer}, {"user_token", kFollowed}});
            break;
        case 2:
            world->answer("CreateDongTai", {{"token", kBuyer}, {"content", "又一条"}});
            break;
        default:
            world->answer("UpdateGroupInfo", {{"token", kGroupOwner}, {"group_id", "61"}, {"group_desc", fmt::format("第{}次改", turn)}});
        }
    }
}

BENCHMARK(ChangingCall)->ArgName("grown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    ns::Log::logger().set_level(spdlog::level::warn);
    const int status = kvr::bench::runAndPrintRatio(argc, argv, "ChangingCall/grown:1/repeats:5_median", "ChangingCall/grown:0/repeats:5_median",
                                                    "a changing call, grown world / seed (medians)");
    std::filesystem::remove_all(benchFolder());
    return status;
}
