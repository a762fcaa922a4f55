// The group editor's view model and rows on the fixed-metric measurer (a character below U+0800 is
// half the point size wide, any other the whole; a line is 1.2 times the point size high): the
// heights by screen, the value column of the text rows, the photo tiles and the base-info row.
#include "ViewControllers/EditGroupViewController/EditGroupInfoCell.h"
#include "ViewControllers/EditGroupViewController/EditGroupPhotosCell.h"
#include "ViewControllers/EditGroupViewController/EditGroupTextCells.h"
#include "ViewControllers/EditGroupViewController/EditGroupViewModel.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"

#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Groups are built from JSON and handed to a view model, which yields texts and heights; a cell
// configured with that model is then laid out at the height the model gave. Comparing the two
// shows whether a row really fits what was measured for it.
class EditGroupRowsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Set after the base class's setup and before any model or cell exists, so all measuring
        // in the tests uses the fixed metrics.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }

    // Goes through the mapper, so a test names just the fields it cares about and can pass
    // malformed ones. A failed mapping is reported here but does not stop the test.
    static std::shared_ptr<GroupDetail> group(nlohmann::json fields)
    {
        auto detail = KvrModelMapper::modelFromJson<GroupDetail>(fields);
        EXPECT_TRUE(detail);
        return detail;
    }

    // Ids and addresses carry the index, so the photos differ from one another. A count of 0 gives
    // an empty list, not a missing one.
    static std::shared_ptr<GroupDetail> groupWithPhotos(size_t count)
    {
        auto photos = nlohmann::json::array();
        for (size_t index = 0; index < count; ++index)
            photos.push_back({{"id", std::to_string(index)}, {"pic_url", "https://img.test/p" + std::to_string(index)}});
        return group({{"image", "https://img.test/g"}, {"photo_list", photos}});
    }

    /// `cell` as wide as the screen and `height` high, laid out after `configure`.
    template <class Cell>
    static void layOut(Cell& cell, double height)
    {
        // The width is read from the current screen, so a test that changes the screen must do so
        // first. The frame has to be set before the layout pass, which works from it.
        cell.setFrame({0, 0, ui::Screen::main().bounds().width(), height});
        cell.layoutIfNeeded();
    }
};

// Pictures are requested at a size appended to the address: 160 for the group's image, 320 for the
// listed photos. The tag gets a space on either side, which is the padding of its chip.
TEST_F(EditGroupRowsTest, TextsAndAddresses)
{
    const EditGroupViewModel model(group({{"image", "https://img.test/g"}, {"name", "周末开黑"}, {"tag", "台球"}, {"poi_name", "人民广场"},
                                          {"distance", "1234"}, {"group_desc", "一起玩"},
                                          {"photo_list", {{{"id", "7"}, {"pic_url", "https://img.test/p"}}}}}));
    EXPECT_EQ(model.avatarImageURL(), "https://img.test/g?imageView2/0/w/160/h/160");
    EXPECT_EQ(model.photosURLs(), std::vector<std::string>{"https://img.test/p?imageView2/0/w/320/h/320"});
    EXPECT_EQ(model.groupTagText(), " 台球 ");
    // The distance is divided by 1000 and shown with one decimal: 1234 becomes 1.2km.
    EXPECT_EQ(model.groupPositionInfoText(), "人民广场 | 1.2km");
    EXPECT_EQ(model.groupDescriptionText(), "一起玩");
    // A distance that is not a number counts as 0 and still prints "0.0km".
    EXPECT_EQ(EditGroupViewModel(group({{"poi_name", "外滩"}, {"distance", "far"}})).groupPositionInfoText(), "外滩 | 0.0km");
}

