/*
 * Checks which links KvrOutsideLink lets out of the app and in what form they reach the opener. A
 * recording opener stands in for the platform, so each case compares both the result of open and
 * the links handed over.
 */
#include "app/AppTest.h"

#include "KvrOutsideLink.h"

#include <vector>

namespace kvr::test {
namespace {

class OutsideLinkTest : public AppTest {};

TEST_F(OutsideLinkTest, OnlyWebPagesAndDialableNumbersAreOpened)
{
    struct Case {
        const char* url;
        std::optional<OutsideLink> opened;
    };
    const Case cases[] = {
        {"https://www.example.test/help?id=1", OutsideLink{OutsideLinkKind::WebPage, "https://www.example.test/help?id=1"}},
        {"HTTP://example.test", OutsideLink{OutsideLinkKind::WebPage, "HTTP://example.test"}},
        {"tel://400-820-0035", OutsideLink{OutsideLinkKind::PhoneCall, "tel://4008200035"}},
        {"tel:010 8888 6666", OutsideLink{OutsideLinkKind::PhoneCall, "tel://01088886666"}},
        {"tel://400-8a0-0035", std::nullopt},
        {"tel:+86 10888", OutsideLink{OutsideLinkKind::PhoneCall, "tel://+8610888"}},
        {"tel:86+10888", std::nullopt},
        {"tel://", std::nullopt},
        {"tel:- -", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"JavaScript://example.test/%0Aalert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"kestrova://order?id=1", std::nullopt},
        {"http:///no-host", std::nullopt},
        {"https:", std::nullopt},
        {"//example.test/page", std::nullopt},
        {"", std::nullopt},
    };
    std::vector<OutsideLink> handed;
    KvrOutsideLink::setOpener([&](const OutsideLink& link) { handed.push_back(link); });
    for (const auto& c : cases) {
        handed.clear();
        EXPECT_EQ(KvrOutsideLink::open(c.url), c.opened.has_value()) << c.url;
        // A refused link must leave the list empty, not merely return false.
        EXPECT_EQ(handed, c.opened ? std::vector{*c.opened} : std::vector<OutsideLink>{}) << c.url;
    }
}

TEST_F(OutsideLinkTest, WithoutAnOpenerNothingIsHandedOver)
{
    EXPECT_FALSE(KvrOutsideLink::open("https://www.example.test/"));
    // The link itself is fine, so the false above comes from the absent opener.
    EXPECT_TRUE(KvrOutsideLink::checked("https://www.example.test/"));
}

} // namespace
} // namespace kvr::test
