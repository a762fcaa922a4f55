// Supplementary evidence: the slots follow the photos, Confirm uploads them all in slot order,
// pops and hands them on; a missing token or a failed upload keeps everything for another try.
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "ViewControllers/SupplementIntroductionsViewController/SupplementIntroductionsViewController.h"

#include "ui/ImagePickerController.h"
#include "ui/Screen.h"

namespace kvr::test {
namespace {

// Exercises the evidence screen from picking photos to handing their keys to the caller. addPhoto
// and deletePhoto go through the same action sheets a user sees, and slots turns the visible
// buttons into a list of widths, so a photo is recognised by its width. Confirm uploads to the
// fake store, and the done handler appends the text and keys to handed, which shows both whether
// and how often it ran. Server and store answers must be queued before the confirm that uses them.
class SupplementTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        transport->reply("GetQiNiuUploadToken", answer("8000", "", {{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
    }
    std::shared_ptr<SupplementIntroductionsViewController> openSupplement()
    {
        auto supplement = std::make_shared<SupplementIntroductionsViewController>();
        supplement->setDone([this](const std::string& text, const std::vector<std::string>& keys) {
            // Checked inside the handler, because the order matters: the screen must already be
            // popped when the keys arrive.
            EXPECT_EQ(topScreen(), aboutMe);
            handed.emplace_back(text, keys);
        });
        return open(supplement);
    }
    /// Picks a photo `width` points wide through the library for the empty slot `slot`.
    void addPhoto(SupplementIntroductionsViewController& supplement, size_t slot, double width)
    {
        // The slot must be empty; a filled one offers deletion instead of the library.
        supplement.addImageButtonAction(slot);
        driver.settle();
        driver.tapText("从相册选择");
        // Gives the sheet time to go and the picker time to appear before it is looked up.
        advance(1);
        auto* picker = dynamic_cast<ui::ImagePickerController*>(supplement.presentedViewController());
        ASSERT_TRUE(picker);
        EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
        picker->takePicture(ui::Image::filled(ui::Color::whiteColor(), {width, 100}));
        runUntilIdle();
        advance(1);
        // The picker's light status bar must be undone once it closes.
        EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::Default);
    }
    void deletePhoto(SupplementIntroductionsViewController& supplement, size_t slot)
    {
        supplement.addImageButtonAction(slot);
        driver.settle();
        driver.tapText("删除图片");
        advance(1);
    }
    /// The widths of the photos the visible slots show, 0 for the empty slot.
    static std::vector<double> slots(const SupplementIntroductionsViewController& supplement)
    {
        std::vector<double> shown;
        for (size_t slot = 0; slot < SupplementIntroductionsViewController::kSlotCount; ++slot) {
            const auto& button = supplement.addImageButton(slot);
            if (button->isHidden())
                continue;
            const auto image = button->backgroundImage(ui::ControlState::Normal);
            // The empty slot is known by the name of its placeholder image; a picked photo reports
            // its own width.
            shown.push_back(image->name() == std::optional<std::string>("UploadImageButton") ? 0 : image->size().width);
        }
        return shown;
    }

    std::vector<std::pair<std::string, std::vector<std::string>>> handed;
};

TEST_F(SupplementTest, SlotsFollowThePhotos)
{
    auto supplement = openSupplement();
    EXPECT_EQ(supplement->title(), "补充说明");
    EXPECT_EQ(slots(*supplement), (std::vector<double>{0}));
    for (size_t slot = 0; slot < 3; ++slot)
        addPhoto(*supplement, slot, 100 + 10.0 * static_cast<double>(slot));
    EXPECT_EQ(slots(*supplement), (std::vector<double>{100, 110, 120, 0}));
    // Removing the middle photo moves the later one up: 100, 110, 120 becomes 100, 120, and the
    // empty slot follows directly.
    deletePhoto(*supplement, 1);
    EXPECT_EQ(slots(*supplement), (std::vector<double>{100, 120, 0}));
    addPhoto(*supplement, 2, 130);
    addPhoto(*supplement, 3, 140);
    // With four photos there is no empty slot left to show.
    EXPECT_EQ(slots(*supplement), (std::vector<double>{100, 120, 130, 140}));
    supplement->addImageButtonAction(2);  // a filled slot offers only deletion
    driver.settle();
    // tapText returns false when the text is not on screen.
    EXPECT_FALSE(driver.tapText("从相册选择"));
    driver.tapText("取消");
    advance(1);
    // Deleting slot 0 four times works because the remaining photos move down after each deletion.
    for (int photo = 0; photo < 4; ++photo)
        deletePhoto(*supplement, 0);
    EXPECT_EQ(slots(*supplement), (std::vector<double>{0}));
    EXPECT_FALSE(supplement->addImageButton(0)->isHidden());
}

TEST_F(SupplementTest, SlotsAreSizedByTheScreen)
{
    // The expected size holds the button's side as width and the gap as height. The 375 by 667
    // screen appears twice because the scale matters too: 80 and 11 at scale 2, but 86 and 14 at
    // scale 3.
    const std::tuple<ui::Size, double, ui::Size> cases[] = {
        {{320, 480}, 2, {70, 8}}, {{320, 568}, 2, {70, 8}}, {{375, 667}, 2, {80, 11}}, {{414, 736}, 3, {86, 14}}, {{375, 667}, 3, {86, 14}},
    };
    for (const auto& [screen, scale, expected] : cases) {
        // Set before the controller is created, so that its layout sees this screen.
        ui::Screen::main().set(screen, scale);
        auto supplement = std::make_shared<SupplementIntroductionsViewController>();
        // The screen is not opened here, so its view is sized and laid out by hand.
        supplement->view()->setFrame({0, 0, screen.width, screen.height});
        supplement->view()->layoutIfNeeded();
        const auto first = supplement->addImageButton(0)->frame();
        const auto second = supplement->addImageButton(1)->frame();
        EXPECT_EQ(first, (ui::Rect{expected.height, supplement->textView()->frame().maxY() + expected.height, expected.width, expected.width})) << screen.height << "@" << scale;
        // The same gap separates the buttons. With side 70 and gap 8 the first ends at 78 and the
        // second starts at 86.
        EXPECT_DOUBLE_EQ(second.minX(), first.maxX() + expected.height);
        EXPECT_DOUBLE_EQ(supplement->staticLabel()->frame().minY(), first.maxY() + 8);
    }
}

TEST_F(SupplementTest, ConfirmUploadsInSlotOrderPopsAndHandsTheKeysOnOnce)
{
    auto supplement = openSupplement();
    // Without a photo, confirming stops at a message and uploads nothing.
    supplement->confirmButtonAction();
    EXPECT_EQ(hudTexts(*supplement->view()), std::vector<std::string>{"请上传证明图片"});
    advance(1);
    EXPECT_TRUE(store->keys.empty());

    addPhoto(*supplement, 0, 100);
    addPhoto(*supplement, 1, 110);
    // The spaces around the text are there to show that it is handed on untrimmed.
    supplement->textView()->setText(" 段位截图 ");
    supplement->confirmButtonAction();
    runUntilIdle();
    ASSERT_EQ(store->keys.size(), 2u);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].first, " 段位截图 ");
    EXPECT_EQ(handed[0].second, store->keys);
    // The length is the prefix of 7, a middle part of 36 and the suffix of 4, 47 characters
    // together.
    for (const auto& key : store->keys)
        EXPECT_TRUE(key.starts_with("upload/") && key.ends_with(".jpg") && key.size() == 7 + 36 + 4) << key;
}

TEST_F(SupplementTest, AFailureKeepsEverythingAndTheNextConfirmUploadsAllAgain)
{
    auto supplement = openSupplement();
    addPhoto(*supplement, 0, 100);
    addPhoto(*supplement, 1, 110);
    supplement->textView()->setText("补充");
    // One answer is used per upload: the first photo is stored and the second fails, which must
    // fail the whole confirm.
    store->answers.push_back({200, true});
    store->answers.push_back({500, true});
    supplement->confirmButtonAction();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*supplement->view()), std::vector<std::string>{"上传失败"});
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(topScreen(), supplement);
    EXPECT_EQ(supplement->textView()->text(), "补充");
    EXPECT_EQ(slots(*supplement), (std::vector<double>{100, 110, 0}));
    advance(1);

    supplement->confirmButtonAction();
    runUntilIdle();
    // Two keys from the failed round and two from the new one. The photo that was already stored
    // is uploaded again under a new key, so the first round's keys are not handed on.
    ASSERT_EQ(store->keys.size(), 4u);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].second, (std::vector<std::string>{store->keys[2], store->keys[3]}));
    EXPECT_NE(store->keys[2], store->keys[0]);
}

