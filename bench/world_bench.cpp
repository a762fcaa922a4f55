// The cost of a changing call of the stand-in service with its world in a state file, at the seed
// and in a world grown ten times larger (10,000 posted feeds, 1,000 new accounts, 1,000 new
// groups): a follow, an unfollow, a posted feed and a group's new description in turn. Prints the
// median time of each of the four calls in both worlds, and the medians' ratio, grown over seed, of
// each call and of the four together.
//
// The two worlds are built first and warmed alike, then measured in alternating rounds of a few
// turns each, every call timed on its own: whatever else the machine does in the meantime falls
// on both worlds alike, and the medians leave out the calls it interrupted. A call whose cost grows
// with the world shows in its own ratio, however small its share of the four together.
// Run it on a release build: `world_bench`.
#include "Median.h"
#include "TemporaryFolder.h"
#include "devserver/World.h"
#include "foundation/Digest.h"
#include "foundation/Log.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr const char* kBuyer = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kFollowed = "c4ca4238a0b923820dcc509a6f75849b";
constexpr const char* kGroupOwner = "3c59dc048e8850243be8079a5c74d079"; // 小鹿, who owns group 61
constexpr int kGrownFeeds = 10'000;
constexpr int kGrownAccounts = 1'000;
constexpr int kGrownGroups = 1'000;
// Turns of the four calls: unmeasured in each world first, then measured in rounds of
// kTurnsPerRound, the worlds taking turns at going first.
constexpr int kWarmingTurns = 100;
constexpr int kRounds = 80;
constexpr int kTurnsPerRound = 25;

// A changing call, its body told the turn it is made in.
struct ChangingCall {
    const char* name;
    void (*make)(devserver::World& world, int turn);
};

const std::array<ChangingCall, 4> kChangingCalls{{
    {"follow", [](devserver::World& world, int) { world.answer("FollowUser", {{"token", kBuyer}, {"user_token", kFollowed}}); }},
    {"unfollow", [](devserver::World& world, int) { world.answer("UnFollowUser", {{"token", kBuyer}, {"user_token", kFollowed}}); }},
    {"posted feed", [](devserver::World& world, int) { world.answer("CreateDongTai", {{"token", kBuyer}, {"content", "又一条"}}); }},
    {"group description",
     [](devserver::World& world, int turn) {
         world.answer("UpdateGroupInfo", {{"token", kGroupOwner}, {"group_id", "61"}, {"group_desc", fmt::format("第{}次改", turn)}});
     }},
}};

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

// A world in a fresh state file; `grown` adds the feeds, accounts and groups of a world ten times larger.
std::unique_ptr<devserver::World> worldOfSize(bool grown)
{
    auto world = std::make_unique<devserver::World>(devserver::defaultFixturesFolder(), freshStateFile(), true);
    if (!grown)
        return world;
    for (int i = 0; i < kGrownFeeds; ++i)
        world->answer("CreateDongTai", {{"token", kBuyer}, {"content", fmt::format("第{}条动态", i)}});
    for (int i = 0; i < kGrownAccounts; ++i) {
        const auto mobile = fmt::format("139{:08}", i);
        // The stand-in texts "1234" for a sign-up.
        world->answer("SendVericode", {{"mobile", mobile}, {"typeid", "1"}, {"client_is_validate", "1"}});
        world->answer("SignUp", {{"mobile", mobile}, {"password", ns::Digest::md5Hex("654321")}, {"nickname", fmt::format("新人{}", i)},
                                 {"vericode", "1234"}});
    }
    for (int i = 0; i < kGrownGroups; ++i)
        world->answer("CreateGroup", {{"token", kBuyer}, {"group_name", fmt::format("新群{}", i)}, {"group_desc", "一起玩"},
                                      {"poi_name", "人民广场"}, {"lat", "31.2304"}, {"lng", "121.4737"},
                                      {"photo_key", fmt::format("upload/group-new-{}.jpg", i)}, {"tag", "桌游"}, {"game_id", ""}});
    return world;
}

// One world under measurement: the milliseconds each of its calls took, by call, and each turn's
// mean of the four.
class MeasuredWorld {
public:
    explicit MeasuredWorld(bool grown) : world_(worldOfSize(grown)) {}

    void warm()
    {
        for (int i = 0; i < kWarmingTurns; ++i)
            for (const auto& call : kChangingCalls)
                call.make(*world_, turn_++);
    }

    void measureRound()
    {
        for (int i = 0; i < kTurnsPerRound; ++i) {
            double turnTotal = 0;
            for (std::size_t index = 0; index < kChangingCalls.size(); ++index) {
                const auto start = std::chrono::steady_clock::now();
                kChangingCalls[index].make(*world_, turn_);
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                callMilliseconds_[index].push_back(took.count());
                turnTotal += took.count();
            }
            turnMilliseconds_.push_back(turnTotal / kChangingCalls.size());
            ++turn_;
        }
    }

    double callMedian(std::size_t index) const { return kvr::bench::median(callMilliseconds_[index]); }
    double turnMedian() const { return kvr::bench::median(turnMilliseconds_); }

private:
    std::unique_ptr<devserver::World> world_;
    int turn_ = 0;
    std::array<std::vector<double>, kChangingCalls.size()> callMilliseconds_;
    std::vector<double> turnMilliseconds_;
};

void printLine(const char* label, double seed, double grown)
{
    std::printf("%-26s %10.3f %10.3f %9.2fx\n", label, seed, grown, grown / seed);
}

} // namespace

int main()
{
    ns::Log::logger().set_level(spdlog::level::warn);
    {
        MeasuredWorld seed(false);
        MeasuredWorld grown(true);
        seed.warm();
        grown.warm();
        for (int round = 0; round < kRounds; ++round) {
            auto& first = round % 2 ? grown : seed;
            auto& second = round % 2 ? seed : grown;
            first.measureRound();
            second.measureRound();
        }
        std::printf("%-26s %10s %10s %10s\n", "median (ms)", "seed", "grown", "grown/seed");
        for (std::size_t index = 0; index < kChangingCalls.size(); ++index)
            printLine(kChangingCalls[index].name, seed.callMedian(index), grown.callMedian(index));
        printLine("a changing call (mean)", seed.turnMedian(), grown.turnMedian());
        std::printf("a changing call, grown world / seed (medians): %.2fx\n", grown.turnMedian() / seed.turnMedian());
    }
    std::filesystem::remove_all(benchFolder());
    return 0;
}