// The photo row is the tile plus 37 on each screen: 80 gives 117, 86 gives 123, 70 gives 107. The
// 768-point screen takes the same values as the 320-point one, so sizes do not simply grow with
// the width.
TEST_F(EditGroupRowsTest, HeightsFollowTheScreen)
{
    struct Case {
        ui::Size screen;
        double scale;
        double gap, tile, photoRow;
        double bodyLine;
    };
    const Case cases[] = {
        {{375, 667}, 2, 11, 80, 117, 16 * 1.2},
        {{414, 736}, 3, 14, 86, 123, 17 * 1.2},
        {{320, 568}, 2, 8, 70, 107, 15 * 1.2},
        {{768, 1024}, 2, 8, 70, 107, 15 * 1.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width);
        // The screen is changed before the model is built, so each case measures for its own size.
        ui::Screen::main().set(c.screen, c.scale);
        EditGroupViewModel model(group({{"name", "abc"}, {"tag", "一个很长很长很长很长很长很长很长很长很长很长很长很长很长的标签"}, {"group_desc", "介绍"}}));
        EXPECT_DOUBLE_EQ(model.photosGapValue(), c.gap);
        EXPECT_DOUBLE_EQ(model.photosWidthValue(), c.tile);
        EXPECT_DOUBLE_EQ(model.photosCellHeight(), c.photoRow);
        EXPECT_DOUBLE_EQ(model.groupNameCellHeight(), c.bodyLine + 31);
        EXPECT_DOUBLE_EQ(model.groupTagCellHeight(), 14 * 1.2 + 31) << "one line whatever the tag";
        EXPECT_DOUBLE_EQ(model.groupDescriptionCellHeight(), c.bodyLine + 31);
        // Comes to 19.2 + 67.2 + 86 = 172.4 on every screen listed; unlike the name and
        // description rows it does not follow the body font.
        EXPECT_DOUBLE_EQ(model.infoCellHeight(), 16 * 1.2 + 4 * 14 * 1.2 + 86);
        EXPECT_DOUBLE_EQ(model.avatarCellHeight(), 97);
        // Setting the same name again changes the height with no change of text: on the 375-point
        // screen it drops from 50.2 to 47.8.
        model.setNewGroupNameText("abc");
        EXPECT_DOUBLE_EQ(model.groupNameCellHeight(), 14 * 1.2 + 31) << "a new name is measured in 14 points";
    }
}

TEST_F(EditGroupRowsTest, AnEditedDescriptionIsMeasuredFivePointsNarrower)
{
    // Fifteen 16-pt characters, 240 points: one line at 375 - 132.5, two at 375 - 137.5.
    const std::string description = "一二三四五六七八九十一二三四五";
    EditGroupViewModel model(group({{"group_desc", description}}));
    EXPECT_DOUBLE_EQ(model.groupDescriptionCellHeight(), 16 * 1.2 + 31);
    // The same text is set again, so the narrower width alone causes the second line. Only 14
    // characters, 224 points, fit into 237.5, and the row grows from 50.2 to 69.4.
    model.setNewGroupDescriptionText(description);
    EXPECT_EQ(model.groupDescriptionText(), description);
    EXPECT_DOUBLE_EQ(model.groupDescriptionCellHeight(), 2 * 16 * 1.2 + 31);
}

TEST_F(EditGroupRowsTest, AThreeLineNameStaysInItsColumnWithTheCaptionCentredOnIt)
{
    // 16-pt CJK characters in a column of 375 - 100 - 15 = 260 points: 16 to a line.
    std::string longName;
    // Forty characters at 16 to a line make lines of 16, 16 and 8, hence the three lines expected
    // below.
    for (int index = 0; index < 40; ++index)
        longName += "群";
    const EditGroupViewModel model(group({{"name", longName}}));
    const auto cell = std::make_shared<EditGroupNameCell>();
    auto& name = *cell;
    name.configWithEditGroupViewModel(model);
    layOut(name, model.groupNameCellHeight());
    const auto value = name.groupNameLabel()->frame();
    EXPECT_DOUBLE_EQ(value.minX(), 100);
    EXPECT_DOUBLE_EQ(value.maxX(), 375 - 15);
    EXPECT_DOUBLE_EQ(value.minY(), 15);
    EXPECT_DOUBLE_EQ(value.height(), 3 * 16 * 1.2);
    // The text takes 57.6 and the row 88.6. With the value starting at 15, the extra 31 splits
    // into 15 above and 16 below.
    EXPECT_DOUBLE_EQ(model.groupNameCellHeight(), 3 * 16 * 1.2 + 31);
    EXPECT_DOUBLE_EQ(name.staticLabel()->frame().midY(), value.midY());
    EXPECT_DOUBLE_EQ(name.staticLabel()->frame().minX(), 15);
    EXPECT_EQ(name.staticLabel()->text(), "群名");
    EXPECT_DOUBLE_EQ(name.rightArrowImageView()->frame().width(), 0) << "the arrow never shows";
    EXPECT_EQ(name.selectionStyle, ui::TableViewCellSelectionStyle::None);

    // An empty description leaves the caption centred on an empty value 15 below the top.
    const EditGroupViewModel empty(group(nlohmann::json::object()));
    // The group has no fields, so the value has no height and sits at 15. The caption is still
    // centred on it and therefore reaches above that line.
    const auto descriptionCell = std::make_shared<EditGroupDescriptionCell>();
    auto& description = *descriptionCell;
    description.configWithEditGroupViewModel(empty);
    layOut(description, empty.groupDescriptionCellHeight());
    EXPECT_EQ(description.groupDescriptionLabel()->text(), "");
    EXPECT_DOUBLE_EQ(description.staticLabel()->frame().midY(), 15);
    EXPECT_FALSE(description.rightArrowImageView()->image());
    EXPECT_DOUBLE_EQ(description.groupDescriptionLabel()->frame().width(), 375 - 132.5) << "it wraps where its row was measured";
}

