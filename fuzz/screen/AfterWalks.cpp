#include "screen/AfterWalks.h"

#include "screen/SeedAccount.h"

#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/EventRequests.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/HttpRequest/StoreRequests.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/HttpRequest/WalletRequests.h"

#include "devserver/ServiceTime.h"
#include "devserver/World.h"

#include "foundation/JsonFields.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {
namespace {

/// The first of `list`'s objects whose `key` is `value`; null when none is.
nlohmann::json firstWith(const nlohmann::json& list, const char* key, const nlohmann::json& value)
{
    if (list.is_array())
        for (const auto& element : list)
            if (element.is_object() && element.value(key, nlohmann::json()) == value)
                return element;
    return nullptr;
}

/// Whether `reply` is the service's success.
bool succeeded(const nlohmann::json& reply) { return reply.is_object() && reply.value("code", nlohmann::json()) == "8000"; }

/// The first element of `list`; null when it holds none.
nlohmann::json firstOf(const nlohmann::json& list) { return list.is_array() && !list.empty() ? list.front() : nlohmann::json(); }

/// `value` where it is a text; empty otherwise.
std::string textOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

/// The value at `key` of `object`; null where it holds none.
nlohmann::json valueAt(const nlohmann::json& object, const char* key)
{
    const auto* field = ns::json::fieldAt(object, key);
    return field ? *field : nlohmann::json();
}

using ns::json::textOrEmpty;

/// The newcomer's sign-up.
constexpr char kSignUpPurpose[] = "1";
constexpr char kNewPassword[] = "123456";
/// What the object store keeps a picture and a video uploaded under.
constexpr char kPictureKey[] = "upload/walk-picture.jpg";
constexpr char kVideoKey[] = "upload/walk-video.mp4";
/// What a person fills in: a bank card's number and its branch, the sum
/// of a withdrawal and of a red envelope, and a text of a few characters.
constexpr char kCardNumber[] = "6222021234567890123";
constexpr char kBranchBank[] = "陆家嘴支行";
constexpr char kWithdrawal[] = "100.00";
constexpr char kEnvelopeSum[] = "10";
constexpr char kText[] = "周末一起开黑";
/// The pay types of the account's own balance and of the wallet app.
constexpr char kBalancePayType[] = "3";
constexpr char kWalletPayType[] = "5";

/// What the requests are made from: the seed account's sign-in, the replies kept so far, the
/// world's clock and the world's reply to the request its screen sent just before (FilledInForm).
struct FormContext {
    const nlohmann::json& account;
    const ScreenReplies& replies;
    std::time_t now;
    nlohmann::json before = nullptr;

    std::string token() const { return textOrEmpty(account, "token"); }
    /// The seed account's `key` in its sign-in.
    std::string seed(const char* key) const { return textOrEmpty(account, key); }
    /// The part of the kept reply to `method` at `pointer` in its result.
    nlohmann::json at(const char* method, const char* pointer) const { return replies.resultAt({method, pointer}); }
    /// The service's time `hours` from now, on the hour, on its clock face.
    std::string hoursAhead(int hours) const { return devserver::serviceTime((now / 3600 + hours) * 3600); }
    /// The first of the buyer's orders whose `flag` is "1".
    std::string buyerOrderWith(const char* flag) const { return textOrEmpty(firstWith(at("GetBuyerOrderList", "/order_list"), flag, "1"), "id"); }
};

using MakeRequest = std::function<std::shared_ptr<kvr::KVRZPRRequest>(const FormContext&)>;

/// A form's request, and the one its screen or the screen's opener sends just before, whose change
/// or reply it is made from (a code texted to the number it signs up, the gods' responses to a
/// request, one of which it chooses).
struct FilledInForm {
    template <typename Made>
    FilledInForm(Made made) : request(std::move(made))
    {
    }
    template <typename Made, typename SentBefore>
    FilledInForm(Made made, SentBefore sentBefore) : request(std::move(made)), before(std::move(sentBefore))
    {
    }

