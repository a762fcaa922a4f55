/*
 * Drives the visibility list, the verification state screen and the verification form against a
 * fake transport and a fake object store, then checks rows, messages, request bodies and what is
 * kept. Replies are queued before the action that needs them, and runUntilIdle() or
 * driver.settle() must run before results are read. One-off replies go ahead of a standing reply
 * for the same command. MySelfSingleton is state shared by the tests and the screens, so the tests
 * set the fields they depend on before opening a screen.
 */
#include "AccountScreenTest.h"

#include "Models/Upload/UploadTokenStore.h"
#include "Models/UploadModels.h"
#include "ViewControllers/AuthenticationViewController/AuthenticationViewController.h"
#include "ViewControllers/AuthenticationViewController/EditRealNameViewController.h"
#include "ViewControllers/IDAuthenticationResultViewController/IDAuthenticationResultViewController.h"
#include "ViewControllers/InvisibleSettingViewController/InvisibleSettingViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "ui/ImagePickerController.h"

namespace kvr::test {
namespace {

class VisibilityTest : public AccountScreenTest {};

TEST_F(VisibilityTest, TheStoredChoiceMarksItsRowAndOddValuesMarkNothingOrTheDefault)
{
    // The stored text is one higher than its row, so "2" marks row 1. Empty text, letters and "0"
    // fall back to row 0, while numbers outside the known range, such as "7" and "-1", mark no
    // row.
    const std::pair<const char*, std::optional<long>> cases[] = {
        {"", 0}, {"abc", 0}, {"0", 0}, {"1", 0}, {"2", 1}, {"3", 2}, {"7", std::nullopt}, {"-1", std::nullopt},
    };
    for (const auto& [viewType, marked] : cases) {
        MySelfSingleton::sharedInstance().setView_type(std::string(viewType));
        auto screen = open(std::make_shared<InvisibleSettingViewController>());
        EXPECT_EQ(screen->markedRow(), marked) << viewType;
        // Leaves the account tab as it was, so the next screen is opened from the same place and
        // reads the value stored for its own case.
        meTab->popViewController(false);
        driver.settle();
    }
    // The last case left "-1" stored, so these texts are checked on a screen with no marked row.
    auto screen = open(std::make_shared<InvisibleSettingViewController>());
    const auto cell = screen->tableView()->cellForRow({0, 1});
    EXPECT_EQ(cell->textLabel()->text(), "不出现在附近");
    EXPECT_EQ(cell->detailTextLabel()->text(), "不出现在“附近的人”，对他人显示距离");
}

TEST_F(VisibilityTest, AChoiceIsKeptOnlyWhenTheServiceAccepts)
{
    // "7" marks no row, so a mark that appeared after a failed or refused request would show up in
    // the checks below.
    MySelfSingleton::sharedInstance().setView_type(std::string("7"));
    auto screen = open(std::make_shared<InvisibleSettingViewController>());

    transport->replyOnce("SetUserViewType", FakeTransport::failure());
    // Called directly so that the spinner can be seen before runUntilIdle() delivers the reply.
    screen->didSelectRow(*screen->tableView(), {0, 2});
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{""});  // the spinner
    runUntilIdle();
    // A transport failure only takes the spinner away; no message follows and no row gets marked.
    EXPECT_TRUE(hudTexts(*screen->view()).empty());
    EXPECT_EQ(screen->markedRow(), std::nullopt);

    // A refusal differs from a failure: the service's own message is shown. The stored "7" has to
    // survive it.
    transport->replyOnce("SetUserViewType", answer("8020", "操作太频繁"));
    driver.selectRow(*screen->tableView(), {0, 2});
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"操作太频繁"});
    EXPECT_EQ(MySelfSingleton::sharedInstance().view_type(), "7");
    advance(1);

    // A standing reply this time, because two more selections follow.
    transport->reply("SetUserViewType", answer("8000"));
    driver.selectRow(*screen->tableView(), {0, 2});
    runUntilIdle();
    // Row 2 goes out as "3", the reverse of the mapping from stored value to row.
    EXPECT_EQ(lastBody("SetUserViewType"), (nlohmann::json{{"token", kUserToken}, {"view_type", "3"}, {"v_num", "35"}}));
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"修改成功"});
    EXPECT_EQ(screen->markedRow(), 2);
    advance(1);
    driver.selectRow(*screen->tableView(), {0, 2});  // the marked row sends again and stays marked
    runUntilIdle();
    // Four requests: the failure, the refusal, the accepted choice and its repeat. Choosing the
    // marked row is not short-circuited.
    EXPECT_EQ(transport->receivedFor("SetUserViewType").size(), 4u);
    EXPECT_EQ(screen->markedRow(), 2);
    // Drops the object in memory, so the value read next can only come from what was archived. The
    // reopened screen then has to mark row 2 from that same value.
    MySelfSingleton::resetSharedInstance();
    EXPECT_EQ(MySelfSingleton::sharedInstance().view_type(), "3");  // archived
    meTab->popViewController(false);
    EXPECT_EQ(open(std::make_shared<InvisibleSettingViewController>())->markedRow(), 2);
}

