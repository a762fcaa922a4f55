/*
 * Builds the table that maps method names to their handlers and supplies the replies and checks
 * those handlers share. Each add function enters its own group of methods into the table. A
 * handler returns a reply in the common shape of code, msg and result, or nullopt when it has none
 * of its own to give.
 */
#include "devserver/WorldMethods.h"

#include "devserver/WorldAppeals.h"
#include "devserver/WorldCategoryLists.h"
#include "devserver/WorldEnvelopes.h"
#include "devserver/WorldNotices.h"
#include "devserver/WorldUnpaidSignUps.h"

#include <cstdio>

namespace devserver {

// Gives back a fixture's refusal only when its case is tied to something besides the caller. A
// case whose "when" holds just "token" yields nullopt, while one that also names another field
// returns its reply. Replies with code "8000" are successes and never count.
std::optional<nlohmann::json> WorldCall::scriptedRefusal() const
{
    const auto scripted = fixtures.caseFor(method, body);
    if (!scripted || textOf(scripted->reply, "code") == "8000")
        return std::nullopt;
    for (const auto& [key, value] : scripted->when.items())
        if (key != "token")
            return scripted->reply;
    return std::nullopt;
}

const WorldMethodTable& worldMethods()
{
    // Built on the first call and shared, unchanged, by all later ones.
    static const WorldMethodTable table = [] {
        WorldMethodTable methods;
        addAccountMethods(methods);
        addPasswordResetMethods(methods);
        addSocialSignInMethods(methods);
        addTextedCodeMethods(methods);
        addRequestMethods(methods);
        addOrderMethods(methods);
        addAppealMethods(methods);
        addMoneyMethods(methods);
        addEnvelopeMethods(methods);
        addCouponMethods(methods);
        addPeopleMethods(methods);
        addGodMethods(methods);
        addFeedMethods(methods);
        addEventMethods(methods);
        addGroupMethods(methods);
        addGroupListMethods(methods);
        addNoticeMethods(methods);
        addReservationMethods(methods);
        addStoreMethods(methods);
        addVerificationMethods(methods);
        addGodPreferenceMethods(methods);
        addGodSwitchMethods(methods);
        addSubscriptionMethods(methods);
        addCategoryListMethods(methods);
        addAptitudeMethods(methods);
        addPhotoMethods(methods);
        addPresenceMethods(methods);
        // After the orders': it hands them every cancelling of anything but an unpaid sign-up.
        addUnpaidSignUpMethods(methods);
        return methods;
    }();
    return table;
}

nlohmann::json succeeded(nlohmann::json result, const std::string& msg)
{
    return {{"code", "8000"}, {"msg", msg}, {"result", std::move(result)}};
}

nlohmann::json refused(const std::string& code, const std::string& msg) { return {{"code", code}, {"msg", msg}, {"result", ""}}; }

nlohmann::json notSignedIn() { return refused("10001", "请先登录"); }

// Whole years lived by the service's date at that time: born 2000-06-15 gives 23 on 2024-06-14 and
// 24 a day later. Malformed or future birthdays give an empty text.
std::string ageOn(const std::string& birthday, std::time_t time)
{
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (birthday.size() != 10 || std::sscanf(birthday.c_str(), "%4u-%2u-%2u", &year, &month, &day) != 3 || month < 1 ||
        month > 12 || day < 1 || day > 31)
        return {};
    const auto today = serviceTime(time);
    const auto thisYear = static_cast<unsigned>(std::stoul(today.substr(0, 4)));
    // Month and day compare correctly as text because both are zero-padded.
    const bool hadBirthday = today.substr(5, 5) >= birthday.substr(5, 5);
    // Turns away dates still to come before the unsigned subtraction below, which would otherwise
    // wrap round to a huge age.
    if (year > thisYear || (year == thisYear && !hadBirthday))
        return {};
    return std::to_string(thisYear - year - (hadBirthday ? 0 : 1));
}

} // namespace devserver
