#include "screen/ReplyRecorder.h"

#include "screen/AfterWalks.h"
#include "screen/AnswersSeen.h"
#include "screen/MultipartField.h"
#include "screen/MutatingTransport.h"
#include "screen/ObjectStoreUpload.h"
#include "screen/RemoteCall.h"
#include "screen/ReplyMutator.h"
#include "screen/ScreenCatalog.h"
#include "screen/ScreenHarness.h"
#include "screen/SeedAccount.h"
#include "screen/SqliteHeap.h"

#include "devserver/World.h"
#include "devserver/WorldPayments.h"

#include "dispatch/MainQueue.h"
#include "net/NetworkConfig.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace fuzz {
namespace {

/// The methods whose change would take from every later walk what it needs: the seed account's
/// session, its own group, a group it is in, the requests that reach his grab list (his shield and
/// a category's grab switch), and what a swipe or a confirmation takes away or spends: the orders
/// and feeds a walk deletes, the members it removes, the member card it changes, the balance a
/// coupon or a seat spends. A world of their own answers each (SpareWorld), once.
bool spoilsTheWorld(std::string_view method)
{
    constexpr std::string_view kSpoiling[] = {"Logout", "DissolveGroup", "LeaveGroup", "SetShieldUser", "SetGodCatQiangDanStatus",
                                              "UserDeletePlayOrder", "DeleteDongTai", "GetOutGroupMember", "DeleteUserPhoto",
                                              "DeleteUserFavouritePOI", "UpdateBindCard", "CouponToCharge", "ReserveSeat", "UnFollowUser"};
    return std::find(std::begin(kSpoiling), std::end(kSpoiling), method) != std::end(kSpoiling);
}

/// The methods whose change a later call of the same walk needs, asked of the world every time: a
/// verification code is taken only as the one texted to its number for its purpose, which a walk
/// asks for just before.
bool neededByTheNextCall(std::string_view method) { return method == "SendVericode"; }

/// The reply of a seed world of its own to `method`, the seed account signed in there: the call's
/// token is swapped for the one of that session.
nlohmann::json answerInSpareWorld(const std::string& method, nlohmann::json body)
{
    devserver::World spare(devserver::defaultFixturesFolder());
    if (body.contains("token"))
        body["token"] = signInSeedAccount(spare).value("result", nlohmann::json::object()).value("token", nlohmann::json());
    return spare.answer(method, body);
}

/// Answers each remote method from the world and keeps the first reply to it that holds a result
/// (ScreenReplies::keepFirstHolding); answers the object store's uploads as the stand-in's store
/// does, and the pay apps' provider's notice as the stand-in service takes it. A walk is answered
/// with the reply kept, as the fuzzer answers the same path: a live reply of another length (a
/// list the world grew since) would put a path's later taps elsewhere than they land in the fuzzer.
/// A method that has changed the world is not asked again (unless a later call of the walk needs
/// its change), so that what the walks send (a comment on every walk of a feed) does not pile up in
/// the world the later walks read. Every answer is noted in `seen`.
class RecordingTransport final : public net::Transport {
public:
    RecordingTransport(devserver::World& world, ScreenReplies& replies, std::set<std::string>& changers, AnswersSeen& seen)
        : world_(world), replies_(replies), changers_(changers), seen_(seen)
    {
    }

    void send(net::HttpExchange exchange, Completion completion) override
    {
        net::HttpResult result;
        if (const auto call = RemoteCall::of(exchange)) {
            result = {std::nullopt, 200, "application/json", answer(*call), {}};
        } else if (const auto key = uploadedKey(exchange)) {
            result = {std::nullopt, 200, "application/json", storedAnswer(*key).dump(), {}};
        } else if (std::string_view(exchange.url).ends_with(kPaymentNoticePath)) {
            result = {std::nullopt, 200, "application/json", paymentNoticeAnswer(exchange).dump(), {}};
            seen_.saw(std::string(kPaymentNoticePath), result.body);
        } else {
            result.failure = net::TransportFailure{net::TransportFailure::Kind::Network, "no pictures"};
        }
        gcd::after(0, [completion = std::move(completion), result = std::move(result)] { completion(result); });
    }

private:
    /// Where the pay apps' provider reports a payment's outcome before the app hands it back.
    static constexpr std::string_view kPaymentNoticePath = "/pay/notify";