    MakeRequest request;
    MakeRequest before;
};

template <typename Request, typename... Fields>
std::shared_ptr<kvr::KVRZPRRequest> make(Fields&&... fields)
{
    return std::make_shared<Request>(std::forward<Fields>(fields)...);
}

/// The category the seed account plays first, the god it saw first in it, and a place of its own.
nlohmann::json firstCategory(const FormContext& form) { return form.at("GetCityCategoryList", "/city_cat_list/0/sub_cat_list/0"); }
nlohmann::json firstGod(const FormContext& form) { return form.at("GetCategoryGodList", "/0"); }
nlohmann::json firstPlace(const FormContext& form) { return form.at("GetUserFavoritePoi", "/0"); }

/// The first aptitude of the catalog the seed account has not applied for.
nlohmann::json aptitudeNotHeld(const FormContext& form)
{
    const auto held = form.at("GetMemberInfo", "/cert_list");
    const auto groups = form.at("GetCertList", "");
    if (groups.is_array())
        for (const auto& group : groups)
            for (const auto& aptitude : valueAt(group, "cert_list"))
                if (firstWith(held, "cert_id", valueAt(aptitude, "id")).is_null())
                    return aptitude;
    return nullptr;
}

/// Each method's request, in the order they are asked: the bank account before the withdrawal it
/// takes, a request published before a god's response to it is chosen, a photo uploaded before it
/// is deleted.
std::vector<FilledInForm> formsFilledIn()
{
    using namespace kvr;
    return {
        [](const FormContext& f) {
            return make<BankAccountSettingRequest>(f.token(), textOf(f.at("GetBankList", "/0/bankname")), f.seed("name"),
                                                   kCardNumber, kBranchBank, f.seed("mobile_city"));
        },
        [](const FormContext& f) { return make<ApplyGetCashRequest>(f.token(), kWithdrawal); },
        [](const FormContext& f) { return make<BuyerPlayOrderShenSuRequest>(f.token(), f.buyerOrderWith("is_can_shenshu"), kText); },
        [](const FormContext& f) { return make<CancelPlayOrderRequest>(f.token(), f.buyerOrderWith("is_can_cancel"), kText); },
        {[](const FormContext& f) {
             return make<SignUpRequest>(kNewcomerMobile, kNewPassword, f.seed("nickname"), "", f.seed("gender"), f.seed("birthday"), "", "1", "1",
                                        "", kPictureKey, kTextedCode);
         },
         [](const FormContext&) { return make<SendVericodeRequest>(kNewcomerMobile, kSignUpPurpose, "1"); }},
        [](const FormContext& f) {
            return make<CompleteUserInfoRequest>(f.token(), "", f.seed("nickname"), f.seed("gender"), f.seed("birthday"), kPictureKey, "");
        },
        [](const FormContext& f) {
            return make<ChatRedEnvelopeRequest>(f.token(), textOrEmpty(f.at("GetFavoritesList", "/favorites_list/0"), "user_token"), kEnvelopeSum,
                                                "1", "1");
        },
        [](const FormContext& f) { return make<LoveGodRequest>(f.token(), textOrEmpty(firstGod(f), "god_id")); },
        [](const FormContext& f) {
            const auto place = firstPlace(f);
            return make<CreateGroupRequest>(f.token(), "", kText, kText, textOrEmpty(place, "poi_name"), textOrEmpty(place, "lat"),
                                            textOrEmpty(place, "lng"), kPictureKey, "");
        },
        [](const FormContext& f) {
            const auto place = firstPlace(f);
            return make<CreatePlayOrderV3Request>(f.token(), textOrEmpty(firstGod(f), "god_id"), f.hoursAhead(24), f.hoursAhead(26), "0",
                                                  kWalletPayType, "", textOrEmpty(firstOf(valueAt(firstGod(f), "cat_list")), "cat_id"),
                                                  textOrEmpty(place, "poi_name"), textOrEmpty(place, "lat"), textOrEmpty(place, "lng"),
                                                  textOrEmpty(place, "address"));
        },
        [](const FormContext& f) {
            const auto place = firstPlace(f);
            const auto category = firstCategory(f);
            return make<CustomerRequestGodRequest>(f.token(), textOrEmpty(category, "cat_id"), "", "2", "", f.seed("mobile_city"),
                                                   textOrEmpty(place, "poi_name"), f.hoursAhead(24), "2", textOrEmpty(place, "lat"),
                                                   textOrEmpty(place, "lng"), textOrEmpty(place, "address"), kText,
                                                   textOrEmpty(firstOf(valueAt(category, "search_level")), "key"));
        },
        {[](const FormContext& f) {
             const auto response = firstOf(valueAt(valueAt(f.before, "result"), "response_list"));
             return make<CustomerConfirmResponseV3Request>(f.token(), textOrEmpty(valueAt(response, "god_info_in_response"), "cat_price"),
                                                           textOrEmpty(response, "response_id"), "", textOrEmpty(response, "hours"), kWalletPayType);
         },
         [](const FormContext& f) { return make<CustomerGetResponseListRequest>(f.token(), textOf(f.at("CustomerRequestGod", "/play_order_id"))); }},
        [](const FormContext& f) { return make<CreateVideoFeedRequest>(f.token(), kText, 0.0, 0.0, "200", "200", kVideoKey, ""); },
        [](const FormContext& f) { return make<FinishedShareSnsRequest>(f.token(), "wx", ""); },
        [](const FormContext& f) { return make<GetReserveOrderRequest>(f.token(), textOrEmpty(f.at("GetReserveList", "/reserve_list/0"), "id")); },
        // An event's order signed up for through the wallet app waits for its payment, which its
        // detail then makes from the balance.
        {[](const FormContext& f) {
             return make<KvrEventPayRequest>(f.token(), textOrEmpty(valueAt(f.before, "result"), "play_order_id"), kBalancePayType);
         },
         [](const FormContext& f) {
             return make<OrderKvrEventRequest>(f.token(), textOrEmpty(f.at("GetActiveToFace", ""), "activity_id"),
                                               textOrEmpty(f.at("GetActiveToFace", "/sub_item/0"), "id"), kWalletPayType,
                                               std::vector<KvrEventOrderField>{});
         }},
        [](const FormContext& f) { return make<UploadMyselfPhotoRequest>(f.token(), kPictureKey); },
        [](const FormContext& f) { return make<DeleteUserPhotoRequest>(f.token(), textOrEmpty(f.at("UploadUserPhoto", ""), "id")); },
        [](const FormContext& f) { return make<SetUserCoverImageRequest>(f.token(), kPictureKey); },
        [](const FormContext& f) { return make<UpdateMyselfAvatarRequest>(f.token(), kPictureKey); },
        [](const FormContext& f) { return make<UpdateGodCityRequest>(f.token(), f.seed("mobile_city")); },
        [](const FormContext& f) {
            return make<UpdateUserDetailV3Request>(f.token(), f.seed("nickname"), f.seed("birthday"), f.seed("sign"), f.seed("position"),
                                                   f.seed("school"), kText);
        },
        [](const FormContext& f) {
            const auto aptitude = aptitudeNotHeld(f);
            return make<ApplyAptitudeRequest>(f.token(), textOrEmpty(aptitude, "id"), textOf(firstOf(valueAt(aptitude, "level_options"))),
                                              std::vector<std::string>{kPictureKey}, kText);
        },
        [](const FormContext& f) {
            return make<AuthenticationRequest>(f.token(), f.seed("name"), kPictureKey, kPictureKey, kIdCardNumber);
        },
    };
}

} // namespace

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

