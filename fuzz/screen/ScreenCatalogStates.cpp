// The catalog's screens that need a state the seed account never has, or a model that only a
// screen the fuzzer cannot open passes on: each is made as its opener makes it, its model from the
// part of a real reply that the opener takes it from.
#include "screen/ScreenCatalog.h"
#include "screen/SeedAccount.h"

#include "MainTabBarController.h"
#include "Models/GodModels.h"
#include "Models/AccountModels.h"
#include "Models/AptitudeContainer.h"
#include "Models/FeedsListViewModel.h"
#include "Models/GroupDetail.h"
#include "Models/HomePageCategory.h"
#include "Models/KvrEventMain.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/IWantNavigationController.h"
#include "Navigation/NewSplashScreenNavigationController.h"
#include "Navigation/OrderAndSelectGodNavigationController.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEAudioChatViewController.h"
#include "Vender/KvrAssetsPicker/SLPreviewImageViewController.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatViewController.h"
#include "ViewControllers/AddFriendViewController/AddFriendViewController.h"
#include "ViewControllers/AddGroupViewController/AddGroupViewController.h"
#include "ViewControllers/AllCategoryViewController/AllCategoryViewController.h"
#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"
#include "ViewControllers/CancelOrderViewController/CancelOrderViewController.h"
#include "ViewControllers/CreateFeedViewController/CreateFeedViewController.h"
#include "ViewControllers/CreateGroupStepOneViewController/CreateGroupStepOneViewController.h"
#include "ViewControllers/CreateGroupStepThreeViewController/CreateGroupStepThreeViewController.h"
#include "ViewControllers/CreateGroupStepTwoViewController/CreateGroupStepTwoViewController.h"
#include "ViewControllers/CreateVideoFeedViewController/CreateVideoFeedViewController.h"
#include "ViewControllers/ForgetPasswordNextStepViewController/ForgetPasswordNextStepViewController.h"
#include "ViewControllers/ForthwithPlaceholderZpBViewController/ForthwithPlaceholderZpBViewController.h"
#include "ViewControllers/GodAptitudeDetailViewController/GodAptitudeDetailViewController.h"
#include "ViewControllers/GodZpViewController/GodZpViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"
#include "ViewControllers/GroupManagementViewController/GroupManagementViewController.h"
#include "ViewControllers/GroupMemberViewController/GroupMemberViewController.h"
#include "ViewControllers/GroupSettingsMemberViewController/GroupSettingsMemberViewController.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewController.h"
#include "ViewControllers/HistoryCouponsViewController/HistoryCouponsViewController.h"
#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"
#include "ViewControllers/IphoneBindViewController/IphoneBindViewController.h"
#include "ViewControllers/KVRGroupMoreViewController/KVRGroupMoreViewController.h"
#include "ViewControllers/KVRRecordViewController/KVRRecordViewController.h"
#include "ViewControllers/KvrEventViewController/KvrEventViewController.h"
#include "ViewControllers/KvrUserDealViewController/KvrUserDealViewController.h"
#include "ViewControllers/MapGodListViewController/MapGodListViewController.h"
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotify.h"
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewModel.h"
#include "ViewControllers/MessageOfficialWebViewController/MessageOfficialWebViewController.h"
#include "ViewControllers/MessageOneYuanWebViewController/MessageOneYuanWebViewController.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"
#include "ViewControllers/OneYuanCompeteOrderViewController/MessageOneYuan.h"
#include "ViewControllers/ModifyBindingIphoneViewController/ModifyBindingIphoneViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewModel.h"
#include "ViewControllers/NearbyStoresViewController/NearbyStoresViewController.h"
#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"
#include "ViewControllers/NewUserGuideInfoViewController/NewUserGuideInfoViewController.h"
#include "ViewControllers/OrderAndSelectGodViewController/OrderAndSelectGodViewController.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"
#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"
#include "ViewControllers/PerfectPasswordViewController/PerfectPasswordViewController.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"
#include "ViewControllers/RateDetailViewController/RateDetailViewController.h"
#include "ViewControllers/RecordViewController/RecordViewController.h"
#include "ViewControllers/ReportFeedViewController/ReportFeedViewController.h"
#include "ViewControllers/RequestJoinGroupViewController/RequestJoinGroupViewController.h"
#include "ViewControllers/SearchShopViewController/SearchShopViewController.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"
#include "ViewControllers/StartViewController/StartViewController.h"
#include "ViewControllers/VipCardViewController/VipCardViewController.h"

