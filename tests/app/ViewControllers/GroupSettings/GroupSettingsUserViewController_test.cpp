// The owner's settings of a group on the fake transport, the fake object store, the chat service
// stand-in and the virtual clock: the view model's album, the rows, the notify and hidden switches,
// the pictures with their uploads, the description with the page below, dissolving and `done`.
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewController.h"

#include "app/ViewControllers/GroupSettings/GroupSettingsTest.h"
#include "support/FakeObjectStore.h"
#include "support/InReach.h"

#include "Resources/LocalizedString.h"
#include "ViewControllers/EditGroupDescriptionViewController/EditGroupDescriptionViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupPhotoListSettingTableViewCell.h"

#include "net/NetworkConfig.h"
#include "ui/Screen.h"
#include "ui/TextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// Takes the owner's settings screen through its rows, switches, uploads, description editing and
// dissolving, and checks each result on the screen, in the group record and in the requests sent.
// Tests script the answers first, then call `open`, which builds a new screen on the shared
// `group`, and act through taps, the sheet helpers or direct delegate calls. A picture travels
// from the sheet to the picker, to the fake object store, and then by its key to the server. The
// `dones` list collects what the screen reports through its callback.
std::shared_ptr<GroupPhoto> albumPhoto(const std::string& id)
{
    auto photo = std::make_shared<GroupPhoto>();
    photo->id = id;
    photo->pic_url = "https://img.test/p" + id;
    return photo;
}

// Ids and addresses follow the index, so a count of 3 gives photos "0", "1" and "2", and a test
// can tell by id which one was removed.
std::shared_ptr<GroupDetail> groupWithPhotos(size_t count)
{
    auto group = settingsGroup();
    for (size_t index = 0; index < count; ++index)
        group->photo_list.push_back(albumPhoto(std::to_string(index)));
    return group;
}

class GroupSettingsUserViewControllerTest : public GroupSettingsTest {
protected:
    // Answers set with `reply` stand for the whole test, so any number of uploads gets a token.
    // The group detail fails unless a test queues its own with `replyOnce`.
    void SetUp() override
    {
        GroupSettingsTest::SetUp();
        store = FakeObjectStore::install(transport);
        transport->reply("GetQiNiuUploadToken", FakeTransport::envelope({{"UploadToken", "TOKEN-A"}, {"ExpiresDate", "2030-01-01"}}));
        transport->reply("GetGroupDetail", FakeTransport::failure());
    }

    // The screen works on the very record held in `group`, so a test that needs other contents
    // changes or replaces `group` before calling this, and can read the screen's edits from it
    // afterwards.
    GroupSettingsUserViewController& open()
    {
        screen = std::make_shared<GroupSettingsUserViewController>(group);
        screen->done = [this](bool changed) { dones.push_back(changed); };
        showOver(screen);
        return *screen;
    }
    std::shared_ptr<ui::TableViewCell> row(long section, long index) const { return screen->tableView()->cellForRow({section, index}); }
    // A cell of another type makes the reference cast throw, which fails the test at once instead
    // of reading the wrong row.
    GroupPhotoListSettingTableViewCell& album() const { return dynamic_cast<GroupPhotoListSettingTableViewCell&>(*row(2, 0)); }

    /// Chooses `button` of the sheet that has just begun to show.
    void chooseInSheet(const std::string& button)
    {
        // The sheet needs time on the virtual clock to come up before its button can be tapped,
        // and again to go away before the next step.
        advance(0.3);
        // A failed assertion leaves only this helper, not the test that called it, so the test's
        // later checks still run and may fail as a consequence.
        ASSERT_TRUE(driver.tapText(button));
        advance(0.4);
        driver.settle();
    }

    /// Picks a picture through the sheet that a tap on the avatar row or a photo slot opened.
    void pickThroughSheet()
    {
        chooseInSheet(localizedString("Photo Album"));
        auto* picker = dynamic_cast<ui::ImagePickerController*>(screen->presentedViewController());
        ASSERT_NE(picker, nullptr);
        ui::ImagePickerMediaInfo info;
        info.editedImage = ui::Image::filled(ui::Color::whiteColor(), {300, 300});
        // The picker's answer is given by calling the delegate method directly with a prepared
        // image; settling then runs the upload and the request that follows it.
        screen->imagePickerDidFinishPickingMedia(*picker, info);
        driver.settle();
    }

    std::shared_ptr<FakeObjectStore> store;
    std::shared_ptr<GroupDetail> group = settingsGroup();
    std::shared_ptr<GroupSettingsUserViewController> screen;
    std::vector<bool> dones;
};

