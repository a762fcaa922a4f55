// The member-card form: its two modes, the masks, the order of its checks, the code and its
// countdown, the two submits and "Same as Id Card"; and the member card screen that leads to it.
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipInputVipCardNumberCell.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipVerifyCodeCell.h"
#include "ViewControllers/VipCardViewController/VipCardViewController.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIButton/UIButton+CountDown.h"
#include "app/ViewControllers/Settings/AccountScreenTest.h"
#include "support/InReach.h"

#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Long enough to be masked: the form shows it as "1101****1234", and the tests check where the
// full number is sent instead.
constexpr char kBindingIdCard[] = "110101199003071234";

// Opens the form for a given binding state and works it by row numbers, as the form keeps the same
// rows in both modes. The helpers act on the form opened last.
class MemberCardBindingTest : public AccountScreenTest {
protected:
    std::shared_ptr<ModifyVipViewController> openForm(const std::string& isbind, const std::string& idCard = kBindingIdCard)
    {
        // The session is filled before the form is made, since the mode and the masked texts come
        // from it.
        auto& session = MySelfSingleton::sharedInstance();
        session.setIsbind(isbind);
        session.setName(std::string("王鹿"));
        session.setIdcard(idCard);
        session.setCardno(std::string("88886666"));
        auto screen = std::make_shared<ModifyVipViewController>();
        // Has to be set before the push, which is when the navigation controller looks at it.
        screen->hidesBottomBarWhenPushed = true;
        form = open(screen);
        return form;
    }

    /// The text of the row's entry; nothing for a row the table never showed (a row of no height).
    std::string shown(long row)
    {
        const auto field = form->rowTextField(row);
        return field ? field->text() : "";
    }

    void typeInto(long row, const std::string& text)
    {
        const auto field = form->rowTextField(row);
        // The old text is cleared first, so the new one replaces it and is not added behind it.
        driver.clearText(*field);
        driver.type(*field, text);
    }

    void tapCodeButton()
    {
        driver.tap(*form->verifyCodeCell()->getVerifyCodeButton());
        driver.settle();
    }

    /// Ends editing (the keyboard covers the button), then taps the submit button.
    void submit()
    {
        form->tableViewTapAction();
        driver.settle();
        driver.tap(*form->submitButton());
        driver.settle();
    }

    std::shared_ptr<ModifyVipViewController> form;
};

