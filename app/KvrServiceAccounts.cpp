/*
 * Maps between the service's account kinds and the ids configured for them, and answers questions
 * about an id from that mapping. The id tests go through accountOfId, which searches one table of
 * kinds and settings fields. The settings are fetched anew on each call, so newly installed ones
 * take effect at the next call.
 */
#include "KvrServiceAccounts.h"

#include "KvrNestCacheManager.h"
#include "KvrSettings.h"
#include "PhoneNumber.h"

#include <algorithm>
#include <iterator>

namespace kvr {
namespace {

struct AccountSetting {
    KvrSystemAccount account;
    std::string KvrSettings::*id;
};

// accountId uses its search result without testing for the end, so a kind added to the enum needs
// a row here.
constexpr AccountSetting kAccounts[] = {
    {KvrSystemAccount::GrabOrderNotice, &KvrSettings::grabOrderNoticeAccount},
    {KvrSystemAccount::OrderRequest, &KvrSettings::orderRequestAccount},
    {KvrSystemAccount::OrderStatus, &KvrSettings::orderStatusAccount},
    {KvrSystemAccount::SystemNotice, &KvrSettings::systemNoticeAccount},
    {KvrSystemAccount::OfficialNotice, &KvrSettings::officialNoticeAccount},
    {KvrSystemAccount::OneYuanGrab, &KvrSettings::oneYuanGrabAccount},
    {KvrSystemAccount::CombinedNotice, &KvrSettings::combinedNoticeAccount},
    {KvrSystemAccount::OfficialCustomerService, &KvrSettings::officialCustomerServiceAccount},
    {KvrSystemAccount::GodCustomerService, &KvrSettings::godCustomerServiceAccount},
};

std::string joined(std::string host, std::string_view path)
{
    // One slash is dropped when both sides bring one: "host/" and "/a.png" give "host/a.png". With
    // none on either side, none is added.
    if (host.ends_with('/') && path.starts_with('/'))
        path.remove_prefix(1);
    return host.append(path);
}

} // namespace

std::string KvrServiceAccounts::accountId(KvrSystemAccount account)
{
    const auto* found = std::find_if(std::begin(kAccounts), std::end(kAccounts),
                                     [&](const AccountSetting& setting) { return setting.account == account; });
    // The temporary settings pointer lives until the string has been copied into the result.
    return (*KvrSettings::current()).*(found->id);
}

std::optional<KvrSystemAccount> KvrServiceAccounts::accountOfId(std::string_view sessionId)
{
    // Settings installed through setCurrent are not checked, so an account field may be empty;
    // without this test an empty id would match it.
    if (sessionId.empty())
        return std::nullopt;
    const auto settings = KvrSettings::current();
    for (const auto& setting : kAccounts) {
        if ((*settings).*(setting.id) == sessionId)
            return setting.account;
    }
    return std::nullopt;
}

bool KvrServiceAccounts::isNoticeChannel(std::string_view sessionId)
{
    // An id that belongs to no account takes the CombinedNotice branch, which answers false.
    switch (accountOfId(sessionId).value_or(KvrSystemAccount::CombinedNotice)) {
    case KvrSystemAccount::GrabOrderNotice:
    case KvrSystemAccount::OrderRequest:
    case KvrSystemAccount::OrderStatus:
    case KvrSystemAccount::SystemNotice:
    case KvrSystemAccount::OfficialNotice:
    case KvrSystemAccount::OneYuanGrab:
        return true;
    case KvrSystemAccount::CombinedNotice:
    case KvrSystemAccount::OfficialCustomerService:
    case KvrSystemAccount::GodCustomerService:
        return false;
    }
    return false;
}

bool KvrServiceAccounts::isCustomerService(std::string_view sessionId)
{
    const auto account = accountOfId(sessionId);
    return account == KvrSystemAccount::OfficialCustomerService || account == KvrSystemAccount::GodCustomerService;
}

std::string KvrServiceAccounts::customerServiceAvatarUrl(KvrSystemAccount account)
{
    const auto settings = KvrSettings::current();
    switch (account) {
    case KvrSystemAccount::OfficialCustomerService:
        return joined(settings->imageHost, settings->officialCustomerServiceAvatar);
    case KvrSystemAccount::GodCustomerService:
        return joined(settings->imageHost, settings->godCustomerServiceAvatar);
    default:
        return {};
    }
}

std::string KvrServiceAccounts::customerServicePhone()
{
    // The service's number is used only if dialableDigits accepts it; otherwise the build
    // settings' number is returned.
    const auto fromService = KvrNestCacheManager::defaultManager().getApplicationSettings().service_phone;
    if (fromService && dialableDigits(*fromService))
        return *fromService;
    return KvrSettings::current()->customerServicePhone;
}

} // namespace kvr