TEST_F(GroupSettingsUserViewControllerTest, TheAlbumKeepsAtMostFourPhotosInStepWithTheRecord)
{
    const auto record = groupWithPhotos(3);
    GroupSettingsUserViewModel model(record);
    EXPECT_EQ(model.groupAvatarURL(), "https://img.test/g.jpg?imageView2/0/w/320/h/320");
    EXPECT_THAT(model.groupPhotoList(), ElementsAre("https://img.test/p0", "https://img.test/p1", "https://img.test/p2"));
    // Three photos leave room for one. The first addition fills the fourth place and the next is
    // dropped from both lists, so the record still ends with "n" and not "f".
    model.addGroupPhotoList("https://img.test/new", albumPhoto("n"));
    model.addGroupPhotoList("https://img.test/fifth", albumPhoto("f"));
    EXPECT_EQ(model.groupPhotoList().size(), 4u);
    EXPECT_EQ(record->photo_list.back()->id, "n");
    // Index 1 takes out the second photo from both lists, and index 7 is past the end and changes
    // nothing. What stays is "0", "2" and "n", so the record's place 1 now holds "2".
    model.deleteGroupPhotoListForIndex(1);
    model.deleteGroupPhotoListForIndex(7);
    EXPECT_THAT(model.groupPhotoList(), ElementsAre("https://img.test/p0", "https://img.test/p2", "https://img.test/new"));
    ASSERT_EQ(record->photo_list.size(), 3u);
    EXPECT_EQ(record->photo_list[1]->id, "2");
}

