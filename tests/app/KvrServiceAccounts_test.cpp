/*
 * Checks how KvrServiceAccounts ties the fixed system accounts to their ids and roles. The first
 * test goes from role to id and back and then asks for the two groups, notice channels and
 * customer service. The second covers the avatar addresses, which follow the image host in the
 * current settings, and the service phone number.
 */
#include "app/AppTest.h"

#include "KvrServiceAccounts.h"

namespace kvr::test {
namespace {

class ServiceAccountsTest : public AppTest {};

TEST_F(ServiceAccountsTest, EachAccountIsKnownByItsRole)
{
    struct Case {
        KvrSystemAccount account;
        std::string id;
        bool noticeChannel;
        bool customerService;
    };
    // No account is in both groups, and CombinedNotice is in neither, so a false from
    // isNoticeChannel does not mean that the id is a customer service account.
    const Case cases[] = {
        {KvrSystemAccount::GrabOrderNotice, "00000000000000000000000000000001", true, false},
        {KvrSystemAccount::OrderRequest, "00000000000000000000000000000002", true, false},
        {KvrSystemAccount::OrderStatus, "00000000000000000000000000000003", true, false},
        {KvrSystemAccount::SystemNotice, "00000000000000000000000000000004", true, false},
        {KvrSystemAccount::OfficialNotice, "00000000000000000000000000000005", true, false},
        {KvrSystemAccount::OneYuanGrab, "00000000000000000000000000000006", true, false},
        {KvrSystemAccount::CombinedNotice, "00000000000000000000000000000007", false, false},
        {KvrSystemAccount::OfficialCustomerService, "00000000000000000000000000000008", false, true},
        {KvrSystemAccount::GodCustomerService, "00000000000000000000000000000009", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KvrServiceAccounts::accountId(c.account), c.id);
        EXPECT_EQ(KvrServiceAccounts::accountOfId(c.id), c.account) << c.id;
        EXPECT_EQ(KvrServiceAccounts::isNoticeChannel(c.id), c.noticeChannel) << c.id;
        EXPECT_EQ(KvrServiceAccounts::isCustomerService(c.id), c.customerService) << c.id;
    }
    // Ids are matched exactly: the last one is the GrabOrderNotice id with a trailing space, and
    // it is not trimmed into a match.
    for (const char* stranger : {"", "0000000000000000000000000000000a", "00000000000000000000000000000001 "}) {
        EXPECT_FALSE(KvrServiceAccounts::accountOfId(stranger)) << stranger;
        EXPECT_FALSE(KvrServiceAccounts::isNoticeChannel(stranger)) << stranger;
        EXPECT_FALSE(KvrServiceAccounts::isCustomerService(stranger)) << stranger;
    }
}

TEST_F(ServiceAccountsTest, CustomerServiceAvatarsLieOnTheImageHost)
{
    EXPECT_EQ(KvrServiceAccounts::customerServiceAvatarUrl(KvrSystemAccount::OfficialCustomerService),
              "http://127.0.0.1:1/files/upload/avatar/official.jpg");
    // Changing the host between two calls shows that the address is built from the current
    // settings each time and not kept from the first call.
    changeSettings([](KvrSettings& s) { s.imageHost = "https://img.example.test"; });
    EXPECT_EQ(KvrServiceAccounts::customerServiceAvatarUrl(KvrSystemAccount::GodCustomerService),
              "https://img.example.test/upload/avatar/god.jpg");
    // A notice account has no customer service avatar and gets an empty string, not an error.
    EXPECT_EQ(KvrServiceAccounts::customerServiceAvatarUrl(KvrSystemAccount::SystemNotice), "");
    EXPECT_EQ(KvrServiceAccounts::customerServicePhone(), "400-820-0035");
}

} // namespace
} // namespace kvr::test