    /// The world takes the provider's notice of a payment's outcome, as the stand-in service does.
    nlohmann::json paymentNoticeAnswer(const net::HttpExchange& exchange)
    {
        const auto notice = devserver::paymentNoticeFrom([&exchange](const char* name) { return multipartField(exchange, name).value_or(""); });
        return devserver::paymentNoticeReply(notice ? world_.notifyPayment(notice->paymentId, notice->secret, notice->outcome)
                                                    : devserver::PaymentNotice::Refused);
    }

    /// The text of the reply kept for the call's method once the world has answered it.
    std::string answer(const RemoteCall& call)
    {
        if (asksTheWorld(call.method))
            ask(call);
        const auto& text = *replies_.textOf(call.method);
        seen_.saw(call.method, text);
        return text;
    }

    /// Whether the world answers `method` again: not once it has changed the world, nor once the
    /// reply kept holds a result (it answers every later call, the world's answer unheard), unless a
    /// later call of the walk needs the world's change.
    bool asksTheWorld(const std::string& method) const
    {
        return neededByTheNextCall(method) || (!changers_.contains(method) && !replies_.holdsResult(method));
    }

    void ask(const RemoteCall& call)
    {
        if (spoilsTheWorld(call.method)) {
            replies_.keep(call.method, answerInSpareWorld(call.method, call.body));
            changers_.insert(call.method);
            return;
        }
        bool changed = false;
        world_.onChanges([&changed](const devserver::WorldChanges&) { changed = true; });
        const auto reply = world_.answer(call.method, call.body);
        world_.onChanges(nullptr);
        replies_.keepFirstHolding(call.method, reply);
        if (changed && !neededByTheNextCall(call.method))
            changers_.insert(call.method);
    }

    devserver::World& world_;
    ScreenReplies& replies_;
    std::set<std::string>& changers_;
    AnswersSeen& seen_;
};

/// Answers as the fuzzer answers an input whose bytes have run out: each method with its kept reply
/// as it is and each picture as the world serves it (MutatingTransport), and notes the methods called.
class KeptReplyTransport final : public net::Transport {
public:
    KeptReplyTransport(const ScreenReplies& replies, WorldPictures& pictures, std::set<std::string>& called)
        : called_(called), kept_(replies, pictures, noBytes_, growth_)
    {
    }

    void send(net::HttpExchange exchange, Completion completion) override
    {
        if (const auto method = RemoteCall::methodOf(exchange))
            called_.insert(*method);
        kept_.send(std::move(exchange), std::move(completion));
    }

private:
    static constexpr std::uint8_t kNoBytes[1]{};

