#include "screen/ReplyRecorder.h"

#include "screen/MultipartField.h"
#include "screen/ObjectStoreUpload.h"
#include "screen/RemoteCall.h"
#include "screen/ScreenCatalog.h"
#include "screen/ScreenHarness.h"
#include "screen/SqliteHeap.h"

#include "devserver/World.h"
#include "devserver/WorldPayments.h"

#include "dispatch/MainQueue.h"
#include "foundation/Digest.h"
#include "net/NetworkConfig.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

namespace fuzz {
namespace {

constexpr char kSeedMobile[] = "13800138000";
constexpr char kSeedPassword[] = "123456";

nlohmann::json signInSeedAccount(devserver::World& world)
{
    return world.answer("SignIn", {{"mobile", kSeedMobile}, {"password", ns::Digest::md5Hex(kSeedPassword)}});
}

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
/// does, and the pay apps' provider's notice as the stand-in service takes it. A method that has
/// changed the world is not asked again (unless a later call of the walk needs its change): its
/// kept reply answers it from then on, so that what the walks send (a comment on every walk of a
/// feed) does not pile up in the world the later walks read.
class RecordingTransport final : public net::Transport {
public:
    RecordingTransport(devserver::World& world, ScreenReplies& replies, std::set<std::string>& changers)
        : world_(world), replies_(replies), changers_(changers)
    {
    }

    void send(net::HttpExchange exchange, Completion completion) override
    {
        net::HttpResult result;
        if (const auto call = RemoteCall::of(exchange)) {
            result = {std::nullopt, 200, "application/json", answer(*call).dump(), {}};
        } else if (const auto key = uploadedKey(exchange)) {
            result = {std::nullopt, 200, "application/json", storedAnswer(*key).dump(), {}};
        } else if (std::string_view(exchange.url).ends_with(kPaymentNoticePath)) {
            result = {std::nullopt, 200, "application/json", paymentNoticeAnswer(exchange).dump(), {}};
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

    nlohmann::json answer(const RemoteCall& call)
    {
        if (changers_.contains(call.method))
            return *replies_.find(call.method);
        if (spoilsTheWorld(call.method)) {
            replies_.keep(call.method, answerInSpareWorld(call.method, call.body));
            changers_.insert(call.method);
            return *replies_.find(call.method);
        }
        bool changed = false;
        world_.onChanges([&changed](const devserver::WorldChanges&) { changed = true; });
        auto reply = world_.answer(call.method, call.body);
        world_.onChanges(nullptr);
        replies_.keepFirstHolding(call.method, reply);
        if (changed && !neededByTheNextCall(call.method))
            changers_.insert(call.method);
        return reply;
    }

    devserver::World& world_;
    ScreenReplies& replies_;
    std::set<std::string>& changers_;
};

/// The first of `list`'s objects whose `key` is `value`; null when none is.
nlohmann::json firstWith(const nlohmann::json& list, const char* key, const nlohmann::json& value)
{
    if (list.is_array())
        for (const auto& element : list)
            if (element.is_object() && element.value(key, nlohmann::json()) == value)
                return element;
    return nullptr;
}

/// The two methods the walks only call as the service refuses them (no category subscribed; a
/// group of someone else's), asked again as a screen asks when it succeeds: the seed account
/// subscribing to the first category of its city, and describing a group of its own.
void askAgainAccepted(devserver::World& world, ScreenReplies& replies, const nlohmann::json& account)
{
    const auto token = account.value("token", nlohmann::json());
    const auto category = replies.resultAt({"GetCityCategoryList", "/city_cat_list/0/sub_cat_list/0"});
    const auto ownGroup = firstWith(replies.resultAt({"GetUserGroup", ""}), "create_user", account.value("user_id", nlohmann::json()));
    const std::pair<const char*, nlohmann::json> calls[]{
        {"SetSubscribe", {{"token", token}, {"subscribe", nlohmann::json::array({category.value("cat_id", nlohmann::json())})}}},
        {"UpdateGroupInfo", {{"token", token}, {"group_id", ownGroup.is_object() ? ownGroup.value("id", nlohmann::json()) : nlohmann::json()},
                             {"group_desc", "周末一起开黑"}}},
    };
    for (const auto& [method, body] : calls)
        replies.replace(method, world.answer(method, body));
}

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

} // namespace

ScreenRecording recordScreens(const Arrivals& arrivals)
{
    // SQLite takes its heap only before it starts, which the world's store does.
    useUninstrumentedSqliteHeap();
    devserver::World world(devserver::defaultFixturesFolder());
    ScreenRecording recording;
    auto& replies = recording.replies;
    const auto signIn = signInSeedAccount(world);
    replies.keep("SignIn", signIn);
    ScreenHarness harness(signIn);
    const ScreenCatalog catalog(arrivals);
    const auto account = signIn.value("result", nlohmann::json::object());
    // A model no walk has asked for yet is asked for as the seed account.
    const auto fixtures = [&](const FixtureSource& source) {
        if (!replies.find(source.keptAs()))
            replies.keep(source.keptAs(), world.answer(source.method, fixtureRequest(world, replies, account, source)));
        return replies.resultAt(source);
    };
    // The walks that sign in (signed out, a visitor) are answered with the seed account's sign-in:
    // what they edit of the account later must not make another one of it.
    std::set<std::string> changers{"SignIn"};
    const auto useWorld = [&] { net::NetworkConfig::shared().setTransport(std::make_shared<RecordingTransport>(world, replies, changers)); };
    recording.seeds = PathExplorer(harness, catalog, useWorld, fixtures, [&] { return replies.size(); }).explore();
    askAgainAccepted(world, replies, account);
    return recording;
}

} // namespace fuzz