TEST_F(MemberCardBindingTest, OnlyIsbindOneIsTheRebindingMode)
{
    struct Case {
        const char* isbind;
        bool bound;
    };
    // The code is granted but both submits are refused, so the session keeps its card and the form
    // stays open for the checks after the submit.
    transport->reply("SendVericode", answer("8000"));
    transport->reply("BindCustomerCard", answer("8020", "卡号不存在"));
    transport->reply("UpdateBindCard", answer("8020", "卡号不存在"));
    // An empty value and an unknown one such as "2" act like "0", so a doubtful state leads to a
    // first binding.
    for (const auto& c : {Case{"0", false}, Case{"1", true}, Case{"", false}, Case{"2", false}}) {
        SCOPED_TRACE(c.isbind);
        openForm(c.isbind);
        ASSERT_EQ(topScreen(), form);
        EXPECT_EQ(form->title(), c.bound ? localizedString("Modify the member binding") : "绑定Vurn会员卡");
        // In a first binding the row of the bound card is still in the table but has no height, so
        // the numbers of the rows after it do not shift between the modes.
        EXPECT_EQ(form->tableView()->rectForRow({0, ModifyVipViewController::kBoundCardRow}).height(), c.bound ? 50 : 0);
        // When rebinding, the name and the ID number are shown masked and cannot be edited; in a
        // first binding they start empty and have to be typed.
        EXPECT_EQ(form->rowTextField(ModifyVipViewController::kNameRow)->isEnabled(), !c.bound);
        EXPECT_EQ(form->rowTextField(ModifyVipViewController::kIdCardRow)->isEnabled(), !c.bound);
        EXPECT_FALSE(form->rowTextField(ModifyVipViewController::kPhoneRow)->isEnabled());
        EXPECT_EQ(shown(ModifyVipViewController::kPhoneRow), "138****8000");
        // The name keeps its last character, so "王鹿" becomes "*鹿".
        EXPECT_EQ(shown(ModifyVipViewController::kNameRow), c.bound ? "*鹿" : "");
        EXPECT_EQ(shown(ModifyVipViewController::kIdCardRow), c.bound ? "1101****1234" : "");
        EXPECT_EQ(shown(ModifyVipViewController::kBoundCardRow), c.bound ? "*6666" : "");
        EXPECT_EQ(form->vipCardNumberCell()->staticLabel()->text(), localizedString(c.bound ? "New Vip number" : "Customer CardNo"));

        if (!c.bound) {
            typeInto(ModifyVipViewController::kNameRow, "李雷");
            typeInto(ModifyVipViewController::kIdCardRow, kBindingIdCard);
        }
        typeInto(ModifyVipViewController::kCardNumberRow, "12345678");
        tapCodeButton();
        const auto code = lastBody("SendVericode");
        // The number goes out in full although its row shows "138****8000", so the request must
        // not be built from the text on the screen.
        EXPECT_EQ(code["mobile"], "13800138000");
        EXPECT_EQ(code["typeid"], c.bound ? "5" : "3");
        EXPECT_EQ(code["client_is_validate"], "1");
        advanceUntilInReach(*form->rowTextField(ModifyVipViewController::kCodeRow));  // the HUD of the sent code goes first
        typeInto(ModifyVipViewController::kCodeRow, "4321");
        advance(2);
        submit();
        auto sent = lastBody(c.bound ? "UpdateBindCard" : "BindCustomerCard");
        // The rest is compared as a whole object, in which an extra or missing field would fail.
        // This field is taken out because its value is not checked here.
        sent.erase("v_num");
        // A rebinding sends neither the name nor the ID number, of which the form holds just the
        // masks; a first binding sends both as typed.
        if (c.bound)
            EXPECT_EQ(sent, (nlohmann::json{{"token", kUserToken}, {"new_cardno", "12345678"}, {"vericode", "4321"}}));
        else
            EXPECT_EQ(sent, (nlohmann::json{{"token", kUserToken}, {"cardno", "12345678"}, {"idcard", kBindingIdCard},
                                            {"truename", "李雷"}, {"vericode", "4321"}}));
        // Refused: the reply's message, and the form keeps what was typed.
        EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"卡号不存在"});
        EXPECT_EQ(shown(ModifyVipViewController::kCardNumberRow), "12345678");
        EXPECT_EQ(topScreen(), form);
        meTab->popToRootViewController(false);
        driver.settle();
        // Lets this case's countdown run out before the next form is opened.
        advance(60);
    }
}

