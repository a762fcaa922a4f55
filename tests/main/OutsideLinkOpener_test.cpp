// The terminal says what a link that leaves the app would open, and nothing for a refused link.
#include "shell/OutsideLinkOpener.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kvr::test {
namespace {

// The opener's lifetime is the rule here: while it stands, accepted links are answered with true
// and one line of text; once the inner block has ended it, even a link of an accepted kind is
// refused in silence.
TEST(OutsideLinkOpenerTest, SaysWhatACallOrAWebPageWouldOpenWhileInstalled)
{
    // Declared outside the block, so it outlives the opener and can still be read after it.
    std::ostringstream terminal;
    {
        const shell::OutsideLinkOpener opener(terminal);
        const struct {
            const char* url;
            const char* said;  // nothing: refused
        } links[] = {
            {"tel://400-820-8820", "would dial 4008208820\n"},
            {"tel:+86 10086", "would dial +8610086\n"},
            {"https://apps.kestrova.example/rate?id=35", "would open https://apps.kestrova.example/rate?id=35 in the browser\n"},
            {"https://evil.example/\x1b[2J", "would open https://evil.example/\\x1b[2J in the browser\n"},
            {"tel:10086;call-me", ""},
            {"javascript:alert(1)", ""},
            {"file:///etc/passwd", ""},
        };
        // One column gives both expectations: an empty `said` means that open() must answer false
        // and that the terminal must stay empty.
        for (const auto& link : links) {
            terminal.str("");
            EXPECT_EQ(KvrOutsideLink::open(link.url), *link.said != '\0') << link.url;
            EXPECT_EQ(terminal.str(), link.said) << link.url;
        }
    }
    terminal.str("");
    // A plain number like those accepted above, so the refusal comes from the missing opener and
    // not from the link.
    EXPECT_FALSE(KvrOutsideLink::open("tel://10086"));
    EXPECT_EQ(terminal.str(), "");
}

TEST(OutsideLinkOpenerTest, ACallWithoutItsSchemeIsShownAsGiven)
{
    // said() gives the sentence without the line end that the terminal shows.
    EXPECT_EQ(shell::OutsideLinkOpener::said({OutsideLinkKind::PhoneCall, "10086"}), "would dial 10086");
    EXPECT_EQ(shell::OutsideLinkOpener::said({OutsideLinkKind::PhoneCall, ""}), "would dial ");
}

} // namespace
} // namespace kvr::test