TEST_F(GroupSettingsUserViewControllerTest, AlbumSlotsShowThePhotosThenOneAddButton)
{
    struct Case {
        size_t photos;
        std::vector<bool> hidden;
        std::vector<bool> addButton;
    };
    // The first free slot is the add button and those after it are hidden: two photos give two
    // pictures, a button in the third slot and nothing in the fourth. Hidden slots carry the
    // button's image as well, which is why their `addButton` entries are true. Four photos leave
    // no slot to add with, and a fifth in the record changes nothing on screen.
    const Case cases[] = {{0, {false, true, true, true}, {true, true, true, true}},
                          {2, {false, false, false, true}, {false, false, true, true}},
                          {4, {false, false, false, false}, {false, false, false, false}},
                          {5, {false, false, false, false}, {false, false, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photos);
        group = groupWithPhotos(c.photos);
        open();
        std::vector<bool> hidden;
        std::vector<bool> addButton;
        for (const auto& button : album().groupPhotoList()) {
            hidden.push_back(button->isHidden());
            const auto background = button->backgroundImage(ui::ControlState::Normal);
            addButton.push_back(background && background->name() == "UploadImageButton");
        }
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(addButton, c.addButton);
        EXPECT_EQ(album().groupPhotoList()[1]->frame(), (ui::Rect{102, 8, 80, 80})) << "the 4.7-inch slots";
    }
}

TEST_F(GroupSettingsUserViewControllerTest, RowsFollowTheRecordWithTheirHeightsAndTheDissolveFooter)
{
    group->group_desc = std::string(200, 'x');
    auto& page = open();
    auto& table = *page.tableView();
    EXPECT_EQ(page.title(), localizedString("Group Settings"));
    EXPECT_EQ(page.numberOfSections(table), 4);
    const std::vector<long> rows{table.numberOfRows(0), table.numberOfRows(1), table.numberOfRows(2), table.numberOfRows(3)};
    // One avatar row, four text rows, one album row and three rows in the last section. The
    // indexes used throughout these tests, such as {1, 3} for the description, rest on this order.
    EXPECT_THAT(rows, ElementsAre(1, 4, 1, 3));
    EXPECT_EQ(page.heightForRow(table, {0, 0}), 77);
    EXPECT_EQ(page.heightForRow(table, {1, 0}), 45);
    EXPECT_EQ(page.heightForRow(table, {1, 2}), 45) << "a one-line place keeps the least height";
    EXPECT_GT(*page.heightForRow(table, {1, 3}), 45) << "a long description wraps into a taller row";
    EXPECT_EQ(page.heightForRow(table, {2, 0}), 117);
    EXPECT_EQ(page.heightForFooter(table, 3), 60);
    // Asking twice shows that a repeated request for the footer yields a view with the one
    // dissolve button in it, and doesn't stack up another.
    for (int ask = 0; ask < 2; ++ask) {
        const auto footer = page.viewForFooter(table, 3);
        ASSERT_EQ(footer->subviews().size(), 1u);
        EXPECT_EQ(footer->subviews()[0], page.dissolveGroupButton());
    }
    EXPECT_EQ(page.dissolveGroupButton()->frame(), (ui::Rect{8, 8, 375 - 16, 44}));
    EXPECT_EQ(row(1, 0)->contentView()->subviews().back()->frame().width(), 275) << "the name is as wide as the screen less 100";
}

TEST_F(GroupSettingsUserViewControllerTest, ALongPlaceOrDescriptionWrapsClearOfItsCaptionInsideItsRow)
{
    // The description row shows the arrow, which takes its room from the row's content.
    group->poi_name = "上海市黄浦区南京东路300号万达广场三楼星海网咖门口集合";
    group->group_desc = "周末一起开黑，王者荣耀和英雄联盟都玩，欢迎各个段位的朋友加入";
    auto& page = open();
    auto& table = *page.tableView();
    for (const long index : {2L, 3L}) {
        const auto cell = row(1, index);
        ASSERT_TRUE(cell) << index;
        // Forces the layout now, so that the frames read below are the final ones.
        cell->layoutIfNeeded();
        const auto& labels = cell->contentView()->subviews();
        ASSERT_EQ(labels.size(), 2u) << index;
        // The caption is the first subview and the value the last; the count of two checked above
        // is what makes front and back mean these two.
        const auto caption = labels.front()->frame();
        const auto value = labels.back()->frame();
        EXPECT_LT(caption.maxX(), value.minX()) << index << ": the value reaches into its caption";
        EXPECT_LE(value.maxX(), cell->contentView()->bounds().width()) << index;
        EXPECT_LE(value.height(), *page.heightForRow(table, {1, index})) << index << ": the value is cut by its row";
    }
}

TEST_F(GroupSettingsUserViewControllerTest, TheNotifySwitchChangesTheTeamOnlyWhenItAgrees)
{
    // The shared table calls this once per case and then reads the row several times. The caption
    // is looked up anew at each read, so it stays right if the table has replaced the cell, while
    // `screen` keeps the page behind the references alive.
    checkNotifySwitch([this] {
        auto& page = open();
        const auto control = page.groupMessageIsNotificationSwitch();
        return NotifyRow{*page.view(), *control, [control] { return control->isOn(); }, [this] { return row(3, 0)->textLabel()->text(); }};
    });
}


TEST_F(GroupSettingsUserViewControllerTest, TheHiddenSwitchWritesTheRecordOnlyWhenTheServerAgrees)
{
    struct Case {
        const char* isHidden;
        FakeTransport::Reply reply;
        bool switchAfter;
        const char* recordAfter;
        std::vector<std::string> hud;
    };
    // Only "1" shows as on, so "2" starts off and its tap asks for "1". When that is refused the
    // record must still say "2", not a tidied "0". A failed request puts the switch back like a
    // refusal does, but without a message.
    const Case cases[] = {
        {"0", FakeTransport::envelope(nullptr), true, "1", {}},
        {"1", FakeTransport::envelope(nullptr), false, "0", {}},
        {"2", FakeTransport::envelope(nullptr, "8001", "暂时不能隐藏"), false, "2", {"暂时不能隐藏"}},
        {"1", FakeTransport::failure(), true, "1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isHidden);
        // Set before `open`, because the switch takes its first state from the record.
        group->is_hidden = c.isHidden;
        transport->replyOnce("SetGroupHiddenStatus", c.reply);
        auto& page = open();
        const bool before = page.groupIsHiddenSwitch()->isOn();
        EXPECT_EQ(before, std::string(c.isHidden) == "1");
        driver.tap(*page.groupIsHiddenSwitch());
        // The request carries the state wanted, which is the opposite of the one before the tap: a
        // switch that was on sends "0".
        EXPECT_EQ(transport->receivedFor("SetGroupHiddenStatus").back().body["is_hidden"], before ? "0" : "1");
        EXPECT_EQ(page.groupIsHiddenSwitch()->isOn(), c.switchAfter);
        EXPECT_EQ(group->is_hidden, c.recordAfter);
        EXPECT_EQ(hudTexts(*page.view()), c.hud);
        advance(0.5);
    }
}

TEST_F(GroupSettingsUserViewControllerTest, ANewAvatarIsUploadedThenNamedToTheServer)
{
    struct Case {
        const char* name;
        std::optional<FakeObjectStore::Answer> upload;
        std::optional<FakeTransport::Reply> reply;
        bool changed;
        std::vector<std::string> hud;
    };
    // An empty `upload` leaves the store to its normal, successful answer, and an empty `reply`
    // means the server must not be asked at all. The first two cases therefore stop at the upload:
    // one is refused with 401, the other answers 200 but brings no key, and both show the same
    // message.
    const Case cases[] = {
        {"upload refused", FakeObjectStore::Answer{401, true}, std::nullopt, false, {localizedString("Upload File Failed")}},
        {"no key stored", FakeObjectStore::Answer{200, false}, std::nullopt, false, {localizedString("Upload File Failed")}},
        {"request refused", std::nullopt, FakeTransport::envelope(nullptr, "8001", "头像不合规"), false, {"头像不合规"}},
        {"accepted", std::nullopt, FakeTransport::envelope(nullptr), true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.upload)
            store->answers.push_back(*c.upload);
        if (c.reply)
            transport->replyOnce("UpdateGroupAvatar", *c.reply);
        auto& page = open();
        const auto sentBefore = transport->receivedFor("UpdateGroupAvatar").size();
        driver.selectRow(*page.tableView(), {0, 0});
        pickThroughSheet();
        const auto sent = transport->receivedFor("UpdateGroupAvatar");
        ASSERT_EQ(sent.size(), sentBefore + (c.reply ? 1 : 0));
        // The server is told the key under which the store has just kept the picture, not an
        // address.
        if (c.reply)
            EXPECT_EQ(sent.back().body["photo_key"], store->keys.back());
        EXPECT_EQ(hudTexts(*page.view()), c.hud);
        EXPECT_EQ(page.needRefresh(), c.changed);
        // After a success the screen's address is built from the new key and has no size query;
        // after any failure it is still the one from the record.
        EXPECT_EQ(page.groupSettingsUserViewModel().groupAvatarURL(),
                  c.changed ? "http://127.0.0.1:1/files/" + store->keys.back() : "https://img.test/g.jpg?imageView2/0/w/320/h/320");
        advance(0.5);
    }
}

TEST_F(GroupSettingsUserViewControllerTest, AlbumPhotosAreAddedFromTheResultAndDeletedByTheirId)
{
    group = groupWithPhotos(1);
    // The first answer succeeds but its result is a plain string. Nothing is added, so slot 1 is
    // still the add button when the second pick taps it.
    transport->replyOnce("UploadGroupPhoto", FakeTransport::envelope("not a photo"));
    transport->replyOnce("UploadGroupPhoto", FakeTransport::envelope({{"id", "77"}, {"pic_url", "upload/x.jpg"}}));
    auto& page = open();
    for (int pick = 0; pick < 2; ++pick) {
        driver.tap(*album().groupPhotoList()[1]);
        pickThroughSheet();
    }
    EXPECT_EQ(transport->receivedFor("UploadGroupPhoto").back().body["group_id"], "61");
    ASSERT_EQ(group->photo_list.size(), 2u) << "a result that is no photo adds nothing";
    EXPECT_EQ(group->photo_list[1]->id, "77");
    // The shown address comes from the uploaded key, although the answer names "upload/x.jpg" as
    // its `pic_url`.
    EXPECT_EQ(page.groupSettingsUserViewModel().groupPhotoList()[1], "http://127.0.0.1:1/files/" + store->keys.back());
    EXPECT_TRUE(hudTexts(*page.view()).empty());

    transport->replyOnce("DeleteGroupPhoto", FakeTransport::envelope(nullptr, "8001", "删除失败"));
    transport->replyOnce("DeleteGroupPhoto", FakeTransport::envelope(nullptr));
    // The first deletion is refused and leaves the photo in slot 0, so the second attempt can tap
    // the same slot. The pause lets the refusal's HUD go before that tap.
    for (int attempt = 0; attempt < 2; ++attempt) {
        driver.tap(*album().groupPhotoList()[0]);
        chooseInSheet(localizedString("Delete Image"));
        advance(0.5);
    }
    EXPECT_EQ(transport->receivedFor("DeleteGroupPhoto").back().body["photo_id"], "0");
    ASSERT_EQ(group->photo_list.size(), 1u);
    EXPECT_EQ(group->photo_list[0]->id, "77");
    EXPECT_TRUE(page.needRefresh());
}

TEST_F(GroupSettingsUserViewControllerTest, ASavedDescriptionReachesTheScreenThePageBelowAndTheRecord)
{
    transport->replyOnce("UpdateGroupInfo", FakeTransport::envelope(nullptr, "8001", "含有敏感词"));
    transport->replyOnce("UpdateGroupInfo", FakeTransport::envelope(nullptr));
    // Queued before the detail page is shown, since that page needs a successful answer to have a
    // view model. The settings screen is then pushed on top of it by hand, because `open` would
    // put only a plain screen below.
    transport->replyOnce("GetGroupDetail", FakeTransport::envelope({{"id", "61"}, {"name", "周末台球"}, {"group_desc", "每周六下午"},
                                                                   {"user_group_relation", "1"}}));
    const auto page = std::make_shared<GroupDetailViewController>("61");
    showOver(page);
    ASSERT_NE(page->groupDetailViewModel(), nullptr);
    screen = std::make_shared<GroupSettingsUserViewController>(group);
    screen->done = [this](bool changed) { dones.push_back(changed); };
    navigation->pushViewController(screen, false);
    driver.settle();
    auto& settings = *screen;
    // The two texts differ just in the final newline. The first save is refused and the second
    // accepted, so finding the newline in the model, the record and the page below proves that the
    // accepted text arrived, untrimmed.
    for (const auto* text : {"  新的介绍", "  新的介绍\n"}) {
        advanceUntilInReach(*settings.tableView());  // the last save's HUD takes the touches until it goes
        driver.selectRow(*settings.tableView(), {1, 3});
        auto* editor = dynamic_cast<EditGroupDescriptionViewController*>(top());
        ASSERT_NE(editor, nullptr);
        editor->textView()->setText(text);
        editor->submitBarButtonAction();
        driver.settle();
    }
    const auto sent = transport->receivedFor("UpdateGroupInfo");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body["group_desc"], "  新的介绍");
    EXPECT_EQ(sent[1].body["group_name"], "周末台球");
    EXPECT_EQ(settings.groupSettingsUserViewModel().groupDescriptionText(), "  新的介绍\n");
    EXPECT_EQ(group->group_desc, "  新的介绍\n");
    EXPECT_EQ(page->groupDetailViewModel()->groupDescriptionText(), "  新的介绍\n");
    EXPECT_EQ(hudTexts(*settings.view()), std::vector<std::string>{"修改成功"});
    // Both reports are false because each was made as an editor was pushed, before any save had
    // been accepted.
    EXPECT_THAT(dones, ElementsAre(false, false)) << "the editor's push counts as a disappearance";
    advance(1);
}

TEST_F(GroupSettingsUserViewControllerTest, DoneHearsNeedRefreshAtEveryDisappearance)
{
    transport->reply("UpdateGroupAvatar", FakeTransport::envelope(nullptr));
    auto& page = open();
    driver.selectRow(*page.tableView(), {0, 0});
    chooseInSheet(localizedString("Photo Album"));
    // Nothing has changed yet at this point, hence false. The upload that follows sets
    // `needRefresh`, and the pop then reports true; the picker's own dismissal adds no entry,
    // which the exact list at the end confirms.
    EXPECT_THAT(dones, ElementsAre(false)) << "a full-screen picker hides the screen";
    auto* picker = dynamic_cast<ui::ImagePickerController*>(page.presentedViewController());
    ASSERT_NE(picker, nullptr);
    ui::ImagePickerMediaInfo info;
    info.editedImage = ui::Image::filled(ui::Color::whiteColor(), {300, 300});
    page.imagePickerDidFinishPickingMedia(*picker, info);
    driver.settle();
    navigation->popViewController(false);
    driver.settle();
    EXPECT_THAT(dones, ElementsAre(false, true));
}

TEST_F(GroupSettingsUserViewControllerTest, DissolvingRemovesTheTeamChatReportsAndGoesToTheRoot)
{
    // The second round has no conversation to delete, and dissolving must still reach the root
    // without an error message.
    for (const bool hasChat : {true, false}) {
        SCOPED_TRACE(hasChat);
        dones.clear();
        if (hasChat)
            imServer().deliverText({kSettingsTeamId, svc::im::SessionType::Team}, "u1", "周六见");
        // Lets the delivered message become a recent session before the screen opens, so that its
        // removal has something to show.
        runUntilIdle();
        transport->replyOnce("DissolveGroup", FakeTransport::envelope(nullptr));
        auto& page = open();
        driver.tap(*page.dissolveGroupButton());
        EXPECT_EQ(alerts(), std::vector<std::string>{"|" + localizedString("Confirm to dissolve group?")});
        driver.pressAlertButton(1);
        driver.settle();
        EXPECT_EQ(top(), root.get());
        EXPECT_TRUE(imClient().conversationManager().allRecentSessions().empty());
        // Only the first report since the clear is checked. The screen also reports whenever it
        // disappears, so the length of the list is left open.
        EXPECT_EQ(dones.front(), true);
        EXPECT_TRUE(hudTexts(*page.view()).empty());
    }
}

} // namespace
} // namespace kvr::test
