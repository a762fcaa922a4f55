// Applying for an aptitude: when Submit takes touches and when leaving asks first, the proof
// photo's uploads, the level sheet, the description and the submission.
#include "app/ViewControllers/God/AptitudeFormTest.h"

#include "Models/KvrModelMapper.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Compress.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewController.h"

#include "foundation/Files.h"
#include "ui/ActionSheet.h"
#include "ui/ScreenTransitions.h"

namespace kvr::test {
namespace {

// Adds the upload token's reply to the shared form fixture. The base set-up runs first, as it
// provides the transport that the reply is scripted on.
class ApplyAptitudeTest : public AptitudeFormTest {
protected:
    void SetUp() override
    {
        AptitudeFormTest::SetUp();
        transport->reply("GetQiNiuUploadToken", answer("8000", "", {{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
    }

    // Levels are passed as JSON and not as strings, so a test can include entries of another type
    // or an empty list.
    std::shared_ptr<ApplyAptitudeViewController> openApply(nlohmann::json levels = {"黄金", "钻石"})
    {
        return open(std::make_shared<ApplyAptitudeViewController>(KvrModelMapper::modelFromJson<Aptitude>(
            {{"id", "5"}, {"cert_name", "和平精英"}, {"default_img", "http://h/default.jpg"}, {"level_options", levels}})));
    }
    // The button stays enabled all the time; whether it can be used shows in its touch handling
    // and its alpha, 1.0 or 0.5. Both are checked together, so a button that looks ready but
    // ignores touches, or the reverse, fails here.
    static bool takesSubmit(const ApplyAptitudeViewController& apply)
    {
        const auto& submit = *apply.submitButton();
        EXPECT_TRUE(submit.isEnabled());
        EXPECT_EQ(submit.alpha(), submit.isUserInteractionEnabled() ? 1.0 : 0.5);
        return submit.isUserInteractionEnabled();
    }
};

TEST_F(ApplyAptitudeTest, SubmitWaitsForAPhotoAndALevelAndLeavingAsksOnceEitherIsThere)
{
    enum Step { Photo, Level, Description };
    // Each case gives the steps taken, whether Submit is then ready and whether leaving asks.
    // Photo and level are both needed to submit, but either one is enough to ask. The description
    // counts for neither, so a text alone is dropped without a question.
    const std::tuple<std::vector<Step>, bool, bool> cases[] = {
        {{}, false, false},
        {{Photo}, false, true},
        {{Level}, false, true},
        {{Photo, Level}, true, true},
        {{Description}, false, false},
    };
    for (const auto& [steps, ready, asks] : cases) {
        auto apply = openApply();
        EXPECT_EQ(apply->title(), "和平精英资质");
        for (const auto step : steps) {
            if (step == Photo)
                takePhoto(*apply, 100);
            else if (step == Level)
                chooseLevel(*apply, "钻石");
            else
                writeDescription(*apply, "一\n二\n三");
        }
        EXPECT_EQ(takesSubmit(*apply), ready) << steps.size();
        apply->backBarButtonItemAction();
        driver.settle();
        if (asks) {
            EXPECT_EQ(alerts(), std::vector<std::string>{"提示|确定退出?"});
            // Cancelling must keep the form on top. Going back a second time asks again, and only
            // then is leaving confirmed. Every case ends on the same screen, from which the next
            // one opens.
            driver.pressAlertButton("取消");
            driver.settle();
            EXPECT_EQ(topScreen(), apply);
            apply->backBarButtonItemAction();
            driver.settle();
            driver.pressAlertButton("退出");
            driver.settle();
        }
        EXPECT_EQ(topScreen(), aboutMe);
    }
}

TEST_F(ApplyAptitudeTest, OnlyAStoredPhotoReplacesTheKey)
{
    auto apply = openApply();
    EXPECT_EQ(apply->qiniuUploadToken(), "TOKEN-A");
    EXPECT_FALSE(apply->uploadPhotoButton()->isHidden());
    takePhoto(*apply, 100);
    ASSERT_EQ(store->keys.size(), 1u);
    // The form keeps the key under which the store received the photo, so the two are compared
    // directly. From now on the photo itself is the way to the picker, since the upload button is
    // hidden.
    EXPECT_EQ(apply->uploadPhotoURLStrings(), std::vector<std::string>{store->keys[0]});
    EXPECT_TRUE(apply->uploadPhotoButton()->isHidden());
    EXPECT_TRUE(apply->iconImageView()->isHidden());
    EXPECT_EQ(apply->headImageView()->image()->size().width, 100);

    // 200 without a key, 500: the first photo and its key stay.
    for (const auto refused : {FakeObjectStore::Answer{200, false}, FakeObjectStore::Answer{500, true}}) {
        store->answers.push_back(refused);
        // The refused photo is 200 wide and the stored one 100, so the width tells which of them
        // the form shows after the failure.
        driver.tap(*apply->headImageView());
        driver.settle();
        auto* picker = dynamic_cast<SLAssetPickerController*>(apply->presentedViewController());
        ASSERT_TRUE(picker);
        apply->assetPickerControllerTakePhoto(*picker, ui::Image::filled(ui::Color::blackColor(), {200, 60}));
        advance(ui::transitions::kRiseDuration);  // the picker falls away, then the photo goes up
        EXPECT_EQ(hudTexts(*apply->view()), std::vector<std::string>{"上传失败"});
        advance(1);
        EXPECT_EQ(apply->uploadPhotoURLStrings(), std::vector<std::string>{store->keys[0]});
        EXPECT_EQ(apply->headImageView()->image()->size().width, 100);
    }

    // A second photo from the library: the last asset, read whole, replaces photo and key.
    const auto file = dataRoot() / "shot.jpg";
    // Writes a real image file, since the asset is read back from disk. Its width of 300 differs
    // from the earlier photos and identifies it below.
    ASSERT_TRUE(ns::Files::writeAtomically(file, imagecompress::kvrCompressImage(*ui::Image::filled(ui::Color::redColor(), {300, 60}))));
    apply->uploadPhotoButtonsAction();
    driver.settle();
    auto* picker = dynamic_cast<SLAssetPickerController*>(apply->presentedViewController());
    ASSERT_TRUE(picker);
    // The file of the first asset does not exist. The upload still succeeds, because only the last
    // asset picked is used.
    const auto unreadable = std::make_shared<media::Asset>(dataRoot() / "gone.jpg", media::AssetType::Photo);
    apply->assetPickerControllerDidFinishPickingAssets(*picker, {unreadable, std::make_shared<media::Asset>(file, media::AssetType::Photo)});
    runUntilIdle();
    advance(1);
    EXPECT_EQ(apply->presentedViewController(), nullptr);
    // The store logs refused uploads as well: one stored photo, two refusals and this one make 4
    // keys. The form must hold the last, keys[3], in place of keys[0] and not beside it.
    ASSERT_EQ(store->keys.size(), 4u);
    EXPECT_EQ(apply->uploadPhotoURLStrings(), std::vector<std::string>{store->keys[3]});
    EXPECT_EQ(apply->headImageView()->image()->pixelSize().width, 300);

    // Cancelling the picker changes nothing.
    apply->uploadPhotoButtonsAction();
    driver.settle();
    apply->assetPickerControllerDidCancel(*dynamic_cast<SLAssetPickerController*>(apply->presentedViewController()));
    driver.settle();
    EXPECT_EQ(apply->presentedViewController(), nullptr);
    EXPECT_EQ(store->keys.size(), 4u);
}

TEST_F(ApplyAptitudeTest, WithoutATokenTheUploadFails)
{
    // Replaces the reply from the set-up and must come before openApply(), because the form asks
    // for its token on opening.
    transport->reply("GetQiNiuUploadToken", answer("8020", "请先登录"));
    auto apply = openApply();
    EXPECT_EQ(apply->qiniuUploadToken(), std::nullopt);
    apply->uploadImage(ui::Image::filled(ui::Color::whiteColor(), {100, 60}));
    runUntilIdle();
    EXPECT_EQ(hudTexts(*apply->view()), std::vector<std::string>{"上传失败"});
    // The upload stops before the object store is reached: no key is logged there. The form keeps
    // no key either, so Submit stays closed.
    EXPECT_TRUE(store->keys.empty());
    EXPECT_TRUE(apply->uploadPhotoURLStrings().empty());
    EXPECT_FALSE(takesSubmit(*apply));
}

TEST_F(ApplyAptitudeTest, LevelsComeFromTheAptitudeAndAnEmptyListOffersOnlyCancel)
{
    // The number 7 among the strings is offered as "7" and is not dropped. Three levels and the
    // cancel button make 4, and "7", the second level, sits at index 2, so one button comes before
    // the levels.
    auto apply = openApply({"黄金", 7, "钻石"});
    driver.selectRow(*apply->tableView(), {0, 0});
    driver.settle();
    auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(ui::visibleMessages().back());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->numberOfButtons(), 4);
    EXPECT_EQ(sheet->buttonTitle(2), "7");
    driver.pressAlertButton("取消");
    driver.settle();
    // Closing the sheet with cancel leaves the level unset, not set to the button's title.
    EXPECT_EQ(apply->levelString(), std::nullopt);
    chooseLevel(*apply, "7");
    EXPECT_EQ(apply->levelString(), "7");

    auto empty = openApply(nlohmann::json::array());
    driver.selectRow(*empty->tableView(), {0, 0});
    driver.settle();
    sheet = std::dynamic_pointer_cast<ui::ActionSheet>(ui::visibleMessages().back());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->numberOfButtons(), 1);
}

TEST_F(ApplyAptitudeTest, TheDescriptionComesBackFromItsEditor)
{
    auto apply = openApply();
    // The height is taken while the description is still empty, as a measure for the three-line
    // text, which has to make the cell taller.
    const double oneLine = apply->applyAptitudeViewModel().aptitudeDescriptionCellHeight();
    writeDescription(*apply, "一\n二\n三");
    EXPECT_EQ(topScreen(), apply);
    EXPECT_EQ(apply->applyAptitudeViewModel().aptitudeApplyDescriptionText(), "一\n二\n三");
    EXPECT_GT(apply->applyAptitudeViewModel().aptitudeDescriptionCellHeight(), oneLine);
    EXPECT_FALSE(takesSubmit(*apply));
}

TEST_F(ApplyAptitudeTest, ASubmittedApplicationShowsTheAuditScreenInReview)
{
    auto apply = openApply();
    takePhoto(*apply, 100);
    chooseLevel(*apply, "黄金");
    ASSERT_TRUE(takesSubmit(*apply));

    // A refusal by the server shows the server's own message and leaves the form open for another
    // try.
    transport->replyOnce("UserApplyCert", answer("8021", "该资质已申请"));
    driver.tap(*apply->submitButton());
    runUntilIdle();
    EXPECT_EQ(hudTexts(*apply->view()), std::vector<std::string>{"该资质已申请"});
    // Lets the first message disappear. Otherwise the check for no message after the failed
    // connection would still find the old one.
    advance(1);
    transport->replyOnce("UserApplyCert", FakeTransport::failure());
    driver.tap(*apply->submitButton());
    runUntilIdle();
    EXPECT_TRUE(hudTexts(*apply->view()).empty());
    EXPECT_EQ(topScreen(), apply);

    transport->replyOnce("UserApplyCert", answer("8000"));
    driver.tap(*apply->submitButton());
    runUntilIdle();
    // The third try sends the same photo key and level, so neither failure cleared the form. No
    // description was written, and memo goes out as an empty text instead of being left out.
    EXPECT_EQ(lastBody("UserApplyCert"), (nlohmann::json{{"token", kUserToken}, {"cert_id", "5"}, {"cert_level", "黄金"},
                                                         {"pic_urls", {store->keys[0]}}, {"memo", ""}, {"v_num", "35"}}));
    EXPECT_EQ(hudTexts(*apply->view()), std::vector<std::string>{"提交成功"});
    // The success message stays up first; the audit screen is looked for only after this second
    // has passed and the transition has settled.
    advance(1);
    driver.settle();
    const auto audit = std::dynamic_pointer_cast<AuthenticationWaitingForAuditViewController>(topScreen());
    ASSERT_TRUE(audit);
    EXPECT_EQ(audit->type(), "2");
    EXPECT_TRUE(audit->hidesBottomBarWhenPushed);
    EXPECT_EQ(meTab->viewControllers().size(), 3u);
}

} // namespace
} // namespace kvr::test
