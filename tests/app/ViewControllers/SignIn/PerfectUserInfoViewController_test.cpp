/*
 * Checks the last form of the sign-in flow, where avatar, nickname, gender and birthday are
 * collected for a phone, WeChat, QQ or Html5 user. Confirming first stores the avatar in the
 * object store, which needs an upload token, and then sends the request of the variant with the
 * stored object's key in it. The fixture scripts a token and a free nickname as standing answers,
 * so a test scripts only what differs. The tests cover the request bodies, late nickname answers,
 * reuse of the token, failed uploads and the gender and birthday inputs.
 */
#include "SignInFlowTest.h"

#include "Models/Upload/UploadTokenStore.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "support/FakeObjectStore.h"

#include "Models/UploadModels.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Files.h"
#include "net/NetworkConfig.h"
#include "ui/Driver.h"
#include "ui/Keyboard.h"

namespace kvr::test {
namespace {

using Variant = PerfectUserInfoViewController::Variant;

class PerfectUserInfoTest : public SignInFlowTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it creates the transport that the object store and both
        // standing answers are attached to.
        SignInFlowTest::SetUp();
        store = FakeObjectStore::install(transport);
        transport->reply("GetQiNiuUploadToken", answer("8000", {{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
        // Result 0 means that the nickname is free, 1 that it is taken.
        transport->reply("CheckNickNameIsExist", answer("8000", "0"));
    }

    // Each variant gets its own invite code, KV1 to KV3 and none for Html5, so a body built from
    // another variant's data shows up in the comparison. The Html5 user is known by the token
    // instead of a phone number and a code.
    static std::shared_ptr<PerfectUserInfoViewController> make(Variant variant)
    {
        switch (variant) {
        case Variant::Phone:
            return std::make_shared<PerfectUserInfoViewController>("13800138000", "abc123", "KV1", "1234");
        case Variant::WeChat:
            return PerfectUserInfoViewController::initWithWeChatUserWithWeChatNickName("", nullptr, "0", "OPEN", "UNION", "13800138000",
                                                                                       "KV2", "1234");
        case Variant::QQ:
            return PerfectUserInfoViewController::initWithQQUserWithWeChatNickName("", nullptr, "1", "QQOPEN", "13800138000", "KV3",
                                                                                   "1234");
        case Variant::Html5:
            return PerfectUserInfoViewController::initHtml5Perfection(true, kUserToken);
        }
        return nullptr;
    }

    std::shared_ptr<PerfectUserInfoViewController> open(Variant variant)
    {
        auto screen = make(variant);
        presentFlow(screen);
        return screen;
    }

    void pickAvatar(PerfectUserInfoViewController& screen)
    {
        auto picker = std::make_shared<ui::ImagePickerController>();
        picker->allowsEditing = true;
        screen.presentViewController(picker, false);
        // The picker reports to its delegate, so this has to be set before the picture is taken.
        picker->delegate = std::dynamic_pointer_cast<PerfectUserInfoViewController>(screen.shared_from_this());
        picker->takePicture(ui::Image::filled(ui::Color::whiteColor(), {800, 600}));
        advance(1);
    }

    void typeNickname(PerfectUserInfoViewController& screen, const std::string& nickname)
    {
        // Focus comes first, so that endEditing really ends the editing of this field; the
        // nickname check is expected to follow from that and not from each character.
        screen.nicknameTextField()->becomeFirstResponder();
        screen.nicknameTextField()->setText(nickname);
        screen.view()->endEditing(true);
    }

    /// Fills the whole form as a person does: avatar, nickname (checked), gender, birthday.
    // The sheet slides in, and reports the row once it has slid out.
    void chooseInSheet(const std::string& row)
    {
        advance(1);
        driver.tapText(row);
        advance(1);
    }

    // Works once per screen: the first choice of a gender raises the alert that is confirmed here,
    // and a second round would find no such alert to press. The birthday panel is confirmed
    // untouched, which gives its preset day, 1998-01-01. The blanks around the nickname are
    // deliberate, as the request bodies must carry them unchanged.
    void fill(PerfectUserInfoViewController& screen)
    {
        pickAvatar(screen);
        typeNickname(screen, " 新玩家 ");
        runUntilIdle();
        driver.tap(*screen.genderTextField());
        chooseInSheet("女");
        driver.pressAlertButton("确定");
        driver.tap(*screen.ageTextField());
        driver.tap(*screen.ageDatePickerView()->confirmButton);
    }

    std::shared_ptr<FakeObjectStore> store;
    ui::Driver driver;
};

TEST_F(PerfectUserInfoTest, EachVariantSendsItsBodyAfterTheAvatarIsStored)
{
    // body builds the expected request from the two values known only at run time: the key under
    // which the avatar was stored and the udid. Choosing 女 must give gender 0, also for QQ, where
    // the screen started with 1.
    struct Case {
        Variant variant;
        std::string method;
        std::function<nlohmann::json(const std::string& key, const std::string& udid)> body;
        std::string event;
    };
    const Case cases[] = {
        {Variant::Phone, "SignUp",
         [](const std::string& key, const std::string& udid) {
             return nlohmann::json{{"mobile", "13800138000"}, {"password", "e9a5b934db6905019371cfe0d9a9ede8"}, {"nickname", " 新玩家 "},
                                   {"avatar", ""}, {"gender", "0"}, {"birthday", "1998-01-01"}, {"invite_code", "KV1"},
                                   {"client_is_encrypt", "1"}, {"sign_type", "1"}, {"udid", udid}, {"photo_key", key},
                                   {"vericode", "1234"}, {"v_num", "35"}};
         },
         "register_app_success"},
        {Variant::WeChat, "WechatSignUp",
         [](const std::string& key, const std::string& udid) {
             return nlohmann::json{{"mobile", "13800138000"}, {"nickname", " 新玩家 "}, {"avatar", ""}, {"gender", "0"},
                                   {"birthday", "1998-01-01"}, {"invite_code", "KV2"}, {"client_is_encrypt", "1"}, {"sign_type", "2"},
                                   {"udid", udid}, {"wechat_unionid", "UNION"}, {"photo_key", key}, {"platform", "iOS"},
                                   {"vericode", "1234"}, {"v_num", "35"}};
         },
         "register_wechat_success"},
        {Variant::QQ, "QQSignUp",
         [](const std::string& key, const std::string& udid) {
             return nlohmann::json{{"mobile", "13800138000"}, {"nickname", " 新玩家 "}, {"avatar", ""}, {"gender", "0"},
                                   {"birthday", "1998-01-01"}, {"invite_code", "KV3"}, {"client_is_encrypt", "1"}, {"sign_type", "2"},
                                   {"udid", udid}, {"qq_openid", "QQOPEN"}, {"photo_key", key}, {"platform", "iOS"},
                                   {"vericode", "1234"}, {"v_num", "35"}};
         },
         "register_qq_success"},
        {Variant::Html5, "CompleteUserInfo",
         [](const std::string& key, const std::string&) {
             return nlohmann::json{{"token", kUserToken}, {"avatar", ""}, {"nickname", " 新玩家 "}, {"gender", "0"},
                                   {"birthday", "1998-01-01"}, {"photo_key", key}, {"invite_code", ""}, {"v_num", "35"}};
         },
         "register_h5_success"},
    };
    for (const auto& c : cases) {
        // Without fresh services the IM account of the round before would already satisfy the last
        // check of this one.
        resetServices();
        auto screen = open(c.variant);
        fill(*screen);
        EXPECT_TRUE(screen->confirmButton()->isEnabled());
        EXPECT_EQ(screen->ageTextField()->text(), "1998-01-01 摩羯座");
        transport->replyOnce(c.method, FakeTransport::json({{"code", 8000}, {"msg", ""}, {"result", user()}}));  // a numeric code counts
        screen->confirmButtonAction();
        runUntilIdle();
        // The transport is shared by all rounds, but each variant has its own method, so exactly
        // one request is right in every round.
        ASSERT_EQ(transport->receivedFor(c.method).size(), 1u);
        const auto sent = transport->receivedFor(c.method).back().body;
        // The stored keys pile up over the rounds, so back() is this round's avatar. The Html5
        // body has no udid and value() then gives an empty string, which its builder ignores; in
        // the other bodies a missing udid still fails, because the expected object has that field.
        EXPECT_EQ(sent, c.body(store->keys.back(), sent.value("udid", ""))) << c.method;
        EXPECT_TRUE(store->keys.back().starts_with("upload/") && store->keys.back().ends_with(".jpg"));
        EXPECT_EQ(events().back(), c.event);
        advance(2);
        EXPECT_TRUE(flowClosed());
        EXPECT_EQ(imAccount(), kUserToken);
    }
}

// Answers are handed out in the order of the requests, while their delays turn the arrival round:
// both names are asked at second 0, the free 小鹿 is answered at second 1 and the taken 小柯 at second
// 2. The late answer must change neither the verdict nor the mark, since the field no longer holds
// that name.
TEST_F(PerfectUserInfoTest, AnAnswerForAnOlderNicknameIsDropped)
{
    auto screen = open(Variant::Phone);
    pickAvatar(*screen);
    transport->replyOnce("CheckNickNameIsExist", answer("8000", "1").after(2));  // "小柯" is taken, answered late
    transport->replyOnce("CheckNickNameIsExist", answer("8000", "0").after(1));  // "小鹿" is free
    typeNickname(*screen, "小柯");
    EXPECT_FALSE(screen->legalNickname());  // not before the answer
    typeNickname(*screen, "小鹿");
    advance(1);
    EXPECT_TRUE(screen->legalNickname());
    advance(1);  // the older answer arrives last
    EXPECT_TRUE(screen->legalNickname());
    EXPECT_TRUE(screen->nicknameCheckImageView()->isHidden());

    transport->replyOnce("CheckNickNameIsExist", answer("8000", "1"));
    typeNickname(*screen, "小柯");
    runUntilIdle();
    EXPECT_FALSE(screen->legalNickname());
    EXPECT_FALSE(screen->nicknameCheckImageView()->isHidden());
    EXPECT_EQ(screen->nicknameClueLabel()->text(), "昵称已被占用");

    // The count is kept so that the two entries below can prove that they send no request. The
    // second has 21 characters, one over the limit of 20, and is turned down on the spot.
    const auto checks = transport->receivedFor("CheckNickNameIsExist").size();
    typeNickname(*screen, "   ");  // blanks only: empty, nothing asked
    typeNickname(*screen, std::string(21, 'a'));  // too long: the mark with its words, nothing asked
    EXPECT_EQ(transport->receivedFor("CheckNickNameIsExist").size(), checks);
    EXPECT_FALSE(screen->nicknameCheckImageView()->isHidden());
    EXPECT_FALSE(screen->nicknameClueLabel()->isHidden());
    EXPECT_EQ(screen->nicknameClueLabel()->text(), "昵称太长 请更改为10个汉字或20个字符");
    // A label can be unhidden and still have no height, so the frame is checked as well.
    EXPECT_GT(screen->nicknameClueLabel()->frame().height(), 0);
    EXPECT_FALSE(screen->confirmButton()->isEnabled());
}

TEST_F(PerfectUserInfoTest, TheUploadTokenIsReusedUntilItsDayAndUploadsFailClearly)
{
    const auto archive = UploadTokenStore::picture().archivePath();
    // Writes a token straight into the archive that the screen reads when it opens. An ASSERT
    // returns from the function it stands in, so the lambda has to return void.
    const auto archiveToken = [&](const std::string& expires) {
        QiNiuToken stored;
        stored.ExpiresDate = expires;
        stored.UploadToken = "ARCHIVED";
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(stored, archive));
    };
    // 2017-07-14 is the pinned day.
    archiveToken("2017-07-15");
    auto tomorrow = open(Variant::Phone);
    runUntilIdle();
    EXPECT_EQ(tomorrow->qiniuUploadToken(), "ARCHIVED");
    EXPECT_TRUE(transport->receivedFor("GetQiNiuUploadToken").empty());
    host->dismissViewController(false);

    // A token counts up to the day before its expiry: with 2017-07-15 it was reused today, with
    // 2017-07-14 it is already too old and a new one is fetched.
    archiveToken("2017-07-14");
    auto today = open(Variant::Phone);
    runUntilIdle();
    EXPECT_EQ(today->qiniuUploadToken(), "TOKEN-A");
    EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), 1u);
    host->dismissViewController(false);

