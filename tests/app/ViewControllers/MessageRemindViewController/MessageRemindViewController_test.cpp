// The message reminder settings: the three switches in the user defaults, the folding rows, the
// do-not-disturb choices sent to the IM client only when they change it, and the check mark.
#include "ViewControllers/MessageRemindViewController/MessageRemindViewController.h"

#include "app/ViewControllers/GodOrders/GodOrderTest.h"

#include "foundation/UserDefaults.h"
#include "services/im/ChatClient.h"
#include "ui/Driver.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using Choice = MessageRemindViewController::NoDisturbChoice;

// Hours of -1 stand for no hours set, which is how the screen sends the setting when
// do-not-disturb is off.
svc::im::PushSetting remindPushSetting(bool noDisturbing, int start, int end)
{
    svc::im::PushSetting setting;
    setting.type = 1;
    setting.noDisturbing = noDisturbing;
    setting.noDisturbingStartH = start;
    setting.noDisturbingEndH = end;
    return setting;
}

// Compares the four fields that remindPushSetting() fills; a difference in another field goes
// unnoticed.
bool sameRemindSetting(const svc::im::PushSetting& one, const svc::im::PushSetting& other)
{
    return one.type == other.type && one.noDisturbing == other.noDisturbing && one.noDisturbingStartH == other.noDisturbingStartH &&
           one.noDisturbingEndH == other.noDisturbingEndH;
}

class MessageRemindTest : public GodOrderTest {
protected:
    void open(const svc::im::PushSetting& setting)
    {
        // The client must hold the setting before the screen is made, because the screen takes its
        // starting values from there.
        client().updatePushSetting(setting, nullptr);
        runUntilIdle();
        screen = std::make_shared<MessageRemindViewController>();
        push(screen);
    }

    void choose(long row)
    {
        // Section 1 holds the do-not-disturb choices: row 0 is all day, row 1 the night hours and
        // row 2 off.
        screen->didSelectRow(*screen->tableView(), {1, row});
        runUntilIdle();
    }

    /// A setting no choice of the screen makes: it stays until the screen sends again.
    void markClientSetting()
    {
        client().updatePushSetting(kMarker, nullptr);
        runUntilIdle();
    }

    // A send is seen by the marker being gone. This works because no choice gives the hours 3 to
    // 4, so a real send cannot look like the marker.
    bool sentSinceMark() const { return !sameRemindSetting(client().currentPushSetting(), kMarker); }

    double height(long section, long row) { return *screen->heightForRow(*screen->tableView(), {section, row}); }

    static svc::im::ChatClient& client() { return svc::im::ChatClient::sharedClient(); }

    inline static const svc::im::PushSetting kMarker = remindPushSetting(true, 3, 4);
    std::shared_ptr<MessageRemindViewController> screen;
};

TEST_F(MessageRemindTest, TheSwitchesAreOnAtFirstAndNoticesOffFoldsTheOtherTwoKeepingTheirValues)
{
    open(remindPushSetting(false, -1, -1));
    EXPECT_EQ(screen->title(), "新消息通知");
    for (long row = 0; row < 3; ++row) {
        screen->cellForRow(*screen->tableView(), {0, row});
        EXPECT_DOUBLE_EQ(height(0, row), 50);
    }
    EXPECT_TRUE(screen->showNewMessageSwitch()->isOn());
    EXPECT_TRUE(screen->soundSwitch()->isOn());
    EXPECT_TRUE(screen->vibrateSwitch()->isOn());

    auto& defaults = ns::UserDefaults::standardUserDefaults();
    screen->soundSwitch()->tap();
    EXPECT_EQ(defaults.stringForKey("SP_CHAT_SOUND"), "0");
    screen->showNewMessageSwitch()->tap();
    runUntilIdle();
    EXPECT_EQ(defaults.stringForKey("SP_MSG_PUSH"), "0");
    EXPECT_DOUBLE_EQ(height(0, 0), 50);
    // Folded rows remain in the table with height 0, so row numbers do not shift.
    EXPECT_DOUBLE_EQ(height(0, 1), 0);
    EXPECT_DOUBLE_EQ(height(0, 2), 0);
    EXPECT_EQ(defaults.stringForKey("SP_CHAT_SOUND"), "0");
    // Folding writes nothing for the other switches: the vibration key is still absent, and an
    // absent key reads as on.
    EXPECT_FALSE(defaults.hasObjectForKey("SP_CHAT_VIBRATION"));

    screen->showNewMessageSwitch()->tap();
    runUntilIdle();
    EXPECT_DOUBLE_EQ(height(0, 1), 50);
    screen->cellForRow(*screen->tableView(), {0, 1});
    EXPECT_FALSE(screen->soundSwitch()->isOn());
    EXPECT_TRUE(screen->vibrateSwitch()->isOn());
}