// The short tag checks that the chip does not stretch, the long one that it neither wraps nor is
// cut to the space beside the caption.
TEST_F(EditGroupRowsTest, TheTagHugsItsPaddedTextOnOneLine)
{
    for (const char* tag : {"球", "一个非常非常非常非常非常非常非常非常非常非常长的标签"}) {
        SCOPED_TRACE(tag);
        const EditGroupViewModel model(group({{"tag", tag}}));
        const auto tagCell = std::make_shared<EditGroupTagCell>();
        auto& cell = *tagCell;
        cell.configWithEditGroupViewModel(model);
        layOut(cell, model.groupTagCellHeight());
        const auto chip = cell.groupTagLabel()->frame();
        EXPECT_DOUBLE_EQ(chip.minX(), 100);
        // The chip keeps its natural size whatever the row offers, which is why the tag row can be
        // one line high for any tag.
        EXPECT_EQ(chip.size, cell.groupTagLabel()->sizeThatFits({0, 0}));
        EXPECT_EQ(cell.groupTagLabel()->numberOfLines(), 1);
        EXPECT_DOUBLE_EQ(chip.midY(), cell.staticLabel()->frame().midY());
        EXPECT_DOUBLE_EQ(cell.staticLabel()->frame().minY(), 15);
    }
}

// Listed photos fill the tiles from 1 on, and the next free tile becomes the add tile. With three
// photos or more no add tile is left, and surplus photos are not shown.
TEST_F(EditGroupRowsTest, PhotoTilesShowThePhotosThenOneAddTile)
{
    enum Tile { Photo, Add, Hidden };
    struct Case {
        size_t photos;
        // Entry 0 describes button 1, hence the `tile - 1` below. Button 0 is outside the table:
        // it stays visible and is not an add tile, even without photos.
        Tile tiles[3];
    };
    const Case cases[] = {
        {0, {Add, Hidden, Hidden}}, {1, {Photo, Add, Hidden}}, {2, {Photo, Photo, Add}}, {3, {Photo, Photo, Photo}}, {5, {Photo, Photo, Photo}},
    };
    // One row configured again and again, so that more and fewer photos both change it.
    const auto photosCell = std::make_shared<EditGroupPhotosCell>();
    auto& cell = *photosCell;
    // These are indexes into `cases`, not photo counts: index 4 is the case with five photos.
    // Going up and back down catches a tile that keeps its hidden or add state from the previous
    // configuration.
    for (const size_t order : {0, 1, 2, 3, 4, 3, 2, 1, 0}) {
        const auto& c = cases[order];
        SCOPED_TRACE(c.photos);
        const EditGroupViewModel model(groupWithPhotos(c.photos));
        cell.configWithEditGroupViewModel(model);
        EXPECT_FALSE(cell.button(0)->isHidden());
        EXPECT_FALSE(cell.isAddTile(*cell.button(0)));
        for (size_t tile = 1; tile < EditGroupPhotosCell::kTiles; ++tile) {
            const auto& button = *cell.button(tile);
            // The tag is how a tap handler tells the tiles apart, so the numbering is part of what
            // callers rely on.
            EXPECT_EQ(button.tag(), 30000 + static_cast<long>(tile));
            EXPECT_EQ(button.isHidden(), c.tiles[tile - 1] == Hidden) << tile;
            EXPECT_EQ(cell.isAddTile(button), c.tiles[tile - 1] == Add) << tile;
            if (c.tiles[tile - 1] == Add)
                EXPECT_EQ(button.image(ui::ControlState::Normal)->name(), "UploadImageButton");
        }
    }
}

