/*
 * Runs SignedInSession::start with the options of four callers and with records that carry no
 * usable token, and checks what is stored and when the flow closes. Both tests use the presented
 * flow of SignInFlowTest and share process-wide state: the user defaults, the cache manager and
 * MySelfSingleton. Each pass of the caller table therefore resets that state before it calls
 * start. The token, the number, the flags and the events are checked right after the call, the
 * closing and the IM login only once the clock has advanced.
 */
#include "SignInFlowTest.h"

#include "KvrNestCacheManager.h"
#include "ViewControllers/NewSplashScreenViewController/SignedInSession.h"

#include "foundation/UserDefaults.h"

namespace kvr::test {
namespace {

class SignedInSessionTest : public SignInFlowTest {};

TEST_F(SignedInSessionTest, EveryCallerStoresTheUserAndClosesTheFlowItsWay)
{
    struct Caller {
        const char* name;
        SignedInSessionOptions options;
        // Empty means that start must leave the key unset; the key is removed before each pass.
        std::optional<std::string> remembered;
        bool flagsRaised;
    };
    SignedInSessionOptions phone;
    phone.rememberedPhone = "138 0013 8000";
    phone.resetFirstLoadFlags = true;
    phone.animated = false;
    SignedInSessionOptions social;
    // The number expected for this caller has no spaces, while the phone caller's text is kept
    // with the spaces it was given.
    social.rememberSessionMobile = true;
    social.resetFirstLoadFlags = true;
    SignedInSessionOptions binding;
    binding.notice = "您已经是Kestrova用户";
    SignedInSessionOptions signUp;
    signUp.successEvent = "register_app_success";
    const Caller callers[] = {
        {"phone sign-in", phone, "138 0013 8000", true},
        {"QQ sign-in", social, "13800138000", true},
        {"binding", binding, std::nullopt, false},
        {"sign-up", signUp, std::nullopt, false},
    };
    for (const auto& caller : callers) {
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        // The binding pass expects no number, so the one stored by the pass before it has to go
        // first.
        defaults.removeObjectForKey("userIphoneNum");
        KvrNestCacheManager::defaultManager().archiveViewControllerFirstLoadSettings({});
        MySelfSingleton::touristLogin();
        resetServices();
        presentFlow();

        EXPECT_TRUE(SignedInSession::start(user(), *signIn, caller.options)) << caller.name;
        EXPECT_EQ(MySelfSingleton::sharedInstance().token(), kUserToken) << caller.name;
        EXPECT_EQ(defaults.stringForKey("userIphoneNum"), caller.remembered) << caller.name;
        EXPECT_EQ(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().timeLineFirstLoad, caller.flagsRaised)
            << caller.name;
        const auto recorded = events();
        EXPECT_EQ(recorded, caller.options.successEvent ? std::vector<std::string>{*caller.options.successEvent}
                                                        : std::vector<std::string>{})
            << caller.name;
        if (caller.options.notice) {
            // Nothing closes until the notice has shown for a second.
            runUntilIdle();
            EXPECT_EQ(hudTexts(*signIn->view()), std::vector<std::string>{*caller.options.notice});
            advance(0.9);
            EXPECT_FALSE(flowClosed()) << caller.name;
            EXPECT_TRUE(imAccount().empty()) << caller.name;  // the IM login waits for the dismissal
        }
        // For the binding caller this leads from 0.9 to 2.9 seconds, past the end of its notice.
        advance(2);
        EXPECT_TRUE(flowClosed()) << caller.name;
        EXPECT_EQ(imAccount(), kUserToken) << caller.name;
    }
}

TEST_F(SignedInSessionTest, ARecordWithoutATokenStoresNothing)
{
    presentFlow();
    // The options ask for another number, so finding this one afterwards shows that a record
    // without a token stops start before it writes.
    ns::UserDefaults::standardUserDefaults().setString("138 0013 8000", "userIphoneNum");
    SignedInSessionOptions options;
    options.rememberedPhone = "139 0000 0000";
    for (const auto& record : {nlohmann::json{{"token", ""}, {"mobile", "13900000000"}}, nlohmann::json("8000"), nlohmann::json()}) {
        EXPECT_FALSE(SignedInSession::start(record, *signIn, options));
        advance(2);
        EXPECT_FALSE(flowClosed());
        EXPECT_TRUE(MySelfSingleton::sharedInstance().token().empty() || MySelfSingleton::sharedInstance().isGuest());
        EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey("userIphoneNum"), "138 0013 8000");
    }
}

} // namespace
} // namespace kvr::test