TEST_F(VisibilityTest, TheStateScreenShowsEachStateAndClosesItselfForAnythingElse)
{
    MySelfSingleton::sharedInstance().setAuth_fail_reason(std::string(""));
    // One status text with what the screen must make of it. redo tells whether a right bar button
    // is offered to apply again.
    struct Case {
        const char* status;
        unsigned state;
        const char* line;
        const char* description;
        bool redo;
    };
    const Case cases[] = {
        {"1", 1, "认证成功", "开启你的真实世界", false},
        {"2", 2, "审核中", "请耐心等待审核结果\n我们将在1~3天内审核您的申请", false},
        {"3", 3, "认证失败", "失败原因:", true},
    };
    for (const auto& c : cases) {
        auto screen = open(std::make_shared<IDAuthenticationResultViewController>(c.status));
        EXPECT_EQ(screen->authenticationStatus(), c.state);
        EXPECT_EQ(screen->authenticationStatusText(), c.line);
        EXPECT_EQ(screen->descriptionText(), c.description);
        EXPECT_EQ(screen->navigationItem().rightBarButtonItem() != nullptr, c.redo);
        // Only the failed state gets here. The button's action opens the form on top of the state
        // screen.
        if (c.redo) {
            screen->authButtonAction();
            driver.settle();
            EXPECT_TRUE(std::dynamic_pointer_cast<AuthenticationViewController>(topScreen()));
        }
        // Popping to the root rather than by one, because the failed case has two screens to
        // remove and the others have one.
        meTab->popToRootViewController(false);
        driver.settle();
    }
    // Unknown statuses share state 0. The test pops nothing here: the screen shows its message and
    // has left by itself after one second, which is why the account page is on top again.
    for (const auto* odd : {"0", "", "4", "x"}) {
        auto screen = open(std::make_shared<IDAuthenticationResultViewController>(odd));
        EXPECT_EQ(screen->authenticationStatus(), 0u);
        EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"未知的认证状态"}) << odd;
        advance(1);
        EXPECT_EQ(topScreen(), aboutMe) << odd;
    }
}