TEST_F(MessageRemindTest, AChoiceIsSentOnlyWhenItChangesTheHours)
{
    open(remindPushSetting(false, -1, -1));
    choose(1);
    EXPECT_TRUE(sameRemindSetting(client().currentPushSetting(), remindPushSetting(true, 22, 7)));
    // Changes the client without telling the screen, which still holds 22 to 7. Choosing night
    // again is compared with those held hours, so the marker survives.
    markClientSetting();
    choose(1); // the same hours again: nothing is sent
    EXPECT_FALSE(sentSinceMark());

    // All day asks first; "Cancel" keeps the held values.
    choose(0);
    EXPECT_TRUE(ui::Driver().pressAlertButton("取消"));
    runUntilIdle();
    EXPECT_EQ(screen->checkedChoice(), Choice::Night);
    // The all-day hours are taken over after the confirmation and not before, so cancelling has
    // nothing to undo.
    EXPECT_EQ(screen->noDisturbingStart(), 22);
    EXPECT_FALSE(sentSinceMark());
    choose(0);
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    runUntilIdle();
    EXPECT_TRUE(sameRemindSetting(client().currentPushSetting(), remindPushSetting(true, 0, 24)));
    EXPECT_EQ(screen->checkedChoice(), Choice::AllDay);

    // Turning it off sends at once, with no question to answer.
    choose(2);
    EXPECT_TRUE(sameRemindSetting(client().currentPushSetting(), remindPushSetting(false, -1, -1)));
    EXPECT_EQ(screen->checkedChoice(), Choice::Off);
}

TEST_F(MessageRemindTest, WithDoNotDisturbOffAtOpeningTheFirstSwitchChangeSendsItOffWithoutHours)
{
    // Off, but with hours left in the client. The screen drops them to -1, so what it holds
    // differs from the client and the next change of a switch sends the cleared setting.
    open(remindPushSetting(false, 22, 7));
    EXPECT_EQ(screen->noDisturbingStart(), -1);
    screen->vibrateSwitch()->tap();
    runUntilIdle();
    EXPECT_TRUE(sameRemindSetting(client().currentPushSetting(), remindPushSetting(false, -1, -1)));
}

TEST_F(MessageRemindTest, TheCheckMarkFollowsTheHeldStatusAndHours)
{
    struct Case {
        svc::im::PushSetting setting;
        std::optional<Choice> checked;
    };
    // The status is looked at before the hours: off with 22 to 7 still checks Off. Hours that fit
    // no choice, such as 1 to 5 or -7 to 99, check nothing.
    for (const auto& c : {Case{remindPushSetting(true, 0, 24), Choice::AllDay}, Case{remindPushSetting(true, 22, 7), Choice::Night},
                          Case{remindPushSetting(false, 22, 7), Choice::Off}, Case{remindPushSetting(true, 1, 5), std::nullopt},
                          Case{remindPushSetting(true, -7, 99), std::nullopt}}) {
        open(c.setting);
        EXPECT_EQ(screen->checkedChoice(), c.checked) << c.setting.noDisturbingStartH;
        for (long row = 0; row < 3; ++row) {
            const auto cell = screen->cellForRow(*screen->tableView(), {1, row});
            // The choice's number is its row: Night is 1, so row 1 shows the mark and rows 0 and 2
            // hide it. Without a choice all three are hidden.
            EXPECT_EQ(cell->accessoryView()->isHidden(), !c.checked || static_cast<long>(*c.checked) != row) << row;
        }
        reset();
    }
}

TEST_F(MessageRemindTest, LeavingAfterAChangeAsksWhetherToSave)
{
    open(remindPushSetting(false, -1, -1));
    screen->backBarButtonItemAction();
    runUntilIdle();
    // Nothing was changed, so going back leaves at once without a question.
    EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front());
    open(remindPushSetting(false, -1, -1));
    choose(1);
    screen->backBarButtonItemAction();
    EXPECT_TRUE(ui::Driver().pressAlertButton("保存"));
    runUntilIdle();
    // Saving keeps the screen open. The next back asks again, and 取消 is the answer that leaves.
    EXPECT_EQ(navigation->topViewController(), screen);
    screen->backBarButtonItemAction();
    EXPECT_TRUE(ui::Driver().pressAlertButton("取消"));
    runUntilIdle();
    EXPECT_NE(navigation->topViewController(), screen);
}

} // namespace
} // namespace kvr::test
