// Changing an approved aptitude: the submit rule, the upload token and the photo's uploads, the
// level and description, the submission, leaving, and the read-only form of a change in review.
#include "app/ViewControllers/God/AptitudeFormTest.h"

#include "Models/KvrModelMapper.h"
#include "Models/Upload/UploadTokenStore.h"
#include "Models/UploadModels.h"
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"

#include "foundation/KeyedArchiver.h"

namespace kvr::test {
namespace {

// Runs the change form of an approved aptitude through its whole life: opening, editing, uploading
// a photo, submitting and leaving. openModify builds both models from JSON, opens the screen and
// lets pending work finish, so a test starts from a settled form. Answers from the server and the
// photo store are queued before the step that uses them, and the recorded requests and keys are
// checked afterwards. Readiness is read through takesSubmit, which ties the button's look to its
// behaviour.
class ModifyAptitudeTest : public AptitudeFormTest {
protected:
    void SetUp() override
    {
        AptitudeFormTest::SetUp();
        // A standing reply, not a one-time one, because a test may ask for a token again after a
        // refusal. The expiry lies years ahead, so a token archived from it stays usable.
        transport->reply("GetQiNiuUploadToken", answer("8000", "", {{"UploadToken", "TOKEN-NEW"}, {"ExpiresDate", "2030-01-01"}}));
    }

    std::shared_ptr<ModifyMyselfAptitudeViewController> openModify(nlohmann::json record, bool inReview = false)
    {
        const auto aptitude = KvrModelMapper::modelFromJson<Aptitude>({{"id", "2"}, {"cert_name", "王者荣耀"}, {"level_options", {"黄金", "钻石"}}});
        auto screen = open(std::make_shared<ModifyMyselfAptitudeViewController>(aptitude, KvrModelMapper::modelFromJson<MyselfAptitude>(record),
                                                                                inReview));
        // Lets the work begun by opening finish, since the token test reads qiniuUploadToken
        // straight after this.
        runUntilIdle();
        return screen;
    }
    static nlohmann::json approvedRecord()
    {
        // The SameLevel step chooses this level again. Two photos are given so that the submission
        // test can tell which one is sent.
        return {{"cert_id", "2"}, {"cert_level", "钻石"}, {"status", "1"},
                {"pic_urls", {"http://h/files/upload/old-1.jpg", "http://h/files/upload/old-2.jpg"}}};
    }
    static bool takesSubmit(const ModifyMyselfAptitudeViewController& screen)
    {
        const auto& submit = *screen.submitButton();
        // A ready button is opaque and a blocked one half transparent; checking it here covers
        // both states wherever readiness is read.
        EXPECT_EQ(submit.alpha(), submit.isUserInteractionEnabled() ? 1.0 : 0.5);
        return submit.isUserInteractionEnabled();
    }
};

TEST_F(ModifyAptitudeTest, SubmitNeedsAChangeAPhotoKeyAndALevel)
{
    enum Step { Photo, SameLevel, OtherLevel, SameDescription };
    // Readiness needs a change, a photo key and a level together. A change means that something
    // was touched, not that it differs: going to 黄金 and back to 钻石 stays ready, and so does
    // writing the same description. The last three rows lack a photo key or a level in the record;
    // taking a photo supplies both key and change, but not the level.
    const std::tuple<nlohmann::json, std::vector<Step>, bool> cases[] = {
        {approvedRecord(), {}, false},
        {approvedRecord(), {SameLevel}, false},
        {approvedRecord(), {OtherLevel}, true},
        {approvedRecord(), {OtherLevel, SameLevel}, true},
        {approvedRecord(), {SameDescription}, true},
        {{{"cert_id", "2"}, {"cert_level", "钻石"}}, {SameDescription}, false},
        {{{"cert_id", "2"}, {"cert_level", "钻石"}}, {Photo}, true},
        {{{"cert_id", "2"}, {"pic_urls", {"upload/a.jpg"}}}, {Photo}, false},
    };
    for (const auto& [record, steps, ready] : cases) {
        auto screen = openModify(record);
        EXPECT_EQ(screen->title(), "王者荣耀资质");
        for (const auto step : steps) {
            if (step == Photo)
                takePhoto(*screen);
            else if (step == SameDescription)
                writeDescription(*screen, screen->modifyMyselfAptitudeViewModel().myselfAptitudeDescriptionText());
            else
                chooseLevel(*screen, step == SameLevel ? "钻石" : "黄金");
        }
        EXPECT_EQ(takesSubmit(*screen), ready) << record.dump() << steps.size();
        // Leaving asks exactly when something changed.
        screen->backBarButtonItemAction();
        driver.settle();
        if (screen->haveChange()) {
            EXPECT_EQ(alerts(), std::vector<std::string>{"提示|确定退出?"});
            driver.pressAlertButton("退出");
            driver.settle();
        }
        // Both ways out end here, which also leaves the stack ready for the next case.
        EXPECT_EQ(topScreen(), aboutMe);
    }
}

TEST_F(ModifyAptitudeTest, TheArchivedTokenIsReusedUntilItsExpiryDay)
{
    // The dates sit on either side of the limit: an expiry of 14 July fetches a new token, one day
    // later still uses the archive.
    const std::tuple<const char*, std::string> cases[] = {{"2017-07-14", "TOKEN-NEW"}, {"2017-07-15", "TOKEN-OLD"}};
    for (const auto& [expires, used] : cases) {
        QiNiuToken stored;
        stored.UploadToken = "TOKEN-OLD";
        stored.ExpiresDate = expires;
        // The archive must be written before the screen opens, because the token is chosen during
        // opening.
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(stored, UploadTokenStore::picture().archivePath()));
        auto screen = openModify(approvedRecord());
        EXPECT_EQ(screen->qiniuUploadToken(), used) << expires;
        meTab->popToRootViewController(false);
    }
}

TEST_F(ModifyAptitudeTest, OnlyAStoredPhotoCountsAndARefusedTokenIsAskedAnew)
{
    // Without pic_urls the form starts with no image key and offers the upload button.
    auto screen = openModify({{"cert_id", "2"}, {"cert_level", "钻石"}});
    EXPECT_FALSE(screen->uploadPhotoButton()->isHidden());
    EXPECT_EQ(screen->modifyMyselfAptitudeViewModel().myselfAptitudeImageKeyText(), std::nullopt);
    // Later requests are counted from here, so those made while opening do not matter.
    const auto tokenAsks = transport->receivedFor("GetQiNiuUploadToken").size();

    store->answers.push_back({401, true});
    takePhoto(*screen);
    EXPECT_FALSE(screen->haveChange());
    EXPECT_FALSE(screen->uploadPhotoButton()->isHidden());
    // The refused token is dropped from disk as well; otherwise the next upload would pick it up
    // again despite its distant expiry.
    EXPECT_FALSE(std::filesystem::exists(UploadTokenStore::picture().archivePath()));

    // A 200 status is not enough: with the second field false the photo still does not count as
    // stored.
    store->answers.push_back({200, false});
    takePhoto(*screen);
    EXPECT_FALSE(screen->haveChange());
    // The two failed uploads together cost one new token request, caused by the 401.
    EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), tokenAsks + 1);

    takePhoto(*screen);
    // The store records the key of a failed attempt too, so the third upload is at index 2.
    ASSERT_EQ(store->keys.size(), 3u);
    EXPECT_TRUE(screen->haveChange());
    EXPECT_TRUE(screen->uploadPhotoButton()->isHidden());
    EXPECT_EQ(screen->modifyMyselfAptitudeViewModel().myselfAptitudeImageKeyText(), store->keys[2]);
    EXPECT_EQ(store->keys[2].rfind("upload/", 0), 0u);
    EXPECT_TRUE(takesSubmit(*screen));
}

