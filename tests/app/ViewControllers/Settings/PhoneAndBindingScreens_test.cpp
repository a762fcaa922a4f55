/*
 * Checks the phone and card number rules first, as plain functions, and then the screens that use
 * the account's number and card. The screen tests write the signed-in session or the archived
 * settings, open a screen in the Me tab, tap rows and compare texts, request bodies and the screen
 * on top. The session and the archive are shared between screens, so they must be set before a
 * screen is opened, and a change made on one screen is expected to show on another.
 */
#include "AccountScreenTest.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "PhoneNumber.h"
#include "Vender/Category/Foundation/NSString/NSString+Regular.h"
#include "ViewControllers/AccountBindingViewController/AccountBindingViewController.h"
#include "ViewControllers/IphoneBindViewController/IphoneBindViewController.h"
#include "ViewControllers/ModifyBindingIphoneViewController/ModifyBindingIphoneViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipTableViewCell.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewModel.h"
#include "ViewControllers/VipCardViewController/VipCardViewController.h"

#include "foundation/KeyedArchiver.h"

namespace kvr::test {
namespace {

using PhoneScreensTest = AccountScreenTest;

TEST(PhoneNumberRules, OnlyElevenDigitsOfTheServicePrefixesAreMobileNumbers)
{
    // Both length and prefix decide: ten and twelve digits fail, 145 passes where 144 fails, 159
    // passes where 154 fails, and 166 and 199 are refused although they have eleven digits.
    // Nothing is stripped first, so a +86 in front or spaces inside make a number invalid.
    const std::pair<const char*, bool> cases[] = {
        {"1380013800", false},  {"13800138000", true},  {"138001380001", false}, {"14400138000", false},
        {"14500138000", true},  {"15400138000", false}, {"15900138000", true},   {"16600138000", false},
        {"17000138000", true},  {"18900138000", true},  {"19900138000", false},  {"1380013800a", false},
        {"+8613800138000", false}, {"138 0013 8000", false},
    };
    for (const auto& [number, valid] : cases)
        EXPECT_EQ(regular::isMobileNumber(number), valid) << number;
}

TEST(PhoneNumberRules, MasksKeepTheEndsOfLongNumbersAndNeverCutShortOnes)
{
    // The mask is the first three characters, four stars, then whatever follows the seventh
    // character: 13800138000 gives 138, ****, 8000. With seven or fewer nothing follows the stars,
    // and an empty number stays empty. The Chinese entry shows that characters are counted, not
    // bytes, so a multi-byte character is never split.
    const std::pair<const char*, const char*> phones[] = {
        {"13800138000", "138****8000"}, {"1380013", "138****"}, {"138001", "138****"},
        {"13", "13****"}, {"", ""}, {"中文号码一二三四", "中文号****四"},
    };
    for (const auto& [number, shown] : phones)
        EXPECT_EQ(maskedPhoneNumber(number), shown) << number;
    // A star and the last four characters. Shorter numbers are shown whole after the star, and
    // here an empty number still gives the star, unlike the phone mask.
    const std::pair<const char*, const char*> cards[] = {{"12345678", "*5678"}, {"1234", "*1234"}, {"123", "*123"}, {"", "*"}};
    for (const auto& [number, shown] : cards)
        EXPECT_EQ(maskedCardNumber(number), shown) << number;
}

TEST(PhoneNumberRules, OnlyDigitsAfterAnOptionalPlusAreDialled)
{
    // Spaces and hyphens are dropped and a leading plus is kept. A plus further on, a second plus,
    // letters, or no digit at all give nullopt rather than a partly cleaned number, so a caller
    // has to handle the absence of a number.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"400-820-0035", "4008200035"}, {"+86 21 1234", "+86211234"}, {"400 820", "400820"}, {"4008+20", std::nullopt},
        {"+", std::nullopt},           {"call 400", std::nullopt},  {"", std::nullopt},      {"++86", std::nullopt},
    };
    for (const auto& [number, dialled] : cases)
        EXPECT_EQ(dialableDigits(number), dialled) << number;
}

TEST_F(PhoneScreensTest, TheFormModelCopiesTheBoundCardOnlyWhenBound)
{
    auto& session = MySelfSingleton::sharedInstance();
    session.setName(std::string("李雷"));
    session.setIdcard(std::string("110101199001011234"));
    session.setCardno(std::string("88886666"));
    const ModifyVipViewModel bound("13800138000", true);
    EXPECT_EQ(bound.realNameText(), "李雷");
    EXPECT_EQ(bound.idCardNumberText(), "110101199001011234");
    EXPECT_EQ(bound.vipCardNumberText(), "88886666");
    EXPECT_EQ(bound.staticLabelTextArray().size(), 5u);
    // Changed after the model was built: the model must keep 88886666, so a form already open
    // doesn't change under the user.
    session.setCardno(std::string("1"));
    EXPECT_EQ(bound.vipCardNumberText(), "88886666");  // a copy
    // The session still holds a name and a card here, so the empty texts come from the false flag
    // and not from missing data. The phone number is passed in and is kept either way.
    const ModifyVipViewModel unbound("13800138000", false);
    EXPECT_TRUE(unbound.isBind() == false && unbound.realNameText().empty() && unbound.vipCardNumberText().empty());
    EXPECT_EQ(unbound.phoneText(), "13800138000");
}

TEST_F(PhoneScreensTest, ChangingTheNumberNeedsACodeThenTheNumberThenThePassword)
{
    auto change = open(std::make_shared<ModifyBindingIphoneViewController>());
    // Row 0 holds the current number, masked and locked; row 1 takes the new number and row 2 the
    // password.
    EXPECT_EQ(change->rowTextField(0)->text(), "138****8000");
    EXPECT_FALSE(change->rowTextField(0)->isEnabled());
    EXPECT_TRUE(change->rowTextField(2)->secureTextEntry);
    auto& button = *change->verifyButton();

    // The code request checks the new number.
    for (const auto& [number, message] : {std::pair{"", "请输入新手机号码"}, std::pair{"19900138000", "新手机号码格式错误"}}) {
        // The second number has eleven digits but a prefix that the mobile rule refuses, so the
        // format message comes from the prefix and not from the length.
        change->rowTextField(1)->setText(number);
        change->verifyButtonClick(button);
        EXPECT_EQ(hudTexts(*change->view()), std::vector<std::string>{message});
        advance(1);
    }
    // Confirming before a code was sent is refused first, whatever the entries hold.
    change->rowTextField(1)->setText("13900139000");
    change->rowTextField(2)->setText("abc123");
    change->confirmButtonClick();
    EXPECT_EQ(hudTexts(*change->view()), std::vector<std::string>{"请先获取验证码"});
    advance(1);
    // None of the taps so far may have reached the server: two were stopped by the number check,
    // and the confirmation by the missing code.
    EXPECT_TRUE(transport->receivedFor("SendVericode").empty());

    transport->replyOnce("SendVericode", answer("8020", "该号码已绑定"));
    change->verifyButtonClick(button);
    runUntilIdle();
    EXPECT_EQ(hudTexts(*change->view()), std::vector<std::string>{"该号码已绑定"});
    // A refused request must not open the way to confirming, so the flag stays false until an 8000
    // arrives.
    EXPECT_FALSE(change->codeSent());
    advance(1);
    transport->replyOnce("SendVericode", answer("8000"));
    change->verifyButtonClick(button);
    runUntilIdle();
    EXPECT_EQ(lastBody("SendVericode")["typeid"], "4");
    EXPECT_EQ(hudTexts(*change->view()), std::vector<std::string>{"验证码已发送至您手机"});
    // This screen counts from 59 with its own wording and returns to its first title, whereas the
    // forgotten-password screen starts at 49. The type sent with the request differs as well, 4
    // here and 2 there.
    EXPECT_EQ(button.currentTitle(), "(59秒)后重新发送");
    advance(59);
    EXPECT_EQ(button.currentTitle(), "获取验证码");

    // The end of the countdown doesn't withdraw the sent code, otherwise each row would stop at
    // the message asking for one. The number is checked before the password: 1390013900 has ten
    // digits and is named although the password is fine, and abc12 is one character short.
    const std::tuple<const char*, const char*, const char*> checks[] = {
        {"", "abc123", "请输入新手机号码"},
        {"1390013900", "abc123", "新手机号码格式错误"},
        {"13900139000", "", "请输入密码"},
        {"13900139000", "abc12", "密码为6-20位的字母或数字"},
    };
    for (const auto& [number, password, message] : checks) {
        change->rowTextField(1)->setText(number);
        change->rowTextField(2)->setText(password);
        change->confirmButtonClick();
        EXPECT_EQ(hudTexts(*change->view()), std::vector<std::string>{message}) << message;
        advance(1);
    }
    EXPECT_TRUE(transport->receivedFor("UpdateMobile").empty());
}

TEST_F(PhoneScreensTest, AnAcceptedChangeIsKeptInTheSessionAndShownOnBothScreens)
{
    auto bound = open(std::make_shared<IphoneBindViewController>());
    // Fetches the cell again on each call, since a label kept from before the change could belong
    // to a cell no longer shown.
    auto boundRow = [&] { return bound->tableView()->cellForRow({0, 0})->detailTextLabel()->text(); };
    EXPECT_EQ(boundRow(), "138****8000");
    driver.selectRow(*bound->tableView(), {0, 0});
    driver.settle();
    auto change = std::dynamic_pointer_cast<ModifyBindingIphoneViewController>(topScreen());
    ASSERT_TRUE(change);
    transport->reply("SendVericode", answer("8000"));
    change->rowTextField(1)->setText("13900139000");
    change->verifyButtonClick(*change->verifyButton());
    runUntilIdle();
    advance(2);
    driver.type(*change->verifyTextField(), "5678");
    change->rowTextField(2)->setText("abc123");

    // After a refusal the session must keep the old number. The entries stay on the screen, so the
    // next confirmation sends them again without retyping.
    transport->replyOnce("UpdateMobile", answer("8020", "密码错误"));
    change->confirmButtonClick();
    runUntilIdle();
    EXPECT_EQ(MySelfSingleton::sharedInstance().mobile(), "13800138000");
    advance(1);
    transport->replyOnce("UpdateMobile", answer("8000"));
    change->confirmButtonClick();
    runUntilIdle();
    // The current number goes out in full from the session, though the screen shows it masked, and
    // the password goes out as a digest.
    EXPECT_EQ(lastBody("UpdateMobile"),
              (nlohmann::json{{"token", kUserToken}, {"current_mobile", "13800138000"}, {"new_mobile", "13900139000"},
                              {"password", KvrNestUtility::generateMd5_32Bit_String("abc123")}, {"client_is_encrypt", "1"},
                              {"vericode", "5678"}, {"v_num", "35"}}));
    EXPECT_EQ(hudTexts(*change->view()), std::vector<std::string>{"修改成功"});
    EXPECT_EQ(change->rowTextField(0)->text(), "139****9000");
    MySelfSingleton::resetSharedInstance();  // read back from the archive
    EXPECT_EQ(MySelfSingleton::sharedInstance().mobile(), "13900139000");
    meTab->popViewController(false);
    driver.settle();
    // The lower screen was opened before the change, so its row has to be filled again when it
    // comes back; filled only on first load it would still show 138****8000.
    EXPECT_EQ(boundRow(), "139****9000");
}

TEST_F(PhoneScreensTest, TheCardRowFollowsTheBindingStateAndTheOffer)
{
    // One binding state with the offer and card that go with it, and what the screen must then
    // show and open. The two null pointers stand for absence, which an empty string couldn't
    // express as clearly.
    struct Case {
        const char* isbind;
        const char* giveMoney;
        const char* cardno;
        bool badge;
        const char* badgeText;
        const char* detail;  // nullptr: hidden
        const char* opens;   // nullptr: nothing
    };
    // State 0 shows the offer and opens the form, state 1 shows the masked card and opens the card
    // screen, and state 2 shows neither and ignores the tap. In the second row the amount is
    // empty: the badge is hidden, but its label text is still set with 0 in place of the amount.
    const Case cases[] = {
        {"0", "20", "", true, "绑定会员卡送20元", nullptr, "ModifyVipViewController"},
        {"0", "", "", false, "绑定会员卡送0元", nullptr, "ModifyVipViewController"},  // hidden, with "0"
        {"1", "20", "12345678", false, "", "*5678", "VipCardViewController"},
        {"1", "", "123", false, "", "*123", "VipCardViewController"},
        {"2", "20", "12345678", false, "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto& session = MySelfSingleton::sharedInstance();
        session.setIsbind(std::string(c.isbind));
        session.setCardno(std::string(c.cardno));
        ApplicationSettings settings;
        settings.bind_give_money = c.giveMoney;
        // Archived before the screen is opened, because the offer is read from the archive and not
        // handed to the screen.
        KvrNestCacheManager::defaultManager().archiveApplicationSettings(settings);
        auto binding = open(std::make_shared<AccountBindingViewController>());
        // Visible means that the view exists, isn't hidden and has been added to a parent; a view
        // that was made but never added doesn't count.
        const auto shown = [](const std::shared_ptr<ui::View>& view) { return view && !view->isHidden() && view->superview(); };
        EXPECT_EQ(binding->phoneDetailLabel()->text(), "138****8000");
        EXPECT_EQ(shown(binding->redImg()) && binding->redImg()->image(), c.badge) << c.isbind << c.giveMoney;
        EXPECT_EQ(shown(binding->cardLabel()) && !binding->cardLabel()->text().empty(), c.badge);
        EXPECT_EQ(binding->cardLabel()->text(), c.badgeText);
        if (c.badge)
            EXPECT_EQ(binding->redImg()->frame().size, (ui::Size{100, 15}));
        EXPECT_EQ(shown(binding->vipDetailLabel()) && !binding->vipDetailLabel()->text().empty(), c.detail != nullptr);
        if (c.detail)
            EXPECT_EQ(binding->vipDetailLabel()->text(), c.detail);

        driver.selectRow(*binding->tableView(), {0, 1});
        driver.settle();
        if (c.opens) {
            EXPECT_EQ(topScreen()->className(), c.opens) << c.isbind;
            // The card screen gets the full number from the session, not the masked text of the
            // row.
            if (auto card = std::dynamic_pointer_cast<VipCardViewController>(topScreen()))
                EXPECT_EQ(card->modifyVipViewModel()->vipCardNumberText(), c.cardno);
            // Back to the binding screen for the phone row below. State 2 pushed nothing, so
            // popping there would close the binding screen itself.
            meTab->popViewController(false);
        } else {
            EXPECT_EQ(topScreen(), binding);
        }
        driver.selectRow(*binding->tableView(), {0, 0});
        driver.settle();
        EXPECT_TRUE(std::dynamic_pointer_cast<IphoneBindViewController>(topScreen()));
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

TEST_F(PhoneScreensTest, TheInputRowClipsAndLaysOutWithoutReadingTheModel)
{
    auto made = std::make_shared<ModifyVipTableViewCell>(ui::TableViewCellStyle::Default, "modifyCell");
    auto& cell = *made;
    cell.setFrame({0, 0, 375, 50});
    // An empty, unbound model is enough, as the checks concern geometry alone.
    cell.configWithModifyVipViewModel(ModifyVipViewModel("", false), {0, 0});
    cell.layoutIfNeeded();
    EXPECT_TRUE(cell.clipsToBounds());
    EXPECT_EQ(cell.staticLabel()->frame().origin, (ui::Point{15, 16}));
    EXPECT_EQ(cell.staticLabel()->frame().width(), 100);
    EXPECT_EQ(cell.textField()->textAlignment, ui::TextAlignment::Right);
    EXPECT_DOUBLE_EQ(cell.textField()->frame().maxX(), cell.contentView()->bounds().width() - 15);
    // Half the cell's width, 187.5. With a 375 wide content view the field runs from 172.5 to 360,
    // clear of the label, which ends at 15 + 100 = 115.
    EXPECT_DOUBLE_EQ(cell.textField()->frame().width(), 375.0 / 2);
}

} // namespace
} // namespace kvr::test