    std::set<std::string>& called_;
    FuzzedDataProvider noBytes_{kNoBytes, 0};
    GrowthBudget growth_{GrowthBudget::kOrdinaryBytes};
    MutatingTransport kept_;
};

/// What a model of `source` is asked for with: the session, and for a group's the id of the seed
/// account's own group or of the first of someone else's it is in (ScreenReplies.h).
nlohmann::json fixtureRequest(devserver::World& world, ScreenReplies& replies, const nlohmann::json& account, const FixtureSource& source)
{
    const auto token = account.value("token", nlohmann::json());
    nlohmann::json body{{"token", token}};
    if (source.group.empty())
        return body;
    if (!replies.find("GetUserGroup"))
        replies.keep("GetUserGroup", world.answer("GetUserGroup", body));
    const auto groups = replies.resultAt({"GetUserGroup", ""});
    const auto seed = account.value("user_id", nlohmann::json());
    const auto own = source.group == "own";
    if (groups.is_array())
        for (const auto& group : groups)
            if (group.is_object() && (group.value("create_user", nlohmann::json()) == seed) == own) {
                body["group_id"] = group.value("id", nlohmann::json());
                break;
            }
    return body;
}

/// The name a screen's fixture is noted under among the answers its walks saw.
constexpr char kFixture[] = "fixture";

/// The paths of the walks over every screen of `catalog`, each answered from `world`; keeps the
/// replies in `replies` and notes in `seen` what each screen's walks were answered with.
std::vector<PathExplorer::Seed> exploreLive(devserver::World& world, ScreenReplies& replies, const ScreenCatalog& catalog,
                                            const nlohmann::json& signIn, AnswersSeen& seen)
{
    ScreenHarness harness(signIn);
    const auto account = signIn.value("result", nlohmann::json::object());
    // A model no walk has asked for yet is asked for as the seed account.
    const auto fixtures = [&](const FixtureSource& source) {
        if (!replies.find(source.keptAs()))
            replies.keep(source.keptAs(), world.answer(source.method, fixtureRequest(world, replies, account, source)));
        auto fixture = replies.resultAt(source);
        seen.saw(kFixture, ReplyMutator::written(fixture));
        return fixture;
    };
    // The walks that sign in (signed out, a visitor) are answered with the seed account's sign-in:
    // what they edit of the account later must not make another one of it.
    std::set<std::string> changers{"SignIn"};
    const auto useWorld = [&](const ScreenCatalog::Entry& entry) {
        seen.walking(entry.name);
        net::NetworkConfig::shared().setTransport(std::make_shared<RecordingTransport>(world, replies, changers, seen));
    };
    return PathExplorer(harness, catalog, useWorld, fixtures, [&] { return replies.size(); }).explore();
}

/// `seeds` with the paths from the `screens` of `catalog` found again against `replies` alone, as
/// the fuzzer answers: the other seeds are walked first, and what they reach is known.
std::vector<PathExplorer::Seed> exploreAgainstKept(const ScreenReplies& replies, const ScreenCatalog& catalog, const nlohmann::json& signIn,
                                                   std::vector<PathExplorer::Seed> seeds, const std::set<std::string>& screens)
{
    std::erase_if(seeds, [&screens](const PathExplorer::Seed& seed) { return screens.contains(seed.screen); });
    ScreenHarness harness(signIn);
    std::set<std::string> called;
    WorldPictures pictures;
    const auto useKept = [&](const ScreenCatalog::Entry&) {
        net::NetworkConfig::shared().setTransport(std::make_shared<KeptReplyTransport>(replies, pictures, called));
    };
    PathExplorer explorer(harness, catalog, useKept, [&replies](const FixtureSource& source) { return replies.resultAt(source); },
                          [&called] { return called.size(); });
    explorer.walkSeeds(seeds);
    auto found = explorer.explore([&screens](const ScreenCatalog::Entry& entry) { return screens.contains(entry.name); });
    seeds.insert(seeds.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return seeds;
}

/// The screens of `rewalked`, each told on the standard error with what its walks were answered
/// otherwise (AnswersSeen::answeredOtherwise).
std::set<std::string> toldApart(const std::map<std::string, std::set<std::string>>& rewalked)
{
    std::set<std::string> screens;
    std::fprintf(stderr, "screen recording: %zu screens walked again against the kept replies:", rewalked.size());
    for (const auto& [screen, keys] : rewalked) {
        screens.insert(screen);
        std::fprintf(stderr, " %s (", screen.c_str());
        for (const auto& key : keys)
            std::fprintf(stderr, "%s%s", key.c_str(), key == *keys.rbegin() ? ")" : " ");
    }
    std::fprintf(stderr, "\n");
    return screens;
}

} // namespace

ScreenRecording recordScreens(const Arrivals& arrivals)
{
    // SQLite takes its heap only before it starts, which the world's store does.
    useUninstrumentedSqliteHeap();
    devserver::World world(devserver::defaultFixturesFolder());
    ScreenRecording recording;
    auto& replies = recording.replies;
    giveSeedAccountARealName(world);
    const auto signIn = signInSeedAccount(world);
    replies.keep("SignIn", signIn);
    const ScreenCatalog catalog(arrivals);
    AnswersSeen seen;
    auto seeds = exploreLive(world, replies, catalog, signIn, seen);
    const auto account = signIn.value("result", nlohmann::json::object());
    askAgainAccepted(world, replies, account);
    askFormsFilledIn(world, replies, account);
    // The fuzzer answers each method with the reply kept last, and never the provider's notice.
    const auto rewalked = seen.answeredOtherwise([&](const std::string& screen, const std::string& key) -> std::optional<std::string> {
        if (key == kFixture)
            return ReplyMutator::written(replies.resultAt(catalog.find(screen).fixture));
        const auto* text = replies.textOf(key);
        return text ? std::optional<std::string>(*text) : std::nullopt;
    });
    recording.seeds = exploreAgainstKept(replies, catalog, signIn, std::move(seeds), toldApart(rewalked));
    return recording;
}

} // namespace fuzz
