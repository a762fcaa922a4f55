/*
 * Observers are added to the default centre under a name, and posts to that name run their
 * callbacks in the order of adding. The tests record the calls in a local string or counter, which
 * is declared before the tokens so that it outlives the observations. Several tests change the
 * observers in the middle of a post, or let a token go out of scope, and check who is still
 * called.
 */
#include "foundation/NotificationCenter.h"

#include "support/PlatformTest.h"

#include <string>

namespace {

class NotificationCenterTest : public kvr::test::PlatformTest {
protected:
    // Looked up on each use: every test starts from an empty default centre.
    static ns::NotificationCenter& center() { return ns::NotificationCenter::defaultCenter(); }
};

TEST_F(NotificationCenterTest, DeliversToObserversOfTheNameInTheOrderAdded)
{
    std::string seen;
    // The token has to be kept in a variable, because destroying it would end the observation
    // before the post.
    auto first = center().addObserver("a", [&](const ns::Notification& n) { seen += "1" + n.userInfo.value("k", ""); });
    auto other = center().addObserver("b", [&](const ns::Notification&) { seen += "x"; });
    auto second = center().addObserver("a", [&](const ns::Notification& n) {
        seen += "2" + std::to_string(std::any_cast<int>(n.object));
    });
    // The first observer adds "1" and the userInfo value "v", the second adds "2" and the posted
    // 7, and the one for "b" stays silent, which gives "1v27".
    center().post("a", 7, {{"k", "v"}});
    EXPECT_EQ(seen, "1v27");
}

TEST_F(NotificationCenterTest, RemovalDuringAPostSkipsTheRemovedObserver)
{
    std::string seen;
    // Declared empty first, because the observer added next captures it by reference before it is
    // filled.
    ns::ObserverToken second;
    auto first = center().addObserver("a", [&](const ns::Notification&) {
        seen += "1";
        second.remove();
    });
    second = center().addObserver("a", [&](const ns::Notification&) { seen += "2"; });
    center().post("a");
    center().post("a");
    // The second observer is removed before its turn in the first post, so two posts add "1" twice
    // and "2" never.
    EXPECT_EQ(seen, "11");
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostHearsOnlyLaterPosts)
{
    int late = 0;
    ns::ObserverToken added;
    auto first = center().addObserver("a", [&](const ns::Notification&) {
        // The check keeps the second post from replacing the late observer with a new one.
        if (!added.active())
            added = center().addObserver("a", [&](const ns::Notification&) { ++late; });
    });
    center().post("a");
    EXPECT_EQ(late, 0);
    center().post("a");
    EXPECT_EQ(late, 1);
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfWhilePostingIsSafe)
{
    int calls = 0;
    ns::ObserverToken self;
    // The callback ends its own observation while it is still running, so the centre must cope
    // with a removal under its own loop.
    self = center().addObserver("a", [&](const ns::Notification&) {
        ++calls;
        self.remove();
    });
    center().post("a");
    center().post("a");
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, DestroyedTokenEndsTheObservation)
{
    int calls = 0;
    {
        auto token = center().addObserver("a", [&](const ns::Notification&) { ++calls; });
        center().post("a");
    }
    center().post("a");
    EXPECT_EQ(calls, 1);
}

} // namespace