// Fixture for the form tests. save() and pickPhoto() go through the real edit screen, action sheet
// and picker, so a test fills the form the way a user would and each helper returns with the
// form's work settled.
class VerificationFormTest : public AccountScreenTest {
protected:
    // Gives token requests a standing good answer. A test that needs a failed fetch queues a
    // one-off reply before opening the form, since opening it already asks for a token.
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        transport->reply("GetQiNiuUploadToken", answer("8000", "", {{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
    }

    /// Opens the edit screen of `row` on the form, types `text` and saves.
    void save(AuthenticationViewController& form, bool name, const std::string& text)
    {
        name ? form.nameLabelTapAction() : form.idCardLabelTapAction();
        driver.settle();
        auto editor = std::dynamic_pointer_cast<EditRealNameViewController>(topScreen());
        // A fatal assertion needs a function returning void and leaves only this helper. The
        // calling test carries on after a failure here.
        ASSERT_TRUE(editor);
        editor->textField()->setText(text);
        editor->submitBarButtonItemAction();
        driver.settle();
    }
    /// Picks a photo for the ID card (true) or the face through the sheet and the library.
    void pickPhoto(AuthenticationViewController& form, bool idCard)
    {
        (idCard ? form.idCardButtonAction() : form.profileButtonAction());
        driver.settle();
        // The sheet has to be settled before its row can be found by text, and the picker comes up
        // only after the sheet has gone, hence the advance that follows.
        driver.tapText("从相册选择");
        advance(1);
        // Null is passed on instead of being dereferenced, so a picker that never appeared ends in
        // the assertion below and not in a crash.
        auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(form.presentedViewController()
                                                                               ? form.presentedViewController()->shared_from_this()
                                                                               : nullptr);
        ASSERT_TRUE(picker);
        // Both photos use the same kind of picker; the tag is what tells them apart.
        EXPECT_EQ(picker->view()->tag(), idCard ? AuthenticationViewController::kIdCardPhotoTag : AuthenticationViewController::kProfilePhotoTag);
        picker->takePicture(ui::Image::filled(ui::Color::whiteColor(), {400, 300}));
        // Runs the upload to its end, so callers can read the remote key, or its absence, right
        // after this helper returns.
        runUntilIdle();
        advance(1);
    }
    // Counts the button as usable only when it takes touches and is fully opaque, so a button that
    // merely looks enabled, or merely is, does not pass.
    static bool submitUsable(const AuthenticationViewController& form)
    {
        return form.submitButton()->isUserInteractionEnabled() && form.submitButton()->alpha() == 1;
    }
};

TEST_F(VerificationFormTest, SubmitBecomesUsableWithTheLastOfTheFourInAnyOrder)
{
    MySelfSingleton::sharedInstance().setGender(std::string("1"));
    using Step = std::function<void(AuthenticationViewController&)>;
    // The blanks around and inside the name are deliberate: the checks at the end of the loop
    // expect them back unchanged.
    const Step name = [this](auto& form) { save(form, true, "  李 雷 "); };
    const Step id = [this](auto& form) { save(form, false, "11010119900101123X"); };
    const Step card = [this](auto& form) { pickPhoto(form, true); };
    const Step face = [this](auto& form) { pickPhoto(form, false); };
    // Three orders out of the possible 24, ending with the face, the name and the ID number in
    // turn. The button must therefore react to different last steps and not to one particular
    // field.
    const std::vector<std::vector<Step>> orders = {{name, id, card, face}, {face, card, id, name}, {card, name, face, id}};
    for (const auto& order : orders) {
        auto form = open(std::make_shared<AuthenticationViewController>());
        EXPECT_EQ(form->genderValueLabel()->text(), "男");
        EXPECT_EQ(form->nameValueLabel()->text(), "真实姓名");
        EXPECT_FALSE(submitUsable(*form));
        for (size_t step = 0; step < order.size(); ++step) {
            order[step](*form);
            // With four steps the button may turn usable only at index 3; turning usable earlier
            // fails as well as staying unusable.
            EXPECT_EQ(submitUsable(*form), step == order.size() - 1) << step;
        }
        EXPECT_EQ(form->realName(), "  李 雷 ");  // kept as typed
        EXPECT_EQ(form->nameValueLabel()->text(), "  李 雷 ");
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

TEST_F(VerificationFormTest, TheEditScreenStartsEmptyOnThePlaceholderAndSavesNothingEmpty)
{
    auto form = open(std::make_shared<AuthenticationViewController>());
    form->nameLabelTapAction();
    driver.settle();
    auto editor = std::dynamic_pointer_cast<EditRealNameViewController>(topScreen());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->textField()->text(), "");
    EXPECT_EQ(editor->textField()->placeholder(), "请输入真实姓名");
    // Saving an empty field neither closes the editor nor reports anything to the form, so the
    // same editor must still be on top.
    editor->submitBarButtonItemAction();
    driver.settle();
    EXPECT_EQ(topScreen(), editor);
    editor->textField()->setText("韩梅梅");
    editor->submitBarButtonItemAction();
    driver.settle();
    // Reopening proves that the name went to the form and comes back as the editor's starting
    // text, in place of the empty field seen at first.
    form->nameLabelTapAction();
    driver.settle();
    EXPECT_EQ(std::dynamic_pointer_cast<EditRealNameViewController>(topScreen())->textField()->text(), "韩梅梅");
}

TEST_F(VerificationFormTest, AFailedUploadKeepsThePhotoAndKeyShownBefore)
{
    auto form = open(std::make_shared<AuthenticationViewController>());
    EXPECT_EQ(form->qiniuUploadToken(), "TOKEN-A");
    pickPhoto(*form, true);
    // The store records the keys it is given, so the last one belongs to the upload that just
    // ended.
    const auto first = store->keys.back();
    EXPECT_TRUE(first.starts_with("upload/") && first.ends_with(".jpg"));
    EXPECT_EQ(form->idCardImageRemoteURLString(), first);
    const auto shown = form->idCardButton()->backgroundImage(ui::ControlState::Normal);

    // Both answers count as failures, even the one carrying 200. After either, the form must still
    // hold the first key and the first picture, so that key and picture keep matching.
    for (const auto failure : {FakeObjectStore::Answer{200, false}, FakeObjectStore::Answer{500, true}}) {
        store->answers.push_back(failure);
        pickPhoto(*form, true);
        EXPECT_NE(store->keys.back(), first);  // a new key every time
        EXPECT_EQ(form->idCardImageRemoteURLString(), first);
        EXPECT_EQ(form->idCardButton()->backgroundImage(ui::ControlState::Normal), shown);
    }
    // The ID card uploads, good or bad, must not touch the other photo's key.
    EXPECT_TRUE(form->profileImageRemoteURLString().empty());
}

TEST_F(VerificationFormTest, AnUploadWithoutATokenFetchesOneFirstAndARefusedTokenIsForgotten)
{
    // Uses up the fetch made when the form opens, leaving it without a token. Picking a photo then
    // has to fetch again, which the standing reply answers: two requests in total.
    transport->replyOnce("GetQiNiuUploadToken", FakeTransport::failure());
    auto form = open(std::make_shared<AuthenticationViewController>());
    EXPECT_EQ(form->qiniuUploadToken(), "");
    pickPhoto(*form, false);
    EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), 2u);
    EXPECT_EQ(form->profileImageRemoteURLString(), store->keys.back());
    EXPECT_TRUE(std::filesystem::exists(UploadTokenStore::picture().archivePath()));

    // The refusal removes the archived token and the photo gets no key. There is no retry within
    // that upload; the next pick makes the third token request and succeeds.
    store->answers.push_back({401, false});
    pickPhoto(*form, true);
    EXPECT_FALSE(std::filesystem::exists(UploadTokenStore::picture().archivePath()));
    EXPECT_TRUE(form->idCardImageRemoteURLString().empty());
    pickPhoto(*form, true);
    EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), 3u);
    EXPECT_EQ(form->idCardImageRemoteURLString(), store->keys.back());
}

