#pragma once
// The service's own IM accounts and customer-service contact, as the build settings give them
// (the phone number as the service's settings give it, once they arrived). Every reader goes
// through here rather than through the settings fields.
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

enum class KvrSystemAccount {
    GrabOrderNotice,          // orders open for grabbing
    OrderRequest,             // responses to the user's published order request
    OrderStatus,              // play-order status changes
    SystemNotice,             // system notices
    OfficialNotice,           // official notices
    OneYuanGrab,              // one-yuan grabbing
    CombinedNotice,           // the combined order and system notices
    OfficialCustomerService,  // customer service for users
    GodCustomerService,       // customer service for gods
};

class KvrServiceAccounts {
public:
    /// The IM account id of `account`.
    static std::string accountId(KvrSystemAccount account);
    /// Which of the service's accounts `sessionId` is; nothing for any other account.
    static std::optional<KvrSystemAccount> accountOfId(std::string_view sessionId);
    /// One of the six notice channels (grab order, order request, order status, system notice,
    /// official notice, one-yuan grab): the accounts whose notices may act on orders and open screens.
    static bool isNoticeChannel(std::string_view sessionId);
    /// One of the two customer-service accounts.
    static bool isCustomerService(std::string_view sessionId);
    /// The avatar URL of a customer-service account (image host followed by its path); empty text
    /// for the other accounts.
    static std::string customerServiceAvatarUrl(KvrSystemAccount account);
    /// The one customer-service phone number every screen shows and dials: the service's settings'
    /// "service_phone" when it holds a number to dial, else (before the settings first arrive) the
    /// build settings' number; as the settings write it.
    static std::string customerServicePhone();
};

} // namespace kvr
