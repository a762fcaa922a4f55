// The remark screen: the length rule, what is sent and stored, clearing, the keyboard at opening
// and a refusal.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include "AliasManagerMethod.h"
#include "ViewControllers/UserRemarkViewController/UserRemarkViewController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Checks the remark screen for one user, from the length rule through the SetNameAlias request to
// the alias kept for the viewer. open wires both callbacks to append to told, and save fills the
// field and submits directly instead of tapping a button. Each test scripts the answer before
// saving, then compares the request body, the stored alias, the recorded callbacks and whether the
// screen is still on top.
class UserRemarkViewControllerTest : public ContactsTest {
protected:
    std::shared_ptr<UserRemarkViewController> open()
    {
        auto screen = std::make_shared<UserRemarkViewController>("u-1", "阿布");
        // The prefix tells a saved remark from a deletion in told, and keeps blanks visible: a
        // remark of two spaces is recorded as "remark" followed by three.
        screen->setRemarkBlock([this](const std::string& remark) { told.push_back("remark " + remark); });
        screen->setDeleteRemark([this] { told.emplace_back("deleted"); });
        return push(screen);
    }
    void save(UserRemarkViewController& screen, const std::string& text)
    {
        screen.textField()->setText(text);
        screen.submitAliasName();
        driver.settle();
    }
    // Empty when the viewer has no alias for u-1, which differs from an alias that consists of
    // blanks.
    static std::optional<std::string> stored() { return AliasManagerMethod::getAliasNameFormAliasPlistFile(kViewer, "u-1"); }

    std::vector<std::string> told;
};

TEST_F(UserRemarkViewControllerTest, RemarksOverTwentyCountedCharactersAreRefusedBeforeSending)
{
    const auto screen = open();
    // A Chinese character counts as two and a Latin letter as one: 10 and 11 Chinese characters
    // make 20 and 22, so the first passes and the second does not, just as 20 letters pass and 21
    // do not.
    const std::pair<std::string, bool> cases[] = {{"阿布阿布阿布阿布阿布", true}, {"阿布阿布阿布阿布阿布阿", false},
                                                  {std::string(20, 'a'), true}, {std::string(21, 'a'), false}};
    for (const auto& [text, sent] : cases) {
        const auto before = transport->receivedFor("SetNameAlias").size();
        // A refusal is scripted so that a remark that passes the length rule still stores nothing
        // and leaves the screen open for the next case.
        transport->reply("SetNameAlias", refused("再试"));
        save(*screen, text);
        EXPECT_EQ(transport->receivedFor("SetNameAlias").size() - before, sent ? 1u : 0u) << text;
        EXPECT_EQ(static_cast<bool>(driver.findText("备注太长 请更改为10个汉字或20个字符")), !sent) << text;
        // Lets the message disappear, so the next case does not find the text of this one.
        advance(1);
    }
    EXPECT_FALSE(stored());
}

TEST_F(UserRemarkViewControllerTest, ASavedRemarkIsKeptAsTypedAndTheScreenCloses)
{
    const auto screen = open();
    EXPECT_EQ(screen->title(), "备注名");
    EXPECT_EQ(screen->nicknameLabel()->text(), "用户昵称: 阿布");
    EXPECT_TRUE(screen->textField()->isFirstResponder());
    transport->reply("SetNameAlias", succeeded(""));
    // Blanks are neither trimmed nor taken for an empty remark: they are sent and stored as they
    // are, and the remark callback runs instead of the deletion one.
    save(*screen, "  ");
    const auto body = transport->receivedFor("SetNameAlias").back().body;
    EXPECT_EQ(body["alias_name"], "  ");
    EXPECT_EQ(body["user_token"], "u-1");
    EXPECT_EQ(stored(), "  ");
    EXPECT_EQ(told, std::vector<std::string>{"remark   "});
    EXPECT_TRUE(driver.findText("设置成功"));
    // The screen stays while the success message shows and closes after the wait below.
    EXPECT_EQ(navigation->topViewController(), screen);
    advance(1);
    driver.settle();
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(UserRemarkViewControllerTest, AnExistingRemarkFillsTheFieldAndSavingEmptyClearsIt)
{
    // The quote and slash must survive being stored and read back, and the second user's alias
    // shows that clearing touches u-1 alone.
    AliasManagerMethod::addAliasToAliasPlistFile(kViewer, {{"u-1", "老同学\"/x"}, {"u-2", "别人"}});
    const auto screen = open();
    EXPECT_EQ(screen->textField()->text(), "老同学\"/x");
    // The keyboard opens by itself only when there is no remark yet.
    EXPECT_FALSE(screen->textField()->isFirstResponder());
    transport->reply("SetNameAlias", succeeded(""));
    save(*screen, "");
    EXPECT_EQ(transport->receivedFor("SetNameAlias").back().body["alias_name"], "");
    EXPECT_FALSE(stored());
    EXPECT_EQ(AliasManagerMethod::getAliasNameFormAliasPlistFile(kViewer, "u-2"), "别人");
    // An empty remark is still sent to the server, but it is reported as a deletion and not as a
    // remark.
    EXPECT_EQ(told, std::vector<std::string>{"deleted"});
}

TEST_F(UserRemarkViewControllerTest, ARefusalOrAFailureStoresNothingAndStays)
{
    AliasManagerMethod::addAliasToAliasPlistFile(kViewer, {{"u-1", "旧名"}});
    const auto screen = open();
    transport->reply("SetNameAlias", refused("含有敏感词"));
    save(*screen, "新名");
    EXPECT_TRUE(driver.findText("含有敏感词"));
    // The second attempt fails in transport instead of being refused by the server; the old alias
    // must survive both.
    transport->reply("SetNameAlias", FakeTransport::failure());
    save(*screen, "新名");
    EXPECT_EQ(stored(), "旧名");
    EXPECT_TRUE(told.empty());
    // The same wait closes the screen after a success, so finding it still on top shows it is not
    // merely about to close.
    advance(1);
    driver.settle();
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->textField()->text(), "新名");
}

} // namespace
} // namespace kvr::test