// On this screen the gap is 11 and the tile 80, so tiles start at 11, 102, 193 and so on in steps
// of 91. Frames are read without a layout call, so configuring the cell must place them itself.
TEST_F(EditGroupRowsTest, PhotoTilesAndTheHintSitByTheScreensGap)
{
    ui::Screen::main().set({375, 667}, 2);
    const EditGroupViewModel model(groupWithPhotos(1));
    const auto photosCell = std::make_shared<EditGroupPhotosCell>();
    auto& cell = *photosCell;
    cell.configWithEditGroupViewModel(model);
    for (size_t tile = 0; tile < EditGroupPhotosCell::kTiles; ++tile)
        EXPECT_EQ(cell.button(tile)->frame(), (ui::Rect{11 + 91.0 * static_cast<double>(tile), 8, 80, 80})) << tile;
    EXPECT_DOUBLE_EQ(cell.staticLabel()->frame().minX(), 15);
    EXPECT_DOUBLE_EQ(cell.staticLabel()->frame().minY(), 8 + 80 + 5);

    std::vector<long> tapped;
    // Sent before a block is set and must pass without effect; the expected list holds just the
    // later tap.
    cell.button(1)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    cell.buttonActionBlock = [&tapped](ui::Button& tile) { tapped.push_back(tile.tag()); };
    // With one photo, button 2 is the add tile, so this also shows that add tiles report through
    // the same block.
    cell.button(2)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(tapped, std::vector<long>{30002}) << "a tap without a block does nothing";
}

// Each value starts 8 points after its own caption, so the values form no common column. "群组介绍" is
// 4 × 14 = 56 wide, which puts its value at 16 + 56 + 8 = 80.
TEST_F(EditGroupRowsTest, BaseInfoCaptionsAreExactlyAsWideAsTheirTexts)
{
    const EditGroupViewModel model(group({{"name", "周末开黑"}, {"tag", "台球"}, {"poi_name", "人民广场"}, {"group_desc", "一起玩"}}));
    const auto infoCell = std::make_shared<EditGroupInfoCell>();
    auto& cell = *infoCell;
    cell.configWithEditGroupViewModel(model);
    layOut(cell, model.infoCellHeight());
    const auto& captions = cell.staticLabels();
    const auto& values = cell.valueLabels();
    const auto& lines = cell.staticLineViews();
    EXPECT_EQ(cell.nameLabel()->text(), "周末开黑");
    EXPECT_EQ(cell.typeLabel()->text(), " 台球 ");
    // The group has no distance, and the text shows it as 0.0km instead of leaving it out.
    EXPECT_EQ(cell.poiLabel()->text(), "人民广场 | 0.0km");
    EXPECT_EQ(cell.descriptionLabel()->text(), "一起玩");
    EXPECT_EQ(cell.descriptionStaticLabel()->text(), "群组介绍");
    // Lines and captions alternate with 8 points between them, so there is one more line than
    // captions and `index + 1` stays valid on the last round.
    for (size_t index = 0; index < EditGroupInfoCell::kValues; ++index) {
        SCOPED_TRACE(index);
        const auto caption = captions[index]->frame();
        EXPECT_DOUBLE_EQ(caption.width(), ui::TextMeasurer::shared().measure(captions[index]->text(), ui::Font::systemFont(14)).width);
        EXPECT_DOUBLE_EQ(caption.minX(), 16);
        EXPECT_DOUBLE_EQ(caption.minY(), lines[index]->frame().maxY() + 8);
        EXPECT_DOUBLE_EQ(values[index]->frame().minX(), caption.maxX() + 8);
        EXPECT_DOUBLE_EQ(values[index]->frame().midY(), caption.midY());
        EXPECT_DOUBLE_EQ(lines[index + 1]->frame().minY(), caption.maxY() + 8);
    }
    EXPECT_EQ(lines[0]->backgroundColor(), ui::Color::whiteColor());
    EXPECT_EQ(lines[4]->backgroundColor(), ui::Color::lightGrayColor());

    int taps = 0;
    // Called once with no block set, which must do nothing, so the count ends at 1 after two
    // calls.
    cell.groupDescriptionTapAction();
    cell.groupDescriptionTapActionBlock = [&taps] { ++taps; };
    cell.groupDescriptionTapAction();
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace kvr::test