TEST_F(MemberCardBindingTest, AFirstBindingChecksItsFieldsInOrderAndNeedsASentCode)
{
    openForm("0");
    // Asking for a code needs a card number first, so the tap on the empty form ends in this
    // message and sends nothing.
    tapCodeButton();
    EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"请输入会员卡号"});
    advance(2);
    // The list is in the order of the checks. Each submit must name the first thing still missing;
    // the loop then fills that row, and the next submit gets one check further.
    const std::pair<long, const char*> steps[] = {{ModifyVipViewController::kNameRow, "请输入姓名"},
                                                  {ModifyVipViewController::kIdCardRow, "请输入证件号码"},
                                                  {ModifyVipViewController::kCardNumberRow, "请输入会员卡号"},
                                                  {ModifyVipViewController::kCodeRow, "请先获取验证码"}};
    for (const auto& [row, missing] : steps) {
        submit();
        EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{missing});
        advance(2);
        // "x1" passes as a name, an ID number and a card number, so the form asks for some text
        // there and not for a certain shape.
        typeInto(row, row == ModifyVipViewController::kCodeRow ? "4321" : "x1");
    }
    // The code row is filled now, but no code was ever sent, so the same message comes again: a
    // typed code does not count without a sent one.
    submit();
    EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"请先获取验证码"});
    advance(2);
    EXPECT_TRUE(transport->receivedFor("SendVericode").empty());
    EXPECT_TRUE(transport->receivedFor("BindCustomerCard").empty());

    // A refused code leaves the flag; a sent one starts the countdown, during which taps do nothing.
    transport->replyOnce("SendVericode", answer("8020", "发送太频繁"));
    tapCodeButton();
    EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"发送太频繁"});
    EXPECT_FALSE(form->codeSent());
    advance(2);
    transport->replyOnce("SendVericode", answer("8000"));
    tapCodeButton();
    const auto& button = *form->verifyCodeCell()->getVerifyCodeButton();
    EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"验证码已发送至您手机"});
    EXPECT_TRUE(form->codeSent());
    // The count starts at 59 as soon as the code is sent, not at 60.
    EXPECT_EQ(button.currentTitle(), "(59秒)" + localizedString("Can resend"));
    advance(10);
    tapCodeButton();
    // The two requests are the refused one and the granted one; the tap during the countdown has
    // added none.
    EXPECT_EQ(transport->receivedFor("SendVericode").size(), 2u);
    EXPECT_EQ(button.currentTitle(), "(49秒)" + localizedString("Can resend"));
    // With the 10 seconds before, a full minute has passed: the countdown is over and the button
    // has its first title back.
    advance(50);
    EXPECT_FALSE(countdown::isCounting(button));
    EXPECT_EQ(button.currentTitle(), localizedString("Get verify code"));

    // Bound: the session takes the card at once and keeps it; the stack goes back after the notice.
    transport->replyOnce("BindCustomerCard", answer("8000"));
    // The form still holds the typed fields, and the code still counts as sent after the countdown
    // has ended, so this submit passes the checks.
    submit();
    EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"绑定成功"});
    auto& session = MySelfSingleton::sharedInstance();
    EXPECT_EQ(session.isbind(), "1");
    EXPECT_EQ(session.cardno(), "x1");
    // The session has changed already, but the form stays until the notice has had its time, and
    // the stack goes back after that.
    EXPECT_EQ(topScreen(), form);
    advance(2);
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
    // Throws the instance away, so the next access has to build a new one, and the card can come
    // back only from what was stored. The instance is fetched again below because the reference
    // above belongs to the old one.
    MySelfSingleton::resetSharedInstance();
    EXPECT_EQ(MySelfSingleton::sharedInstance().cardno(), "x1");
    EXPECT_EQ(MySelfSingleton::sharedInstance().isbind(), "1");
}