    // A commit before the fetch has answered fetches first instead of failing.
    std::filesystem::remove(archive);
    transport->replyOnce("GetQiNiuUploadToken", answer("8000", {{"UploadToken", "TOKEN-B"}, {"ExpiresDate", "2030-01-01"}}).after(3));
    auto early = open(Variant::Phone);
    fill(*early);
    // The refusal keeps the filled screen open, and the failed uploads below confirm the same form
    // again.
    transport->replyOnce("SignUp", answer("8020", "", "验证码错误"));
    early->confirmButtonAction();
    runUntilIdle();
    EXPECT_EQ(store->keys.size(), 1u);
    EXPECT_EQ(hudTexts(*early->view()), std::vector<std::string>{"验证码错误"});
    advance(4);

    struct Failure {
        FakeObjectStore::Answer answer;
        bool tokenKept;
    };
    // Three ways for an upload to fail, with the same message each time. Only the 401 also
    // discards the archived token, so that a refused token is not used again; after the 500 and
    // the unsuccessful 200 it stays.
    for (const auto& failure : {Failure{{200, false}, true}, Failure{{401, true}, false}, Failure{{500, true}, true}}) {
        // Written anew in each round because the 401 removes the file, and the check for its
        // existence needs one to start from.
        archiveToken("2030-01-01");
        store->answers.push_back(failure.answer);
        early->confirmButtonAction();
        runUntilIdle();
        EXPECT_EQ(hudTexts(*early->view()), std::vector<std::string>{"上传失败"});
        EXPECT_EQ(std::filesystem::exists(archive), failure.tokenKept);
        advance(1);
    }
    EXPECT_EQ(transport->receivedFor("SignUp").size(), 1u);  // no failed upload went on
}

// The warning comes after the first sheet even when that was cancelled, and the second choice
// raises none. The gender field opens a sheet instead of taking the focus, so no keyboard appears
// for it.
TEST_F(PerfectUserInfoTest, GenderWarnsOnceAndTheBirthdayPanelTakesTheKeyboardsPlace)
{
    auto screen = open(Variant::Phone);
    driver.tap(*screen->genderTextField());
    EXPECT_FALSE(screen->genderTextField()->isFirstResponder());
    chooseInSheet("取消");
    EXPECT_EQ(alerts(), std::vector<std::string>{"|性别选择后不允许修改"});
    driver.pressAlertButton("确定");
    driver.tap(*screen->genderTextField());
    chooseInSheet("男");
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(screen->gender(), "1");
    EXPECT_EQ(screen->genderTextField()->text(), "男");

    driver.tap(*screen->ageTextField());
    auto panel = screen->ageDatePickerView();
    ASSERT_TRUE(panel);
    // The panel fills its own window from the origin, and that window is what sits at the bottom:
    // it starts at 667 - 210 = 457 and ends at 667, the lower edge of the screen.
    EXPECT_EQ(panel->convertRect(panel->bounds(), nullptr), (ui::Rect{0, 0, 375, 210}));
    ASSERT_TRUE(ui::Keyboard::window());
    EXPECT_EQ(ui::Keyboard::window()->frame(), (ui::Rect{0, 667 - 210, 375, 210})) << "in the keyboard's place";
    EXPECT_FALSE(screen->blackView()->isHidden());
    driver.tap(*panel->cancelButton);
    // The local pointer keeps the panel alive after the cancel, so it can still be asked for its
    // superview. Cancelling must leave no birthday behind, neither in the field nor in the value.
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_TRUE(screen->blackView()->isHidden());
    EXPECT_TRUE(screen->ageTextField()->text().empty());
    EXPECT_EQ(screen->birthdayString(), std::nullopt);
}

// The two codings differ: WeChat's 1 stays 1 for 男, its 2 becomes 0 for 女. A WeChat 0 must
// therefore not be passed on as it is, or it would read as 女; the field stays empty and the gender
// unset.
TEST_F(PerfectUserInfoTest, AWeChatSexOtherThanOneOrTwoLeavesTheGenderToChoose)
{
    for (const auto& [sex, shown, gender] : {std::tuple{"1", "男", "1"}, std::tuple{"2", "女", "0"}, std::tuple{"0", "", ""}}) {
        auto screen = PerfectUserInfoViewController::initWithWeChatUserWithWeChatNickName("微信玩家", nullptr, sex, "OPEN", "UNION",
                                                                                          "13800138000", "", "1234");
        presentFlow(screen);
        EXPECT_EQ(screen->genderTextField()->text(), shown);
        EXPECT_EQ(screen->gender().value_or(""), gender);
        EXPECT_TRUE(screen->nicknameTextField()->isFirstResponder());
        // The next round presents a new flow over the same host, so this one has to go first.
        host->dismissViewController(false);
        runUntilIdle();
    }
}

} // namespace
} // namespace kvr::test