#include "foundation/DataRoot.h"
#include "foundation/JsonFields.h"
#include "media/MoviePlayerViewController.h"
#include "ui/ActivityViewController.h"
#include "ui/Image.h"
#include "ui/ImageCropViewController.h"
#include "ui/VideoEditorController.h"

namespace fuzz {
namespace {

// The place and position handed to both the second and the third step of creating a group, so that
// the two steps are opened on the same choice.
constexpr char kPlace[] = "网吧";
// Latitude first, then longitude: the second value is above 90 and could not be a latitude.
constexpr svc::map::Coordinate kPeoplesSquare{31.2304, 121.4737};

using Make = std::function<ui::ViewControllerPtr(const nlohmann::json&)>;

/// The model `fixture` describes (a default one when it is no object).
template <class Model>
std::shared_ptr<Model> modelOf(const nlohmann::json& fixture)
{
    // The fallback means that the result is never null, which is why the entries below dereference
    // it unchecked. A default model can still have unset fields, so an optional such as hx_groupid
    // needs its own handling where a plain value is wanted.
    auto model = kvr::KvrModelMapper::modelFromJson<Model>(fixture);
    return model ? model : std::make_shared<Model>();
}

// Puts an entry together for a screen that is made from a reply and selects no tab. Nothing is
// looked up here: `source` only says where the model is to come from, and `make` receives the JSON
// found there when the screen is opened.
ScreenCatalog::Entry withModel(std::string name, FixtureSource source, Make make)
{
    return {std::move(name), std::move(make), -1, std::move(source)};
}

/// An entry made after the seed account has left: a visitor holds the guest token; signed out,
/// there is no token at all.
ScreenCatalog::Entry signedOut(std::string name, bool visitor, std::function<ui::ViewControllerPtr()> make)
{
    // All of this runs when the entry is made, not when the catalog is built, so listing these
    // screens leaves the account signed in. `make` comes last, so the controller is constructed
    // when the account has already left.
    return {std::move(name), [visitor, make = std::move(make)](const nlohmann::json&) {
                // Changes the shared session, not a copy of it, and nothing in the entry signs the
                // account back in: a later entry that reads the session needs a fresh sign-in
                // first.
                kvr::MySelfSingleton::logout();
                // Comes after logout, which leaves the guest token that a visitor keeps; clearing
                // the token first would not get rid of that one.
                if (!visitor)
                    kvr::MySelfSingleton::sharedInstance().setToken(std::nullopt);
                return make();
            }};
}

// The three group sources ask for the same method and differ in which group they want: the
// management screen needs one that the seed account owns, the member's settings one that it has
// joined, and the rest take the plain reply.
const FixtureSource kGroup{"GetGroupDetail", ""};
const FixtureSource kOwnGroup{"GetGroupDetail", "", "", "own"};
const FixtureSource kJoinedGroup{"GetGroupDetail", "", "", "joined"};
// The first feed of the list. Reporting a feed and playing its video both start from it, so the
// two screens see the same model.
const FixtureSource kFeed{"GetDongTaiList", "/0"};

/// A picture as the photo picker hands one on: the placeholder avatar.
ui::ImagePtr pickedPicture() { return ui::Image::named("touxiang_moren"); }

} // namespace

// Adds the screens seen without an account, and the tab bar as a visitor sees it. The name
// prefixes matter: "visitor/MainTabBarController/0" and "MainTabBarController/0" make the same
// class in different sessions, and find() tells them apart by the name alone.
void ScreenCatalog::addSignedOutScreens()
{
    entries_.push_back(signedOut("signedOut/StartViewController", false, [] { return std::make_shared<kvr::StartViewController>(); }));
    entries_.push_back(signedOut("signedOut/NewSplashScreenViewController", false, [] {
        // The entry hands out the navigation controller, not the splash screen inside it, so that
        // the screen has the container it is pushed and popped in.
        return std::make_shared<kvr::NewSplashScreenNavigationController>(std::make_shared<kvr::NewSplashScreenViewController>());
    }));
    // This screen and the next belong to signing up, so they take the newcomer's number rather
    // than the seed account's.
    entries_.push_back(signedOut("signedOut/PerfectPasswordViewController", false, [] {
        return std::make_shared<kvr::PerfectPasswordViewController>(kNewcomerMobile, "", kTextedCode);
    }));
    entries_.push_back(signedOut("signedOut/PerfectUserInfoViewController", false, [] {
        return std::make_shared<kvr::PerfectUserInfoViewController>(kNewcomerMobile, "123456", "", kTextedCode);
    }));
    // Resetting a password is for an account that exists, hence the seed account's number here.
    entries_.push_back(signedOut("signedOut/ForgetPasswordNextStepViewController", false, [] {
        return std::make_shared<kvr::ForgetPasswordNextStepViewController>(kSeedMobile, true, kTextedCode);
    }));
    // signedOut() leaves `tab` at -1, so the entry is kept in a local and given its tab before it
    // is moved into the list. Without that step each of these entries would open on the tab bar's
    // default tab.
    for (long tab = 0; tab < kvr::MainTabBarController::kTabCount; ++tab) {
        auto visitor = signedOut("visitor/MainTabBarController/" + std::to_string(tab), true,
                                 [] { return std::make_shared<kvr::MainTabBarController>(); });
        visitor.tab = tab;
        entries_.push_back(std::move(visitor));
    }
}

// Adds the screens around a group. Those that act on an existing group are made from a group
// reply, chosen to match the role the screen is for; the steps of creating one need no reply and
// are given fixed choices.
void ScreenCatalog::addGroupScreens()
{
    entries_.push_back(withModel("GroupManagementViewController", kOwnGroup, [](const nlohmann::json& group) {
        return std::make_shared<kvr::GroupManagementViewController>(modelOf<kvr::GroupDetail>(group));
    }));
    entries_.push_back(withModel("GroupSettingsMemberViewController", kJoinedGroup, [](const nlohmann::json& group) {
        return std::make_shared<kvr::GroupSettingsMemberViewController>(modelOf<kvr::GroupDetail>(group));
    }));
    entries_.push_back(withModel("GroupSettingsUserViewController", kOwnGroup, [](const nlohmann::json& group) {
        return std::make_shared<kvr::GroupSettingsUserViewController>(modelOf<kvr::GroupDetail>(group));
    }));
    entries_.push_back(withModel("KVRGroupMoreViewController", kGroup, [](const nlohmann::json& group) {
        // The screen wants the view model, so the group is wrapped first. The callback does
        // nothing, as no opener stands behind the screen to act on it.
        return std::make_shared<kvr::KVRGroupMoreViewController>(std::make_shared<kvr::GroupDetailViewModel>(modelOf<kvr::GroupDetail>(group)),
                                                                 [] {});
    }));
    entries_.push_back(withModel("GroupMemberViewController", kGroup, [](const nlohmann::json& group) {
        // The id is handed on as the model has it, set or not. The model itself is a temporary
        // that lasts until the end of the statement, long enough for the field to be read.
        return std::make_shared<kvr::GroupMemberViewController>(modelOf<kvr::GroupDetail>(group)->hx_groupid);
    }));
    // The group's chat, where the members' list opens from.
    entries_.push_back(withModel("MessageViewController/group", kGroup, [history = history_](const nlohmann::json& group) {
        // A session needs a plain text for its id, so an unset hx_groupid becomes an empty one
        // here instead of being dereferenced.
        const svc::im::Session session{modelOf<kvr::GroupDetail>(group)->hx_groupid.value_or(""), svc::im::SessionType::Team};
        // As in the chat with a person, the messages go in before the controller is made; here the
        // session is of type Team, so they arrive as said in the group.
        history->deliverHistory(session);
        return std::make_shared<kvr::MessageViewController>(session);
    }));
    entries_.push_back(made<kvr::CreateGroupStepOneViewController>("CreateGroupStepOneViewController"));
    // Opened directly, this step has no earlier step to hand it a place, so it gets the two
    // constants.
    entries_.push_back({"CreateGroupStepTwoViewController", [](const nlohmann::json&) {
                            return std::make_shared<kvr::CreateGroupStepTwoViewController>(kPlace, kPeoplesSquare);
                        }});
    // Takes the same pair as step two and one text more, the choice that step two would have
    // added.
    entries_.push_back({"CreateGroupStepThreeViewController", [](const nlohmann::json&) {
                            return std::make_shared<kvr::CreateGroupStepThreeViewController>(kPlace, kPeoplesSquare, "开黑");
                        }});
}

// Adds the screens of ordering and paying. The first few are made bare; the map and tab screens
// come inside the navigation controller that the app puts around them, and the last ones are made
// from a reply.
void ScreenCatalog::addOrderScreens()
{
    entries_.push_back(made<kvr::CancelOrderViewController>("CancelOrderViewController"));
    entries_.push_back(made<kvr::PaySuccessViewController>("PaySuccessViewController"));
    entries_.push_back(made<kvr::SelectGodDetailViewController>("SelectGodDetailViewController"));
    entries_.push_back(made<kvr::RecordViewController>("RecordViewController"));
    entries_.push_back(made<kvr::KVRRecordViewController>("KVRRecordViewController"));
    // The centre tab, which the tab bar never selects: its button opens the order screens instead.
    entries_.push_back({"OrderAndSelectGodViewController", [](const nlohmann::json&) {
                            // The navigation controller is what the tab holds, so the entry
                            // returns it with the order screen as its root.
                            return std::make_shared<kvr::OrderAndSelectGodNavigationController>(
                                std::make_shared<kvr::OrderAndSelectGodViewController>());
                        }});
    // The map the centre button opens where the account orders from the map, with its gods or not.
    for (const bool gods : {false, true})
        entries_.push_back({gods ? "IWantMapViewController/gods" : "IWantMapViewController", [gods](const nlohmann::json&) {
                                // `gods` is captured by value: the loop has ended by the time the
                                // entry is made, and each of the two entries has to keep its own
                                // setting.
                                return std::make_shared<kvr::IWantNavigationController>(std::make_shared<kvr::IWantMapViewController>(gods));
                            }});
    entries_.push_back(withModel("MapGodListViewController", {"SearchGods", ""}, [](const nlohmann::json& gods) {
        // The mapper gives pointers while the screen takes the gods by value, so each one is
        // copied into a list that is then moved into the controller. A reply without gods gives an
        // empty list.
        std::vector<kvr::God> list;
        for (const auto& god : kvr::KvrModelMapper::modelsFromJson<kvr::God>(gods))
            list.push_back(*god);
        return std::make_shared<kvr::MapGodListViewController>(std::move(list));
    }));
    // Both screens draw on GetActiveToFace, one on an item inside the reply. The literals decay to
    // const char*, so the two pairs have one type although the texts differ in length, which the
    // braced list requires.
    for (const auto& [name, item] : {std::pair{"KvrEventViewController/item", "/sub_item/0"}, std::pair{"OrderKvrEventViewController", ""}}) {
        // Whether the pair has a path also decides which class is made. The answer is kept in a
        // variable of its own because a lambda cannot capture a structured binding before C++20.
        const bool ordering = std::string_view(item).empty();
        // The return type is spelled out because the two branches return pointers to different
        // classes, from which none could be deduced.
        entries_.push_back(withModel(name, {"GetActiveToFace", item}, [ordering](const nlohmann::json& event) -> ui::ViewControllerPtr {
            if (ordering)
                return std::make_shared<kvr::OrderKvrEventViewController>(modelOf<kvr::KvrEvent>(event));
            return std::make_shared<kvr::KvrEventViewController>(modelOf<kvr::KvrEvent>(event));
        }));
    }
}

// Adds the remaining screens that the registry does not make. Some are made bare, some from a
// reply, and a few from the shared session as well; these last depend on who is signed in when
// they are opened.
void ScreenCatalog::addOtherStateScreens()
{
    entries_.push_back(made<kvr::AllCategoryViewController>("AllCategoryViewController"));
    entries_.push_back(made<kvr::ForthwithPlaceholderZpBViewController>("ForthwithPlaceholderZpBViewController"));
    entries_.push_back(made<kvr::NearbyStoresViewController>("NearbyStoresViewController"));
    entries_.push_back(made<kvr::SearchShopViewController>("SearchShopViewController"));
    entries_.push_back(made<kvr::IphoneBindViewController>("IphoneBindViewController"));
    entries_.push_back(made<kvr::AddFriendViewController>("AddFriendViewController"));
    entries_.push_back(made<kvr::AddGroupViewController>("AddGroupViewController"));
    entries_.push_back(made<kvr::HistoryCouponsViewController>("HistoryCouponsViewController"));
    entries_.push_back(made<kvr::KvrUserDealViewController>("KvrUserDealViewController"));
    // The category is the first of `city_cat` in the reply, mapped to the model that the home page
    // uses.
    entries_.push_back(withModel("GodZpViewController", {"GetCategoryList", "/city_cat/0"}, [](const nlohmann::json& category) {
        return std::make_shared<kvr::GodZpViewController>(modelOf<kvr::HomePageCategory>(category));
    }));
    // Only the group's id is passed on, and this is `id`, not the hx_groupid that the chat and the
    // members' list go by.
    entries_.push_back(withModel("RequestJoinGroupViewController", kGroup, [](const nlohmann::json& group) {
        return std::make_shared<kvr::RequestJoinGroupViewController>(modelOf<kvr::GroupDetail>(group)->id);
    }));
    // The buyer of an order as the god's order details show the buyer's rating.
    entries_.push_back(withModel("RateDetailViewController", {"GetSellerOrderList", "/0"}, [](const nlohmann::json& order) {
        // Both values are read from the order's JSON without a model in between, so the keys are
        // the service's field names and have to follow any change in the reply.
        return std::make_shared<kvr::RateDetailViewController>(ns::json::textOrEmpty(order, "user_id"), ns::json::textOrEmpty(order, "user_comment_rate"));
    }));
    // A guide a system notice links to.
    entries_.push_back(withModel("NewUserGuideInfoViewController", {"GetAppSettings", ""}, [](const nlohmann::json& settings) {
        // The title is fixed, while the page is the share link from the settings, so the screen
        // opens a link that a reply really carried.
        return std::make_shared<kvr::NewUserGuideInfoViewController>("新手指南", ns::json::textOrEmpty(settings, "app_share_url"));
    }));
    entries_.push_back(made<kvr::ModifyBindingIphoneViewController>("ModifyBindingIphoneViewController"));
    entries_.push_back({"ApplyGodViewController", [](const nlohmann::json&) { return std::make_shared<kvr::ApplyGodViewController>("1"); }});
    entries_.push_back({"VipCardViewController", [](const nlohmann::json&) {
                            // The session is read inside the function, so the card shows the
                            // mobile and binding of the account signed in at that moment, not at
                            // the building of the catalog. Any `isbind` other than "1" counts as
                            // not bound.
                            auto& session = kvr::MySelfSingleton::sharedInstance();
                            return std::make_shared<kvr::VipCardViewController>(
                                std::make_shared<kvr::ModifyVipViewModel>(session.mobile(), session.isbind() == "1"));
                        }});
    // The seed account's own aptitude, online, opened from its list of aptitudes.
    entries_.push_back(withModel("ModifyMyselfAptitudeViewController", {"GetCertList", "/0/cert_list/0"}, [](const nlohmann::json& aptitude) {
        // Two models meet here: the aptitude from the reply, and the account's own one from the
        // session. The first of the list is used, and a blank one where the list is unset or
        // empty; `!mine` has to be tested first, since `mine->empty()` needs a list to look at.
        const auto& mine = kvr::MySelfSingleton::sharedInstance().cert_list();
        return std::make_shared<kvr::ModifyMyselfAptitudeViewController>(
            modelOf<kvr::Aptitude>(aptitude), !mine || mine->empty() ? std::make_shared<kvr::MyselfAptitude>() : mine->front(), false);
    }));
    entries_.push_back(withModel("GodAptitudeDetailViewController", {"GetGodPlayCatStatus", "/cat_list/0"}, [](const nlohmann::json& category) {
        // An account without a god model has no id to pass, so the screen gets an unset one
        // instead of a null pointer being followed.
        const auto& god = kvr::MySelfSingleton::sharedInstance().god_model();
        return std::make_shared<kvr::GodAptitudeDetailViewController>(modelOf<kvr::GodCategory>(category), god ? god->god_id : std::nullopt);
    }));
    entries_.push_back(withModel("ReportFeedViewController", kFeed, [](const nlohmann::json& feed) {
        // The report screen takes the feed as the list shows it, so the mapped feed is wrapped in
        // the list's view model.
        return std::make_shared<kvr::ReportFeedViewController>(std::make_shared<kvr::FeedsListViewModel>(modelOf<kvr::Feed>(feed)));
    }));
    // A call the seed account makes to a person, and one that person makes to it.
    for (const bool video : {false, true})
        entries_.push_back(withModel(video ? "ZIZEVideoChatViewController" : "ZIZEAudioChatViewController", {"GetUserProfile", ""},
                                     [video](const nlohmann::json& profile) -> ui::ViewControllerPtr {
                                         // Borrows `profile` by reference, which suffices because
                                         // the helper is used only within this call; it must not
                                         // be stored in the controller.
                                         const auto text = [&profile](const char* key) { return ns::json::textOrEmpty(profile, key); };
                                         // The video screen comes from its own factory function
                                         // and the audio screen from a constructor, so the
                                         // branches cannot be merged and the lambda names its
                                         // return type.
                                         if (video)
                                             return kvr::ZIZEVideoChatViewController::initWithCaller(text("token"), 1, text("nickname"), text("avatar"));
                                         return std::make_shared<kvr::ZIZEAudioChatViewController>(text("token"), text("nickname"), text("avatar"));
                                     }));
}

// Adds the screens that work on a picture or a video. Whatever a picker, a camera or an editor
// would have handed them is supplied directly, so none of those has to be walked through first.
void ScreenCatalog::addMediaScreens()
{
    // The picture is fetched inside the function, so it is looked up at each opening and not while
    // the catalog is being built.
    entries_.push_back({"CreateFeedViewController", [](const nlohmann::json&) { return std::make_shared<kvr::CreateFeedViewController>(pickedPicture()); }});
    entries_.push_back({"ImageCropViewController", [](const nlohmann::json&) { return std::make_shared<ui::ImageCropViewController>(pickedPicture()); }});
    entries_.push_back({"SLPreviewImageViewController", [](const nlohmann::json&) { return std::make_shared<kvr::SLPreviewImageViewController>(false); }});
    entries_.push_back(made<ui::VideoEditorController>("VideoEditorController"));
    // The video editor's output, before it has been written.
    entries_.push_back({"CreateVideoFeedViewController", [](const nlohmann::json&) {
                            // Only the path is put together here and no file is created, so the
                            // screen has to cope with a video that is not there yet.
                            return std::make_shared<kvr::CreateVideoFeedViewController>(ns::DataRoot::temporary() / "edited.mp4");
                        }});
    entries_.push_back(withModel("MoviePlayerViewController", kFeed, [](const nlohmann::json& feed) {
        // The address is taken from the view model rather than from the feed itself. The view
        // model is a temporary that is gone once the player has been constructed.
        return std::make_shared<media::MoviePlayerViewController>(kvr::FeedsListViewModel(modelOf<kvr::Feed>(feed)).feedVideoURL);
    }));
    // What a photo's share button hands on.
    entries_.push_back({"ActivityViewController", [](const nlohmann::json&) {
                            // The vector is written out in full because make_shared cannot deduce
                            // a type from a braced list; it holds the one picture being shared.
                            return std::make_shared<ui::ActivityViewController>(std::vector<ui::ActivityViewController::Item>{pickedPicture()});
                        }});
}

// Adds the pages that the notice channels open. Unlike the other modelled screens they take their
// data from `arrivals` and not from a reply, so they ignore the fixture and their entries name no
// source for it.
void ScreenCatalog::addNoticePages(const Arrivals& arrivals)
{
    // Read now and copied into the function, which therefore does not refer to the `arrivals`
    // parameter after the constructor has returned.
    const auto official = arrivals.dataFrom("OfficialNotice");
    entries_.push_back({"MessageOfficialWebViewController", [official](const nlohmann::json&) {
                            // The model is mapped afresh at each opening, so nothing that one walk
                            // does to it reaches the next. modelOf() never gives null, so the
                            // dereference holds even for a notice without usable data.
                            return std::make_shared<kvr::MessageOfficialWebViewController>(
                                kvr::MessageOfficialNotifyViewModel(*modelOf<kvr::MessageOfficialNotify>(official)));
                        }});
    // The same arrangement for the other channel, with its own notice, model and view model; the
    // two entries share no data.
    const auto oneYuan = arrivals.dataFrom("OneYuanGrab");
    entries_.push_back({"MessageOneYuanWebViewController", [oneYuan](const nlohmann::json&) {
                            return std::make_shared<kvr::MessageOneYuanWebViewController>(
                                kvr::MessageOneYuanCompeteViewModel(*modelOf<kvr::MessageOneYuan>(oneYuan)));
                        }});
}

} // namespace fuzz