TEST_F(VerificationFormTest, SubmittingAsksFirstAndAnAcceptedApplicationGoesBackToTheRoot)
{
    auto form = open(std::make_shared<AuthenticationViewController>());
    // Calls the action directly, so the form's own checks run although the button is not usable
    // yet. They stop at the first missing item: the name is asked for before the ID card photo,
    // and that before the face photo.
    form->submitButtonAction();
    EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"请输入真实姓名"});
    advance(1);
    save(*form, true, "李雷");
    save(*form, false, "110101199001011234");
    form->submitButtonAction();
    EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"请上传身份证照片"});
    advance(1);
    pickPhoto(*form, true);
    form->submitButtonAction();
    EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"请上传本人照片"});
    advance(1);
    pickPhoto(*form, false);

    form->submitButtonAction();
    driver.settle();
    EXPECT_TRUE(driver.findText("是否确定提交认证"));
    // Cancelling must send nothing; the complete form stays filled in for the next attempt.
    driver.tapText("取消");
    advance(1);
    EXPECT_TRUE(transport->receivedFor("UserAuth").empty());

    transport->replyOnce("UserAuth", answer("8020", "身份证号有误"));
    form->submitButtonAction();
    driver.settle();
    driver.tapText("确定");
    advance(1);
    // keys[0] is the ID card and keys[1] the face because the photos were picked in that order.
    // Swapping the two picks above would swap the expected values.
    EXPECT_EQ(lastBody("UserAuth"), (nlohmann::json{{"token", kUserToken}, {"truename", "李雷"}, {"img_idcard", store->keys[0]},
                                                    {"img_profile", store->keys[1]}, {"id_card", "110101199001011234"}, {"v_num", "35"}}));
    EXPECT_EQ(topScreen(), form);
    advance(1);

    // Archives a known "0" before the accepted submission. Reading "0" again after the reset then
    // shows that the "2" set on acceptance was never archived.
    MySelfSingleton::sharedInstance().setIs_auth(std::string("0"));
    MySelfSingleton::sharedInstance().archive();
    transport->replyOnce("UserAuth", answer("8000"));
    form->submitButtonAction();
    driver.settle();
    driver.tapText("确定");
    advance(1);
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
    EXPECT_EQ(MySelfSingleton::sharedInstance().is_auth(), "2");
    MySelfSingleton::resetSharedInstance();
    EXPECT_EQ(MySelfSingleton::sharedInstance().is_auth(), "0");  // in memory only
}

} // namespace
} // namespace kvr::test