TEST_F(MemberCardBindingTest, ARebindingSendsTheFullIdCardNumberOnlyForTheCopiedMask)
{
    struct Case {
        const char* idCard;
        const char* typed;  // nullptr: "Same as Id Card"
        const char* sent;   // nullptr: nothing sent
    };
    // "Same as Id Card" puts the mask "1101****1234" into the row, and exactly that text is sent
    // as the full number. One character more, or another text with a star such as "12*34", goes
    // out as typed. With an ID number of seven characters the button leaves nothing to send.
    const Case cases[] = {
        {kBindingIdCard, nullptr, kBindingIdCard},
        {kBindingIdCard, "1101****1234x", "1101****1234x"},
        {kBindingIdCard, "12*34", "12*34"},
        {"1234567", nullptr, nullptr},
    };
    transport->reply("UpdateBindCard", answer("8020", "验证码错误"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "same as ID card");
        openForm("1", c.idCard);
        if (c.typed)
            typeInto(ModifyVipViewController::kCardNumberRow, c.typed);
        else
            driver.tap(*form->vipCardNumberCell()->sameAsIdCardButton());
        // No code has been asked for on this form, yet the submit goes through: unlike a first
        // binding, a rebinding is content with a typed code.
        typeInto(ModifyVipViewController::kCodeRow, "4321");
        // Earlier cases have sent requests too, so the case that must send nothing is checked by
        // the count staying the same.
        const auto before = transport->receivedFor("UpdateBindCard").size();
        submit();
        if (c.sent) {
            EXPECT_EQ(lastBody("UpdateBindCard")["new_cardno"], c.sent);
        } else {
            EXPECT_EQ(transport->receivedFor("UpdateBindCard").size(), before);
            EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"请输入会员卡号"});
        }
        advance(2);
        meTab->popToRootViewController(false);
        driver.settle();
    }

    // Re-bound: the new card is kept, and the stack goes back after "改绑成功".
    openForm("1");
    typeInto(ModifyVipViewController::kCardNumberRow, "99990000");
    typeInto(ModifyVipViewController::kCodeRow, "4321");
    transport->replyOnce("UpdateBindCard", answer("8000"));
    submit();
    EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"改绑成功"});
    // As in a first binding, the session has the new number at once, before the form is left.
    EXPECT_EQ(MySelfSingleton::sharedInstance().cardno(), "99990000");
    advance(2);
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
}

TEST_F(MemberCardBindingTest, OnShortScreensTheTableMovesUpWhileAFieldIsEdited)
{
    // The small screen must be set before the form is made, so that the form is laid out for it.
    ui::Screen::main().set({320, 480}, 2);
    openForm("0");
    // The position at rest is measured here, and the move of 60 points is checked against it, so
    // the test does not depend on where the table starts.
    const double top = form->tableView()->frame().origin.y;
    driver.tap(*form->rowTextField(ModifyVipViewController::kNameRow));
    driver.settle();
    EXPECT_FALSE(form->keyboardIsDismiss());
    EXPECT_EQ(form->tableView()->frame().origin.y, top - 60);
    form->tableViewTapAction();
    driver.settle();
    EXPECT_TRUE(form->keyboardIsDismiss());
    EXPECT_EQ(form->tableView()->frame().origin.y, top);
    // The main screen is shared by the tests, and the small size would otherwise stay for those
    // that run later. The checks above are EXPECTs, so this line is reached even if one of them
    // fails.
    ui::Screen::main().reset();
}

TEST_F(MemberCardBindingTest, TheCardScreenMasksTheBoundNumberAndOpensTheForm)
{
    // The mask is a star and the last four characters. A shorter number follows the star whole, so
    // "123" gives "*123", and an empty one gives no star at all.
    const std::pair<const char*, const char*> cases[] = {{"88886666", "*6666"}, {"6666", "*6666"}, {"123", "*123"}, {"", ""}};
    MySelfSingleton::sharedInstance().setIsbind(std::string("1"));
    for (const auto& [number, detail] : cases) {
        // The number is set before the card screen is opened, so each pass shows its own.
        MySelfSingleton::sharedInstance().setCardno(std::string(number));
        const auto card = open(std::make_shared<VipCardViewController>(std::make_shared<ModifyVipViewModel>("13800138000", true)));
        EXPECT_EQ(card->title(), localizedString("VipBinding"));
        const auto row = card->tableView()->cellForRow({0, 0});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->textLabel()->text(), localizedString("Binding membership number"));
        EXPECT_EQ(row->detailTextLabel()->text(), detail);
        driver.selectRow(*card->tableView(), {0, 0});
        driver.settle();
        EXPECT_TRUE(std::dynamic_pointer_cast<ModifyVipViewController>(topScreen()));
        // Two screens lie on the root by now, the card screen and the form, so the stack goes back
        // to the root and not just one step.
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

} // namespace
} // namespace kvr::test
