// The single-page group editor on the fake transport, the fake object store and the virtual
// clock: what each tile offers, the avatar and photo uploads, deleting photos (also while earlier
// deletes are on their way), saving, leaving, and what the opener hears.
#include "ViewControllers/EditGroupViewController/EditGroupViewController.h"

#include "ViewControllers/EditGroupDescriptionViewController/EditGroupDescriptionViewController.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"
#include "support/FakeObjectStore.h"
#include "support/FakeTransport.h"

#include "net/NetworkConfig.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Each test scripts the server's answers, opens the page with open(), taps with tapTile(),
// choose() and pick(), then reads the result from the page, from the requests the transport
// recorded, or from `heard`. The transport and the store live as long as the test, so a test that
// opens several pages in a loop counts requests against a number taken before each turn.
class EditGroupViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first; everything below builds on it.
        AppTest::SetUp();
        // A fixed measurer keeps text sizes, and so the layout, independent of the fonts on the
        // machine.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport = FakeTransport::install();
        // The store is installed on the transport, so the transport must exist first.
        store = FakeObjectStore::install(transport);
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
        // The default answers let every step succeed. A test that needs another outcome scripts
        // the same method again before the request goes out.
        transport->reply("GetQiNiuUploadToken", FakeTransport::envelope({{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
        transport->reply("UpdateGroupAvatar", FakeTransport::envelope(""));
        // Id 80 lies outside the ids group() hands out for the small albums here, so an added
        // photo can be told from a loaded one.
        transport->reply("UploadGroupPhoto", FakeTransport::envelope({{"id", "80"}, {"pic_url", "https://img.test/new"}}));
        transport->reply("DeleteGroupPhoto", FakeTransport::envelope(""));
        transport->reply("UpdateGroupInfo", FakeTransport::envelope(""));
    }
    void TearDown() override
    {
        // The page stack and the window go before the base class takes down what they were shown
        // on.
        navigation.reset();
        window.reset();
        AppTest::TearDown();
    }

    // Builds the group from JSON through the model mapper, as a server answer would be. Photo ids
    // count up from 71, so photo n, counted from 1, has id 70 + n and sits on tile 30000 + n: with
    // three photos, tile 30003 holds id 73.
    static std::shared_ptr<GroupDetail> group(size_t photos)
    {
        // Starting from an explicit array makes zero photos an empty list instead of a JSON null.
        auto album = nlohmann::json::array();
        for (size_t index = 0; index < photos; ++index)
            album.push_back({{"id", std::to_string(71 + index)}, {"pic_url", "https://img.test/p" + std::to_string(71 + index)}});
        return KvrModelMapper::modelFromJson<GroupDetail>({{"id", "61"}, {"image", "https://img.test/g"}, {"name", "周末开黑"},
                                                           {"tag", "台球"}, {"poi_name", "人民广场"}, {"distance", "1234"},
                                                           {"group_desc", "一起玩"}, {"photo_list", album}});
    }

    /// The editor of a group with `photos` album photos, pushed over an opener; the refresh block's
    /// values go to `heard`.
    void open(size_t photos = 3) { open(group(photos)); }
    // Takes a ready group, for tests that change the record first. Calling it again replaces the
    // stack, the window and the editor of the previous turn.
    void open(std::shared_ptr<GroupDetail> detail)
    {
        // A plain controller is the root, so that leaving the editor has somewhere to go back to.
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        editor = std::make_shared<EditGroupViewController>(std::move(detail));
        // Set before the push, so that no call is missed. Every call adds one value, which lets a
        // test check how often the opener was told as well as what.
        editor->groupDetailNeedRefreshBlock = [this](bool needFresh) { heard.push_back(needFresh); };
        navigation->pushViewController(editor, false);
        runUntilIdle();
    }

    // Tile 30000 is the avatar, 30001 onwards are the album photos, and the tile after the last
    // photo adds one. The tag minus 30000 is the button's index, so a tag below 30000 would wrap
    // round to a huge index. The second that follows gives the sheet time to appear.
    void tapTile(long tag)
    {
        editor->editGroupPhotosCell()->button(static_cast<size_t>(tag - 30000))->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        advance(1);
    }
    /// Taps `button` of the sheet on screen and waits until the sheet has closed (0.4 s), so that a
    /// text HUD its choice brings (0.5 s) still shows.
    void choose(const std::string& button)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on and may report
        // follow-up failures.
        ASSERT_TRUE(driver.tapText(button)) << button;
        advance(0.4);
        runUntilIdle();
    }
    /// Picks a picture in the picker on screen: the original is black, the crop white.
    ui::ImagePtr pick()
    {
        auto* picker = dynamic_cast<ui::ImagePickerController*>(editor->presentedViewController());
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value. The check below then returns null by hand.
        EXPECT_TRUE(picker);
        if (!picker)
            return nullptr;
        EXPECT_TRUE(picker->allowsEditing);
        ui::ImagePickerMediaInfo info;
        // The two pictures differ in colour and size and are separate objects, so a test can tell
        // which of them the page used.
        info.originalImage = ui::Image::filled(ui::Color::blackColor(), {800, 600});
        info.editedImage = ui::Image::filled(ui::Color::whiteColor(), {300, 300});
        // Calls the delegate method directly, in place of a choice made inside the picker. Running
        // until idle then lets the upload and the request after it finish, unless their answers
        // are delayed.
        editor->imagePickerDidFinishPickingMedia(*picker, info);
        runUntilIdle();
        // The caller compares this very pointer with the picture on the tile.
        return info.originalImage;
    }
    /// Opens the description editor from its row and submits `text` there.
    void editDescription(const std::string& text)
    {
        ASSERT_TRUE(driver.selectRow(*editor->tableView(), ui::IndexPath::forRow(EditGroupViewController::DescriptionRow,
                                                                                 EditGroupViewController::InfoSection)));
        advance(1);
        const auto description = std::dynamic_pointer_cast<EditGroupDescriptionViewController>(navigation->topViewController());
        ASSERT_TRUE(description);
        // The description editor must start from the text the page holds now, including an earlier
        // edit that has not been saved.
        EXPECT_EQ(description->groupDescription(), editor->editGroupViewModel()->groupDescriptionText());
        description->textView()->setText(text);
        description->submitBarButtonAction();
        advance(1);
        // Submitting has to lead back to the same editor object, since the edit is kept there
        // until Save.
        ASSERT_EQ(navigation->topViewController(), editor);
    }
    // Lists the photo ids in album order, with \"-\" for a photo that has no id.
    std::vector<std::string> album() const
    {
        std::vector<std::string> ids;
        for (const auto& photo : editor->groupDetail()->photo_list)
            ids.push_back(photo->id.value_or("-"));
        return ids;
    }
    // Gives one field from every recorded call of `method`, oldest first. A call without the field
    // yields \"-\", so an empty string in the result means that the field was sent and was empty.
    std::vector<std::string> sent(const std::string& method, const char* field) const
    {
        std::vector<std::string> values;
        for (const auto& call : transport->receivedFor(method))
            values.push_back(call.body.value(field, "-"));
        return values;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<FakeObjectStore> store;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<EditGroupViewController> editor;
    // One entry for each time the refresh block ran, oldest first.
    std::vector<bool> heard;
    ui::Driver driver;
};

// The values come from group(): a distance of 1234 is shown as 1.2km behind the place name, and
// the tag gets a space on each side. The description row has an accessory view and the name row
// has none.
TEST_F(EditGroupViewControllerTest, ShowsThePhotoRowAndTheBaseInfoAndFetchesAToken)
{
    open();
    EXPECT_EQ(editor->title(), "编辑群资料");
    EXPECT_EQ(transport->receivedFor("GetQiNiuUploadToken").size(), 1u);
    const auto& table = *editor->tableView();
    EXPECT_EQ(table.frame(), editor->view()->bounds());
    EXPECT_TRUE(driver.findText("基本资料"));
    for (const char* shown : {"群名", "周末开黑", "标签", " 台球 ", "地点", "人民广场 | 1.2km", "介绍", "一起玩"})
        EXPECT_TRUE(driver.findText(shown)) << shown;
    EXPECT_TRUE(editor->editGroupDescriptionCell()->accessoryView());
    EXPECT_FALSE(editor->editGroupNameCell()->accessoryView());
}

TEST_F(EditGroupViewControllerTest, EachTileOffersItsSheet)
{
    // `photos` and `tile` together decide the sheet. With 2 photos, tile 30003 is the first free
    // one and adds; with 3 photos the same tile holds id 71 + 2 = 73 and deletes it.
    struct Case {
        size_t photos;
        long tile;
        const char* button;
        const char* method;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {3, 30000, "从相册选择", "UpdateGroupAvatar", "group_id", "61"},
        {0, 30001, "从相册选择", "UploadGroupPhoto", "group_id", "61"},
        {2, 30003, "从相册选择", "UploadGroupPhoto", "group_id", "61"},
        {1, 30001, "删除图片", "DeleteGroupPhoto", "photo_id", "71"},
        {3, 30003, "删除图片", "DeleteGroupPhoto", "photo_id", "73"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.photos) + " photos, tile " + std::to_string(c.tile));
        // The transport keeps the calls of earlier turns, so each turn checks for exactly one
        // more.
        const auto before = sent(c.method, c.field).size();
        open(c.photos);
        tapTile(c.tile);
        choose(c.button);
        // Deleting needs no picture; the other choices open the picker and send nothing until one
        // is picked.
        if (std::string(c.method) != "DeleteGroupPhoto")
            pick();
        runUntilIdle();
        const auto values = sent(c.method, c.field);
        // ASSERT, because back() on an empty list would be undefined.
        ASSERT_EQ(values.size(), before + 1);
        EXPECT_EQ(values.back(), c.value);
        navigation->popViewController(false);
        runUntilIdle();
    }
}

TEST_F(EditGroupViewControllerTest, CancelOpensNoPickerAndTakePhotoNeedsACamera)
{
    open();
    tapTile(30000);
    choose("取消");
    EXPECT_FALSE(editor->presentedViewController());
    // The avatar row, which the page makes but does not show, offers the same sheet.
    editor->editGroupAvatarCell()->avatarImageViewTapAction();
    advance(1);
    choose("取消");
    EXPECT_FALSE(editor->presentedViewController());
    // Camera availability is a static setting shared by all pickers, so it is switched back on at
    // the end of the test.
    ui::ImagePickerController::setCameraAvailable(false);
    tapTile(30000);
    choose("拍照");
    EXPECT_FALSE(editor->presentedViewController());
    // Without a camera the choice ends quietly: no picker and no message.
    EXPECT_TRUE(hudTexts(*editor->view()).empty());
    ui::ImagePickerController::setCameraAvailable(true);
}

// The avatar picked here is shown from memory, and adding a photo afterwards refreshes the tiles.
// The test makes sure that this refresh does not bring the old avatar back.
TEST_F(EditGroupViewControllerTest, TheNewAvatarStaysOnTileZeroWhenAPhotoIsAdded)
{
    open(1);
    tapTile(30000);
    choose("从相册选择");
    const auto avatar = pick();
    // The key sent to the server must be the one under which the store kept the upload; keys are
    // listed in upload order.
    EXPECT_EQ(sent("UpdateGroupAvatar", "photo_key"), std::vector<std::string>{store->keys.at(0)});
    EXPECT_EQ(editor->editGroupPhotosCell()->button(0)->image(ui::ControlState::Normal), avatar) << "the original, not the crop";
    EXPECT_TRUE(editor->groupDetailNeedFresh());

    // With one photo on tile 30001, the add tile is 30002.
    tapTile(30002);
    choose("从相册选择");
    pick();
    EXPECT_EQ(editor->editGroupPhotosCell()->button(0)->image(ui::ControlState::Normal), avatar);
    EXPECT_EQ(album(), (std::vector<std::string>{"71", "80"}));
    // The new photo's address is built from the key of the second upload, not from the pic_url in
    // the server's answer. Key 0 belongs to the avatar, so the photo has key 1.
    EXPECT_EQ(editor->editGroupViewModel()->photosURLs().back(), "http://127.0.0.1:1/files/" + store->keys.at(1) + "?imageView2/0/w/320/h/320");
    // Two photos now fill tiles 1 and 2, which puts the add tile at index 3.
    EXPECT_FALSE(editor->editGroupPhotosCell()->button(3)->isHidden()) << "the add tile moved on";
    EXPECT_TRUE(hudTexts(*editor->view()).empty());
}

// A new avatar takes two steps, the upload to the store and then UpdateGroupAvatar. `avatarCalls`
// shows where a case stops: 0 when the upload yields no key, 1 when the server was asked and
// refused or gave no answer. None of them may leave a picture behind or mark the group as changed.
TEST_F(EditGroupViewControllerTest, RefusedOrFailedPicturesChangeNothing)
{
    struct Case {
        const char* name;
        FakeObjectStore::Answer upload;
        FakeTransport::Reply reply;
        std::vector<std::string> shown;
        size_t avatarCalls;
    };
    const Case cases[] = {
        {"the store refuses", {401, false}, FakeTransport::envelope(""), {"上传失败"}, 0},
        {"the store names no key", {200, false}, FakeTransport::envelope(""), {"上传失败"}, 0},
        {"the server refuses", {}, FakeTransport::envelope("", "8020", "不是群主"), {"不是群主"}, 1},
        {"no answer", {}, FakeTransport::failure(), {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = transport->receivedFor("UpdateGroupAvatar").size();
        transport->reply("UpdateGroupAvatar", c.reply);
        // Queued before the page opens and used up by this turn's upload.
        store->answers.push_back(c.upload);
        open();
        tapTile(30000);
        choose("从相册选择");
        pick();
        EXPECT_EQ(transport->receivedFor("UpdateGroupAvatar").size() - before, c.avatarCalls);
        // A request without an answer shows no text at all, so the expected list is empty there.
        EXPECT_EQ(hudTexts(*editor->view()), c.shown) << "the spinner ends on every path";
        EXPECT_FALSE(editor->groupDetailNeedFresh());
        EXPECT_FALSE(editor->editGroupViewModel()->avatarImage());
        // Lets the message run out before the page is left.
        advance(1);
        navigation->popViewController(false);
        runUntilIdle();
    }
}

// The answer succeeds but carries a string where the photo record should be. The photo is still
// added, without an id, because the album and the list of picture addresses are matched by
// position and must stay equally long.
TEST_F(EditGroupViewControllerTest, APhotoAnsweredWithoutItsRecordStillKeepsTheAlbumInStep)
{
    transport->reply("UploadGroupPhoto", FakeTransport::envelope("no record"));
    open(1);
    tapTile(30002);
    choose("从相册选择");
    pick();
    EXPECT_EQ(album(), (std::vector<std::string>{"71", "-"}));
    EXPECT_EQ(editor->editGroupViewModel()->photosURLs().size(), 2u);
    // This tile was the add tile a moment ago; now it holds the photo without an id and offers
    // deletion.
    tapTile(30002);
    choose("删除图片");
    runUntilIdle();
    EXPECT_EQ(sent("DeleteGroupPhoto", "photo_id"), std::vector<std::string>{""}) << "the photo on tile 2 has no id to send";
}

// The second delete goes out while the first is still unanswered, so the tiles have not moved and
// tile 2 still means photo 72. The answers must then remove the photos that were sent, not
// positions: taking index 0 and then index 1 out of 71, 72, 73 would leave 72 instead of 73.
TEST_F(EditGroupViewControllerTest, TwoDeletesOnTheirWayTogetherRemoveTheTwoPhotosSent)
{
    // The second tap and its sheet take 1.4 s of virtual time, less than this delay, so both
    // requests are open together.
    transport->reply("DeleteGroupPhoto", FakeTransport::envelope("").after(2));
    open(3);
    tapTile(30001);
    choose("删除图片");
    tapTile(30002);
    choose("删除图片");
    EXPECT_EQ(sent("DeleteGroupPhoto", "photo_id"), (std::vector<std::string>{"71", "72"}));
    // Long enough for both answers to arrive.
    advance(2);
    EXPECT_EQ(album(), std::vector<std::string>{"73"});
    EXPECT_EQ(editor->editGroupViewModel()->photosURLs(), std::vector<std::string>{"https://img.test/p73?imageView2/0/w/320/h/320"});
    EXPECT_TRUE(editor->groupDetailNeedFresh());
}

// Here each answer arrives before the next tap. After the first delete, photo 72 has moved to tile
// 1, so the same tile must now send 72 and not 71 again.
TEST_F(EditGroupViewControllerTest, DeletingTileOneTwiceInTurnDeletesThePhotoThatMovedOntoIt)
{
    open(3);
    for (int turn = 0; turn < 2; ++turn) {
        tapTile(30001);
        choose("删除图片");
        runUntilIdle();
    }
    EXPECT_EQ(sent("DeleteGroupPhoto", "photo_id"), (std::vector<std::string>{"71", "72"}));
    EXPECT_EQ(album(), std::vector<std::string>{"73"});
    // One photo is left on tile 1, so tile 2 is the add tile.
    EXPECT_TRUE(editor->editGroupPhotosCell()->isAddTile(*editor->editGroupPhotosCell()->button(2)));
}

TEST_F(EditGroupViewControllerTest, ARefusedDeleteShowsTheMessageAndKeepsThePhoto)
{
    transport->reply("DeleteGroupPhoto", FakeTransport::envelope("", "8020", "照片不存在"));
    auto detail = group(1);
    // Removed before the page opens, so the delete has no id to send and the field goes out empty.
    detail->photo_list[0]->id.reset();
    open(detail);
    tapTile(30001);
    choose("删除图片");
    runUntilIdle();
    EXPECT_EQ(sent("DeleteGroupPhoto", "photo_id"), std::vector<std::string>{""}) << "a photo without an id";
    EXPECT_EQ(hudTexts(*editor->view()), std::vector<std::string>{"照片不存在"});
    EXPECT_EQ(album(), std::vector<std::string>{"-"});
    EXPECT_FALSE(editor->groupDetailNeedFresh());
}

TEST_F(EditGroupViewControllerTest, SaveSendsTheLoadedNameAndDescriptionEveryTime)
{
    open();
    // Answers the first save only; the second falls back to the success scripted in SetUp().
    transport->replyOnce("UpdateGroupInfo", FakeTransport::envelope("", "8020", "群名不合法"));
    editor->saveLoad();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*editor->view()), std::vector<std::string>{"群名不合法"});
    EXPECT_EQ(navigation->topViewController(), editor);
    // Lets the refusal's message run out before the second save.
    advance(1);

    editor->saveLoad();
    runUntilIdle();
    // Nothing was edited, yet the save carries the loaded name and description. back() picks the
    // second, accepted call.
    for (const auto& [field, value] : {std::pair{"group_id", "61"}, {"group_name", "周末开黑"}, {"group_desc", "一起玩"}})
        EXPECT_EQ(sent("UpdateGroupInfo", field).back(), value) << field;
    EXPECT_EQ(transport->receivedFor("UpdateGroupInfo").size(), 2u);
    EXPECT_NE(navigation->topViewController(), editor);
    // A single entry: the refused save kept the page open and told the opener nothing.
    EXPECT_EQ(heard, std::vector<bool>{true}) << "the opener hears the change as the page leaves";
}

// The avatar went to the server when it was picked, so leaving needs neither a question nor a
// save. The block runs each time the page is covered or left, with the state at that moment: false
// under the picker, true once the avatar has changed.
TEST_F(EditGroupViewControllerTest, BackWithoutADescriptionEditLeavesAtOnceAndTellsTheOpener)
{
    open();
    tapTile(30000);
    choose("从相册选择");
    EXPECT_EQ(heard, std::vector<bool>{false}) << "the picker covers the page";
    pick();
    editor->backBarButtonItemAction();
    runUntilIdle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_NE(navigation->topViewController(), editor);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(transport->receivedFor("UpdateGroupInfo").empty());
}

TEST_F(EditGroupViewControllerTest, AnEditedDescriptionWaitsForSaveAndLeavingAsksFirst)
{
    open();
    editDescription("周末一起开黑，欢迎加入");
    EXPECT_EQ(heard, std::vector<bool>{false}) << "the description editor covers the page";
    EXPECT_TRUE(editor->isUpload());
    EXPECT_TRUE(driver.findText("周末一起开黑，欢迎加入"));
    EXPECT_TRUE(transport->receivedFor("UpdateGroupInfo").empty()) << "nothing is sent before Save";

    struct Case {
        const char* button;
        size_t saves;
    };
    // Cancel comes first because it sends nothing and so leaves the edit in place for the Save
    // turn.
    for (const auto& c : {Case{"取消", 0}, Case{"保存", 1}}) {
        SCOPED_TRACE(c.button);
        // Cancel took the page off the stack. Pushing the same object again keeps its unsaved
        // description, so the question must come up a second time.
        if (navigation->topViewController() != editor) {
            navigation->pushViewController(editor, false);
            runUntilIdle();
        }
        editor->backBarButtonItemAction();
        runUntilIdle();
        EXPECT_EQ(alerts(), std::vector<std::string>{"提示|是否保存设置"});
        ASSERT_TRUE(driver.pressAlertButton(c.button));
        advance(1);
        EXPECT_NE(navigation->topViewController(), editor);
        EXPECT_EQ(transport->receivedFor("UpdateGroupInfo").size(), c.saves);
    }
    EXPECT_EQ(sent("UpdateGroupInfo", "group_desc"), std::vector<std::string>{"周末一起开黑，欢迎加入"});
    EXPECT_EQ(sent("UpdateGroupInfo", "group_name"), std::vector<std::string>{"周末开黑"});
    // One entry each for the description editor covering the page, leaving by Cancel, and leaving
    // after the save. Only the save counts as a change.
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
}

TEST_F(EditGroupViewControllerTest, RepliesAfterThePageLeftChangeNothing)
{
    // Both answers come 5 s later, long after the page has gone.
    transport->reply("UploadGroupPhoto", FakeTransport::envelope({{"id", "80"}}).after(5));
    transport->reply("DeleteGroupPhoto", FakeTransport::envelope("").after(5));
    open(2);
    tapTile(30001);
    choose("删除图片");
    // The delete is still unanswered, so both photos keep their tiles and 30003 is still the add
    // tile.
    tapTile(30003);
    choose("从相册选择");
    pick();
    // The weak pointer shows whether a pending request keeps the page alive. The group is held
    // separately, so that its album can still be checked afterwards.
    const std::weak_ptr<EditGroupViewController> left = editor;
    const auto detail = editor->groupDetail();
    navigation->popViewController(false);
    // Drops the test's own reference, the last one expected after the pop.
    editor.reset();
    runUntilIdle();
    EXPECT_TRUE(left.expired());
    // Passes the 5 s mark, so both answers arrive with no page left to take them.
    advance(6);
    EXPECT_EQ(transport->receivedFor("DeleteGroupPhoto").size(), 1u);
    EXPECT_EQ(transport->receivedFor("UploadGroupPhoto").size(), 1u);
    // Still two photos: the late answers neither removed one nor added one.
    EXPECT_EQ(detail->photo_list.size(), 2u);
}

} // namespace
} // namespace kvr::test
