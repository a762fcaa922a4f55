// The cost of a changing call of the stand-in service with its world in a state file, at the seed
// and in a world grown ten times larger (10,000 posted feeds, 1,000 new accounts, 1,000 new
// groups): a follow, an unfollow, a posted feed, a group's new description, a sign-up (its text
// message sent first, untimed) and a new group in turn. Prints the median time of each of the six
// calls in both worlds, and the medians' ratio, grown over seed, of each call and of the six together.
//
// Each size is built once into a state file of its own. Every round opens a copy of each size's
// file, as a restarted service meets its world, warms both with a few unmeasured turns, then times
// a few more turns of each, every call on its own, the two sizes taking turns at going first. So
// both sizes are measured alike, in worlds that differ only in size, and a round meets its worlds
// within a few dozen rows of the sizes they were built to, however many rounds came before it:
// every turn adds a feed, an account and a group. Whatever else the machine does in the meantime
// falls on both sizes alike, and the medians leave out the calls it interrupted. A call whose cost grows with
// the world shows in its own ratio, however small its share of the six together.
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
// Turns of the six calls in each round, in each size: unmeasured first, then measured.
constexpr int kRounds = 80;
constexpr int kWarmingTurnsPerRound = 5;
constexpr int kTurnsPerRound = 25;

// A new account's mobile, by the turn it signs up in; `grown` for those the grown world is built with.
std::string newMobile(int turn, bool grown) { return fmt::format("{}{:08}", grown ? "139" : "137", turn); }

// The text message a sign-up of `mobile` waits for, as the sign-up screen asks for it.
void sendSignUpCode(devserver::World& world, const std::string& mobile)
{
    world.answer("SendVericode", {{"mobile", mobile}, {"typeid", "1"}, {"client_is_validate", "1"}});
}

// A sign-up with the code the stand-in texts ("1234").
void signUp(devserver::World& world, const std::string& mobile, int turn)
{
    world.answer("SignUp", {{"mobile", mobile}, {"password", ns::Digest::md5Hex("654321")}, {"nickname", fmt::format("新人{}", turn)},
                            {"vericode", "1234"}});
}

void createGroup(devserver::World& world, const std::string& name, int turn)
{
    world.answer("CreateGroup", {{"token", kBuyer}, {"group_name", name}, {"group_desc", "一起玩"}, {"poi_name", "人民广场"},
                                 {"lat", "31.2304"}, {"lng", "121.4737"}, {"photo_key", fmt::format("upload/group-new-{}.jpg", turn)},
                                 {"tag", "桌游"}, {"game_id", ""}});
}

// A changing call, its body told the turn it is made in; `prepare` (when there is one) makes what
// the call waits for, untimed.
struct ChangingCall {
    const char* name;
    void (*make)(devserver::World& world, int turn);
    void (*prepare)(devserver::World& world, int turn) = nullptr;
};

const std::array<ChangingCall, 6> kChangingCalls{{
    {"follow", [](devserver::World& world, int) { world.answer("FollowUser", {{"token", kBuyer}, {"user_token", kFollowed}}); }},
    {"unfollow", [](devserver::World& world, int) { world.answer("UnFollowUser", {{"token", kBuyer}, {"user_token", kFollowed}}); }},
    {"posted feed", [](devserver::World& world, int) { world.answer("CreateDongTai", {{"token", kBuyer}, {"content", "又一条"}}); }},
    {"group description",
     [](devserver::World& world, int turn) {
         world.answer("UpdateGroupInfo", {{"token", kGroupOwner}, {"group_id", "61"}, {"group_desc", fmt::format("第{}次改", turn)}});
     }},
    {"sign-up", [](devserver::World& world, int turn) { signUp(world, newMobile(turn, false), turn); },
     [](devserver::World& world, int turn) { sendSignUpCode(world, newMobile(turn, false)); }},
    {"created group", [](devserver::World& world, int turn) { createGroup(world, fmt::format("测群{}", turn), turn); }},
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

// A state file of a world seeded afresh; `grown` adds the feeds, accounts and groups of a world ten
// times larger.
std::filesystem::path builtWorld(bool grown)
{
    const auto file = freshStateFile();
    devserver::World world(devserver::defaultFixturesFolder(), file, true);
    if (!grown)
        return file;
    for (int i = 0; i < kGrownFeeds; ++i)
        world.answer("CreateDongTai", {{"token", kBuyer}, {"content", fmt::format("第{}条动态", i)}});
    for (int i = 0; i < kGrownAccounts; ++i) {
        sendSignUpCode(world, newMobile(i, true));
        signUp(world, newMobile(i, true), i);
    }
    for (int i = 0; i < kGrownGroups; ++i)
        createGroup(world, fmt::format("新群{}", i), i);
    return file;
}

// One size under measurement, a world built once: the milliseconds each of its calls took, by
// call, and each turn's mean of the six.
class MeasuredWorld {
public:
    explicit MeasuredWorld(bool grown) : built_(builtWorld(grown)) {}

    // A round's world: a copy of the built one, opened afresh, warmed by a few turns.
    void open()
    {
        copy_ = freshStateFile();
        std::filesystem::copy_file(built_, copy_);
        world_ = std::make_unique<devserver::World>(devserver::defaultFixturesFolder(), copy_);
        for (int i = 0; i < kWarmingTurnsPerRound; ++i, ++turn_)
            for (const auto& call : kChangingCalls)
                make(call);
    }

    void measureTurn()
    {
        double turnTotal = 0;
        for (std::size_t index = 0; index < kChangingCalls.size(); ++index) {
            const auto took = make(kChangingCalls[index]);
            callMilliseconds_[index].push_back(took);
            turnTotal += took;
        }
        turnMilliseconds_.push_back(turnTotal / kChangingCalls.size());
        ++turn_;
    }

    void close()
    {
        world_.reset();
        std::filesystem::remove(copy_);
    }

    double callMedian(std::size_t index) const { return kvr::bench::median(callMilliseconds_[index]); }
    double turnMedian() const { return kvr::bench::median(turnMilliseconds_); }

private:
    // Makes `call` in this turn; the milliseconds it took, what it waits for made beforehand.
    double make(const ChangingCall& call)
    {
        if (call.prepare)
            call.prepare(*world_, turn_);
        const auto start = std::chrono::steady_clock::now();
        call.make(*world_, turn_);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    std::filesystem::path built_;
    std::filesystem::path copy_;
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
        for (int round = 0; round < kRounds; ++round) {
            seed.open();
            grown.open();
            for (int turn = 0; turn < kTurnsPerRound; ++turn) {
                auto& first = turn % 2 ? grown : seed;
                auto& second = turn % 2 ? seed : grown;
                first.measureTurn();
                second.measureTurn();
            }
            seed.close();
            grown.close();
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
