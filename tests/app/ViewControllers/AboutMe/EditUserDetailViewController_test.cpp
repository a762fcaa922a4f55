/*
 * Opens the profile editing screen in the Me tab against canned server and object store answers,
 * and checks its rows, header, photo strip and requests. The fixture archives a user record before
 * a test starts, and the screen builds its view model from that record on opening, so other data
 * has to be stored before the screen is opened. Replies arrive when the loop is run with
 * runUntilIdle, while advance moves the clock on to let messages go and saved editors close. A
 * test that opens the screen several times pops back to the root in between and counts requests as
 * differences, because the transport keeps its history.
 */
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "Models/Upload/UploadTokenStore.h"
#include "Models/UploadModels.h"
#include "Navigation/KvrNavigationController.h"
#include "ViewControllers/AgeEditViewController/AgeEditViewController.h"
#include "ViewControllers/EditUserDetailViewController/EditUserDetailViewController.h"
#include "ViewControllers/NameEditViewController/NameEditViewController.h"
#include "ViewControllers/ProfileFieldEditor/LimitedTextEditor.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/NotificationCenter.h"
#include "ui/BarContrast.h"
#include "ui/Keyboard.h"
#include "ui/Renderer.h"
#include "ui/TextMeasurer.h"

#include "support/DrawnPixels.h"