void askFormsFilledIn(devserver::World& world, ScreenReplies& replies, const nlohmann::json& account)
{
    // The form sent in `in`, from the seed account signed in there as `signedIn`.
    const auto send = [&replies](devserver::World& in, const nlohmann::json& signedIn, const FilledInForm& form) {
        const auto ask = [&in](const kvr::KVRZPRRequest& request) { return in.answer(request.methodName(), request.requestBody()); };
        FormContext context{signedIn, replies, in.now()};
        if (form.before)
            context.before = ask(*form.before(context));
        return ask(*form.request(context));
    };
    for (const auto& form : formsFilledIn()) {
        // Made once for its method's name: a request only reads what it is made from.
        const auto method = form.request({account, replies, world.now()})->methodName();
        // A refusal the walks met (an order paid already) is asked again as the filled-in form.
        const auto* kept = replies.find(method);
        if (kept && succeeded(*kept))
            continue;
        auto reply = send(world, account, form);
        // What the walks changed (a balance spent, an order cancelled, a seat given up) may have
        // taken what the form needs: the seed world, untouched by them, is asked then.
        if (!succeeded(reply)) {
            devserver::World seed(devserver::defaultFixturesFolder());
            giveSeedAccountARealName(seed);
            auto again = send(seed, signInSeedAccount(seed).value("result", nlohmann::json::object()), form);
            if (succeeded(again))
                reply = std::move(again);
        }
        if (!kept || succeeded(reply))
            replies.replace(method, reply);
    }
}

} // namespace fuzz