TEST_F(SupplementTest, WithoutATokenOrWithARefusedOneNothingIsHandedOn)
{
    // Replaces the reply from SetUp before the screen opens, so it starts without a token.
    transport->reply("GetQiNiuUploadToken", FakeTransport::failure());
    auto supplement = openSupplement();
    EXPECT_EQ(supplement->qiniuUploadToken(), std::nullopt);
    addPhoto(*supplement, 0, 100);
    supplement->confirmButtonAction();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*supplement->view()), std::vector<std::string>{"上传失败"});
    // No upload is attempted without a token, although the user sees the same message as for a
    // failed one.
    EXPECT_TRUE(store->keys.empty());
    advance(1);

    transport->reply("GetQiNiuUploadToken", answer("8000", "", {{"UploadToken", "TOKEN-B"}, {"ExpiresDate", "2030-01-01"}}));
    store->answers.push_back({401, false});
    supplement->confirmButtonAction();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*supplement->view()), std::vector<std::string>{"上传失败"});
    EXPECT_TRUE(handed.empty());
    // Opening and the two confirms each asked once, as no usable token was at hand.
    EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), 3u);
    advance(1);
    supplement->confirmButtonAction();
    runUntilIdle();
    // The 401 made TOKEN-B unusable despite its distant expiry, so this confirm asks a fourth time
    // and then succeeds.
    EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), 4u);
    EXPECT_EQ(handed.size(), 1u);
}

TEST_F(SupplementTest, WithoutACameraTakePhotoOnlySaysSo)
{
    ui::ImagePickerController::setCameraAvailable(false);
    auto supplement = openSupplement();
    supplement->addImageButtonAction(0);
    driver.settle();
    driver.tapText("拍照");
    // Short enough for the message to be still visible when it is checked.
    advance(0.4);
    EXPECT_EQ(supplement->presentedViewController(), nullptr);
    EXPECT_EQ(hudTexts(*supplement->view()), std::vector<std::string>{"该设备不支持拍照"});
    // The setting is static and would carry over into later tests. The checks above do not stop
    // the test when they fail, so this line is still reached.
    ui::ImagePickerController::setCameraAvailable(true);
}

} // namespace
} // namespace kvr::test