namespace kvr::test {
namespace {

class EditUserDetailTest : public AccountScreenTest {
protected:
    // The base class goes first because it provides the transport used here. The token reply has
    // to be registered before a screen opens, since opening is what asks for the token.
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport->reply("GetQiNiuUploadToken", answer("8000", "", {{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
        storeRecord([](Myself&) {});
    }

    // Starts from the same defaults on each call and overwrites the whole archive, so nothing
    // carries over from an earlier call. The change runs last and may override or clear a default.
    // Signature, job, school, hobbies and cover stay unset here, and tests below depend on that.
    static void storeRecord(const std::function<void(Myself&)>& change)
    {
        Myself record;
        record.nickname = "小柯";
        record.birthday = "1990-04-15";
        record.gender = "0";
        record.avatar = "http://127.0.0.1:1/files/upload/a.jpg";
        change(record);
        KvrNestCacheManager::defaultManager().archiveMyself(record);
    }

    // Returns once pending replies are in, so the upload token is already there for the caller.
    // Without an argument the screen has the archive as its sole source.
    std::shared_ptr<EditUserDetailViewController> openScreen(std::shared_ptr<Myself> handedOver = nullptr)
    {
        auto screen = open(std::make_shared<EditUserDetailViewController>(std::move(handedOver)));
        runUntilIdle();
        return screen;
    }

    /// The action sheet in front, if any.
    static std::shared_ptr<KvrActionSheet> sheet()
    {
        // Looks at the direct subviews of the windows, no deeper, and returns the first match. The
        // result is null when no sheet is open, so check it before use.
        for (const auto& window : ui::Application::shared().windows())
            for (const auto& view : window->subviews())
                if (auto found = std::dynamic_pointer_cast<KvrActionSheet>(view))
                    return found;
        return nullptr;
    }
};

TEST_F(EditUserDetailTest, TheBadgeNeedsABirthdayAndTheMarksNeedAllFourOptionalFieldsEmpty)
{
    // A birthday that is absent and one that is an empty string both hide the badge. For
    // 1990-04-15 the test clock, in July 2017, gives 2017 - 1990 = 27.
    const std::pair<std::optional<std::string>, bool> birthdays[] = {{std::nullopt, true}, {"", true}, {"1990-04-15", false}};
    for (const auto& [birthday, hidden] : birthdays) {
        // The init capture gives the lambda its own copy under a new name; capturing a structured
        // binding directly is not accepted by every compiler.
        storeRecord([stored = birthday](Myself& record) { record.birthday = stored; });
        auto screen = openScreen();
        // The returned view is dropped; the call is made so that the header is filled before its
        // label is read.
        screen->viewForHeader(*screen->tableView(), 0);
        EXPECT_EQ(screen->headerView()->ageLabel()->isHidden(), hidden) << birthday.value_or("<none>");
        if (!hidden)
            EXPECT_EQ(screen->headerView()->ageLabel()->text(), " 白羊座 27 ");
        meTab->popToRootViewController(false);
        driver.settle();
    }

    transport->reply("UpdateUserInfo", answer("8000"));
    std::vector<int> signReloads;
    // The loop ended with the 1990-04-15 record, so this screen has a birthday but none of the
    // four optional fields.
    auto screen = openScreen();
    screen->setEditUserSignBlock([&signReloads] { signReloads.push_back(1); });
    // Collects isHidden, so false means the mark shows and true means it is gone. The order is
    // signature, job, school, hobby.
    const auto marks = [&] {
        std::vector<bool> hidden;
        for (const auto& cell : {screen->signatureCell(), screen->jobCell(), screen->schoolCell(), screen->hobbyCell()})
            hidden.push_back(cell->warningImageView()->isHidden());
        return hidden;
    };
    screen->tableView()->reloadData();
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(screen->nameCell()->warningImageView()->isHidden());
    EXPECT_EQ(screen->signatureCell()->signDetailLabel()->text(), "介绍下自己吧");

    // The signature editor saves: the record is read again, the marks go, the Me tab hears of it.
    driver.selectRow(*screen->tableView(), {1, 3});
    auto sign = std::dynamic_pointer_cast<LimitedTextEditor>(topScreen());
    ASSERT_TRUE(sign);
    sign->textView()->insertText("爱打游戏");
    sign->rightBarBntClick();
    runUntilIdle();
    // A saved editor stays in front for a second before it closes, so the clock has to move before
    // the top screen is checked.
    advance(1);
    EXPECT_EQ(topScreen(), screen);
    EXPECT_TRUE(screen->isUserInfoUpload());
    EXPECT_EQ(screen->signatureCell()->signDetailLabel()->text(), "爱打游戏");
    // Only the signature was filled in, yet the marks of job, school and hobby go too: they show
    // while all four fields are empty, and one value is enough to end that.
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(signReloads.size(), 1u);

    // A new nickname shows in its row and the header; the Me tab is not told.
    driver.selectRow(*screen->tableView(), {1, 0});
    auto name = std::dynamic_pointer_cast<NameEditViewController>(topScreen());
    ASSERT_TRUE(name);
    name->nameTextField()->setText("小林");
    name->saveButtonAction();
    runUntilIdle();
    advance(1);
    EXPECT_EQ(screen->nameCell()->signDetailLabel()->text(), "小林");
    EXPECT_EQ(screen->headerView()->nickNameLabel()->text(), "小林");
    // Still the one call from the signature save.
    EXPECT_EQ(signReloads.size(), 1u);

    // Age and star sign both open the birthday editor.
    for (long row : {1, 2}) {
        driver.selectRow(*screen->tableView(), {1, row});
        EXPECT_TRUE(std::dynamic_pointer_cast<AgeEditViewController>(topScreen()));
        meTab->popViewController(false);
        driver.settle();
    }
}

TEST_F(EditUserDetailTest, PullingDownStretchesTheCoverAndTheBarStaysClearWithoutTitle)
{
    auto screen = openScreen();
    screen->tableView()->setContentOffset({0, -60});
    // The image moves up by the pull and grows by the same amount, 243 + 60 = 303, so its lower
    // edge stays at -60 + 303 = 243 and no gap opens above the rows.
    EXPECT_EQ(screen->headerView()->backgroundImageView()->frame(), (ui::Rect{0, -60, 375, 303}));
    screen->tableView()->setContentOffset({0, 0});
    EXPECT_EQ(screen->headerView()->backgroundImageView()->frame().height(), 243);
    ASSERT_TRUE(meTab->navigationBar().overlay());
    // The overlay stays in place with the theme colour at alpha 0, so the bar is clear through
    // transparency, not through a missing overlay.
    EXPECT_EQ(meTab->navigationBar().overlay()->backgroundColor(), themeColor().withAlpha(0));
    EXPECT_EQ(screen->navigationItem().title(), "");
    EXPECT_EQ(*screen->heightForHeader(*screen->tableView(), 0), 243);
    // Section 0 has just the header; the rows begin in section 1.
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
}

TEST_F(EditUserDetailTest, WithoutACoverTheHeaderIsAPlainDarkGroundUnderReadableBarItems)
{
    // The default record has an avatar but no cover, which is the case wanted here.
    auto screen = openScreen();
    const auto& cover = *screen->headerView()->backgroundImageView();
    const auto drawn = ui::renderImage(cover);
    // Samples near the left edge, in the middle and near the right edge at half height. A
    // placeholder figure in the centre would make the middle sample differ from the outer two.
    for (const double x : {10.0, cover.bounds().midX(), cover.bounds().maxX() - 10})
        EXPECT_EQ(drawnColourAt(*drawn, x, cover.bounds().midY()), (std::array<int, 4>{74, 74, 74, 255})) << "one ground, no silhouette at " << x;
    // Clear bar items sit right on this ground, so their contrast is measured as drawn and has to
    // reach 1.5.
    for (const auto& item : ui::barItemContrasts(meTab->navigationBar()))
        EXPECT_GE(item.ratio, 1.5) << item.name;
}

TEST_F(EditUserDetailTest, TheFormRisesByHalfTheKeyboardWhileTheScreenShows)
{
    auto screen = openScreen();
    auto& center = ns::NotificationCenter::defaultCenter();
    center.post(ui::Keyboard::WillShowNotification, {}, {{"height", 300.0}});
    // Half of the 300 points in the notification, upwards.
    EXPECT_EQ(screen->tableView()->frame().y(), -150);
    center.post(ui::Keyboard::WillHideNotification, {}, {{"height", 300.0}});
    EXPECT_EQ(screen->tableView()->frame().y(), 0);
    // Called by hand, so the screen stays alive and its frame can still be read. The hide
    // notification has already put y back to 0, so a 0 below means the last notification had no
    // effect.
    screen->viewWillDisappear(false);
    center.post(ui::Keyboard::WillShowNotification, {}, {{"height", 300.0}});
    EXPECT_EQ(screen->tableView()->frame().y(), 0) << "another screen's keyboard";
}

TEST_F(EditUserDetailTest, ANewAvatarOrCoverIsStoredThenNamedToTheServerAndKept)
{
    auto screen = openScreen();
    EXPECT_EQ(screen->qiniuUploadToken(), "TOKEN-A");
    struct Case {
        long sheetButton;
        const char* method;
        FakeTransport::Reply reply;
        bool kept;
    };
    // Button 1 of the sheet leads to the avatar and button 2 to the cover. The refused avatar
    // comes last, when the first case has already kept one; it can tell old from new because an
    // upload gets a fresh key.
    const Case cases[] = {
        {1, "UpdateAvatar", answer("8000"), true},
        {2, "SetUserCoverImage", answer("8000"), true},
        {1, "UpdateAvatar", answer("8040", "图片违规"), false},
    };
    for (const auto& c : cases) {
        screen->changePhoto();
        ASSERT_TRUE(sheet());
        // The choice on the sheet is remembered and decides which request the next uploadImage
        // ends in. The test then hands over an image directly, without a picker.
        sheet()->selectedButtonIndex(c.sheetButton);
        driver.settle();
        // Queued before the upload, because the server is told the key as soon as the store has
        // answered.
        transport->replyOnce(c.method, c.reply);
        screen->uploadImage(ui::Image::filled(ui::Color::redColor(), {40, 40}));
        runUntilIdle();
        const auto key = store->keys.back();
        EXPECT_TRUE(key.starts_with("upload/") && key.ends_with(".jpg")) << key;
        EXPECT_EQ(lastBody(c.method)["photo_key"], key);
        const std::string address = "http://127.0.0.1:1/files/" + key;
        const auto& model = *screen->editUserDetailViewModel();
        const bool avatar = c.sheetButton == 1;
        // Compares two truths: an accepted address must be in the view model, a refused one must
        // not be. The stored record below follows the same rule.
        EXPECT_EQ((avatar ? model.avataURL : model.cover_imageURL) == address, c.kept) << c.method;
        const auto record = KvrNestCacheManager::defaultManager().storedMyself();
        EXPECT_EQ((avatar ? record->avatar : record->cover_image) == address, c.kept);
        // The session is checked for the avatar alone.
        if (avatar)
            EXPECT_EQ(MySelfSingleton::sharedInstance().avatar() == address, c.kept);
        if (!c.kept)
            EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"图片违规"});
        advance(1);
    }

    // A store that refuses, or answers without a key, sends nothing to the server.
    for (const auto answerOfStore : {FakeObjectStore::Answer{500, true}, FakeObjectStore::Answer{200, false}}) {
        store->answers.push_back(answerOfStore);
        // Earlier cases have sent this request already, so the count is taken before the upload
        // and compared after it.
        const auto sent = transport->receivedFor("UpdateAvatar").size();
        screen->uploadImage(ui::Image::filled(ui::Color::redColor(), {40, 40}));
        runUntilIdle();
        EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"上传失败"});
        EXPECT_EQ(transport->receivedFor("UpdateAvatar").size(), sent);
        advance(1);
    }
}

TEST_F(EditUserDetailTest, TheTokenIsReusedUntilItsDayAndAskedForAfter)
{
    // The two days lie on either side of the limit: a token expiring on 2017-07-15 is still used,
    // one expiring on 2017-07-14 leads to one request.
    const std::pair<const char*, size_t> cases[] = {{"2017-07-15", 0}, {"2017-07-14", 1}};
    for (const auto& [expires, asked] : cases) {
        QiNiuToken token;
        token.UploadToken = "TOKEN-OLD";
        token.ExpiresDate = expires;
        // Written before the screen opens, because the archived token is looked up then. It also
        // replaces whatever token an earlier turn left in the archive.
        ns::KeyedArchiver::archiveRootObject(token, UploadTokenStore::picture().archivePath());
        const auto before = transport->receivedFor("GetQiNiuUploadToken").size();
        auto screen = openScreen();
        EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size() - before, asked) << expires;
        EXPECT_EQ(screen->qiniuUploadToken(), asked ? "TOKEN-A" : "TOKEN-OLD");
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

TEST_F(EditUserDetailTest, ThePhotoStripOffersAtMostFiveSlotsAndKeepsItsListsInStep)
{
    // The avatar takes the first slot and the add button the last while there is room: 0 photos
    // give 1 + 0 + 1 = 2 slots, 3 give 1 + 3 + 1 = 5, and 4 give 1 + 4 = 5 with no add button
    // left.
    for (const auto& [photos, slots, addSlot] : {std::tuple{0, 2, true}, std::tuple{3, 5, true}, std::tuple{4, 5, false}}) {
        storeRecord([photos = photos](Myself& record) {
            for (int index = 0; index < photos; ++index) {
                auto photo = std::make_shared<MyselfPhoto>();
                photo->id = std::to_string(500 + index);
                photo->picurl = "http://127.0.0.1:1/files/upload/p" + std::to_string(index) + ".jpg";
                record.photo_list.push_back(photo);
            }
        });
        auto screen = openScreen();
        auto& strip = *screen->photoListCell();
        strip.setFrame({0, 0, 375, 120});
        strip.configWithEditUserDetailViewModel(*screen->editUserDetailViewModel(), true);
        EXPECT_EQ(strip.slots().size(), static_cast<size_t>(slots));
        // Slot tags count up from 9527, so the tag minus 9527 is the slot's index.
        EXPECT_EQ(strip.slots().back()->tag(), 9527 + slots - 1);
        EXPECT_EQ(strip.slots().back()->backgroundImage(ui::ControlState::Normal) == ui::Image::named("UploadImageButton"), addSlot) << photos;
        meTab->popToRootViewController(false);
        driver.settle();
    }

    // Deleting slot 2 of three photos removes entry 2 of the addresses and photo 1.
    auto screen = openScreen();
    // The reference is held across the deletion, so the checks below need the view model to be
    // changed in place and not replaced.
    auto& model = *screen->editUserDetailViewModel();
    // The last turn of the loop left four photos in the record: the avatar and p0 to p3 make five
    // addresses. The add button has no entry in this list.
    EXPECT_EQ(model.avatarAndPhotoURLList.size(), 5u);
    // Entry 0 is the avatar, so photo n sits at entry n + 1. The listed address has a size suffix
    // that the record's picurl lacks.
    EXPECT_EQ(model.avatarAndPhotoURLList[1], "http://127.0.0.1:1/files/upload/p0.jpg?imageView2/0/w/160/h/160");
    transport->replyOnce("DeleteUserPhoto", answer("8000"));
    screen->photoSlotTapped(2, nullptr);
    sheet()->selectedButtonIndex(1);
    runUntilIdle();
    // Slot 2 is photo 1, whose id is 500 + 1. Once it is gone, 502 moves up to index 1 and both
    // lists are one shorter.
    EXPECT_EQ(lastBody("DeleteUserPhoto")["photo_id"], "501");
    EXPECT_EQ(model.avatarAndPhotoURLList.size(), 4u);
    EXPECT_EQ(*model.photoListViewModel[1]->id, "502");
    screen->photoSlotTapped(9, nullptr);  // no such photo: the add sheet, nothing sent
    EXPECT_EQ(transport->receivedFor("DeleteUserPhoto").size(), 1u);
}

TEST_F(EditUserDetailTest, AnUnreadableRecordFallsBackToTheHandedOverOneElseAnEmptyOne)
{
    // SetUp has archived a record, which would win over the one handed over, so the file has to go
    // first.
    std::filesystem::remove(ns::DataRoot::documents() / KvrNestCacheManager::kMyselfArchiveFile);
    auto handedOver = std::make_shared<Myself>();
    handedOver->nickname = "交来的";
    EXPECT_EQ(openScreen(handedOver)->editUserDetailViewModel()->nameText, "交来的");
    meTab->popToRootViewController(false);
    driver.settle();
    // The empty name also shows that the first opening did not archive the record it was handed.
    EXPECT_EQ(openScreen()->editUserDetailViewModel()->nameText, "");
}

} // namespace
} // namespace kvr::test