TEST_F(ModifyAptitudeTest, TheSubmissionSendsOnePhotoKeyAndClosesAfterSuccess)
{
    auto screen = openModify(approvedRecord());
    EXPECT_TRUE(screen->uploadPhotoButton()->isHidden());
    chooseLevel(*screen, "黄金");
    // A refusal with 8021 shows the server's text and leaves the form open, so the same screen can
    // submit again below.
    transport->replyOnce("UserUpdateCertApply", answer("8021", "资质修改审核中"));
    driver.tap(*screen->submitButton());
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"资质修改审核中"});
    EXPECT_EQ(lastBody("UserUpdateCertApply"), (nlohmann::json{{"token", kUserToken}, {"cert_id", "2"}, {"cert_level", "黄金"},
                                                               {"pic_urls", {"upload/old-2.jpg"}}, {"memo", ""}, {"v_num", "35"}}));
    advance(1);
    transport->replyOnce("UserUpdateCertApply", answer("8000"));
    driver.tap(*screen->submitButton());
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"提交成功，请等待审核"});
    // The success text is checked before this wait, because the screen closes during it.
    advance(0.6);
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
}

TEST_F(ModifyAptitudeTest, AChangeInReviewIsShownReadOnly)
{
    auto screen = openModify(approvedRecord(), true);
    ASSERT_TRUE(screen->maskView() && screen->tipLabel());
    EXPECT_EQ(screen->tipLabel()->text(), "修改审核中，无法多次提交，仅显示审核通过内容");
    EXPECT_EQ(screen->maskView()->frame(), screen->view()->bounds());
    // Every touch lands on the mask: nothing below reacts.
    const auto centre = screen->tableView()->convertPoint({100, 30}, screen->view().get());
    // The point lies inside the table but is converted to the view's coordinates, which hitTest
    // expects.
    EXPECT_EQ(screen->view()->hitTest(centre), screen->maskView().get());
    driver.tap(*screen->headImageView());
    driver.settle();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    screen->backBarButtonItemAction();
    driver.settle();
    // Nothing can be edited under the mask, so leaving has nothing to confirm.
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(topScreen(), aboutMe);
}

} // namespace
} // namespace kvr::test
