// The group's list rows on the fixed-metric measurer: the member strip rebuilt at each
// configuration, the four squares by screen, the address and the tag-and-description layout.
#include "ViewControllers/GroupDetailViewController/GroupDetailListRows.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Configures single row cells from models mapped out of JSON and compares their frames with
// numbers worked out by hand. No table or page is involved: a test makes a cell, gives it a frame
// where one is needed, configures it and forces a layout. The photo squares depend on the main
// screen, so that has to be set before their cell is made. The fixed measurer keeps text widths
// the same on every machine.
class GroupDetailListRowsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The measurer is shared state, so it is replaced before a test creates its first cell and
        // measures any text.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }

    static GroupDetailViewModel model(nlohmann::json fields)
    {
        auto detail = KvrModelMapper::modelFromJson<GroupDetail>(fields);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(detail);
        return GroupDetailViewModel(detail);
    }

    static nlohmann::json members(size_t count)
    {
        auto list = nlohmann::json::array();
        for (size_t index = 0; index < count; ++index)
            list.push_back({{"avatar", "https://img.test/m" + std::to_string(index)}, {"role", "0"}});
        return list;
    }

    // Fires the recognizers directly, without hit testing, so the cell needs no window and a view
    // without a picture can be tapped too.
    static void tap(ui::View& view)
    {
        for (const auto& recognizer : view.gestureRecognizers())
            recognizer->recognize();
    }
};

TEST_F(GroupDetailListRowsTest, TheStripHoldsOneAvatarPerMemberOfTheLastConfiguration)
{
    const auto cell = std::make_shared<GroupDetailMembersCell>();
    // The caption a cell carries before its first configuration.
    EXPECT_EQ(cell->membersCountInfoLabel()->text(), "(100)");
    std::vector<long> tapped;
    cell->avatarImageViewTapActionBlock = [&tapped](long index) { tapped.push_back(index); };
    // Five members and then three: a strip that only appended would end with eight avatars, and
    // one that never removed any would keep five.
    cell->configWithGroupDetailViewModel(model({{"members", members(5)}, {"member_count", "5"}}));
    cell->configWithGroupDetailViewModel(model({{"members", members(3)}, {"member_count", "3"}}));
    const auto& strip = *cell->scrollView();
    ASSERT_EQ(strip.subviews().size(), 3u);
    // 152 is 3 * 48 + 8. The last avatar spans 96 to 136, which leaves 16 points free behind it.
    EXPECT_DOUBLE_EQ(strip.contentSize().width, 152);
    EXPECT_DOUBLE_EQ(strip.contentSize().height, 40);
    EXPECT_EQ(cell->membersCountInfoLabel()->text(), "(3)");
    for (size_t index = 0; index < 3; ++index) {
        const auto& avatar = *strip.subviews()[index];
        EXPECT_EQ(avatar.frame(), (ui::Rect{48.0 * static_cast<double>(index), 0, 40, 40}));
        // Tags are the index plus a fixed offset, while the tap block receives the bare index: the
        // third avatar has tag 9529 and reports 2.
        EXPECT_EQ(avatar.tag(), 9527 + static_cast<long>(index));
    }
    tap(*strip.subviews()[2]);
    EXPECT_EQ(tapped, std::vector<long>{2});

    cell->setFrame({0, 0, 375, 56});
    cell->layoutIfNeeded();
    // The strip starts at 75 and keeps 8 points free on the right, which makes it 292 wide.
    EXPECT_EQ(strip.frame(), (ui::Rect{75, 8, 375 - 75 - 8, 40}));
    // The count follows its caption without a gap, so it moves when the caption's width changes.
    EXPECT_DOUBLE_EQ(cell->membersCountInfoLabel()->frame().minX(), cell->membersStaticLabel()->frame().maxX());
}

TEST_F(GroupDetailListRowsTest, FourSquaresFillTheScreensWidth)
{
    struct Case {
        ui::Size screen;
        double scale;
        double gap, side;
    };
    // Four squares and five gaps add up to the width: 4 * 80 + 5 * 11 = 375, 4 * 91 + 5 * 10 = 414
    // and 4 * 70 + 5 * 8 = 320. The 768-point screen gets the same sizes as the 320-point one and
    // is not filled.
    const Case cases[] = {{{375, 667}, 2, 11, 80}, {{414, 736}, 3, 10, 91}, {{320, 568}, 2, 8, 70}, {{320, 480}, 2, 8, 70}, {{768, 1024}, 2, 8, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width);
        ui::Screen::main().set(c.screen, c.scale);
        // Made anew for each case, after the screen has been set, so its sizes belong to that
        // screen.
        const auto cell = std::make_shared<GroupDetailPhotosCell>();
        EXPECT_DOUBLE_EQ(cell->gapValue(), c.gap);
        EXPECT_DOUBLE_EQ(cell->imageHeight(), c.side);
        for (size_t index = 0; index < GroupDetailPhotosCell::kSquares; ++index)
            EXPECT_EQ(cell->imageView(index)->frame(), (ui::Rect{c.gap + static_cast<double>(index) * (c.side + c.gap), c.gap, c.side, c.side}));
    }
    // Repeats the first case with plain numbers: each left edge is 80 + 11 = 91 further than the
    // one before. It also puts the shared screen back to this size.
    ui::Screen::main().set({375, 667}, 2);
    const auto cell = std::make_shared<GroupDetailPhotosCell>();
    std::vector<double> lefts;
    for (size_t index = 0; index < GroupDetailPhotosCell::kSquares; ++index)
        lefts.push_back(cell->imageView(index)->frame().minX());
    EXPECT_EQ(lefts, (std::vector<double>{11, 102, 193, 284}));
}

TEST_F(GroupDetailListRowsTest, OnePhotoLeavesTheLastTwoSquaresEmpty)
{
    const auto cell = std::make_shared<GroupDetailPhotosCell>();
    std::vector<long> tapped;
    cell->imageViewTapActionBlock = [&tapped](long index) { tapped.push_back(index); };
    cell->configWithGroupDetailViewModel(model({{"image", "https://img.test/g"}, {"photo_list", {{{"pic_url", "https://img.test/p"}}}}}));
    // The first square holds the group's own image and the album starts at the second. The
    // requested 160 pixels match an 80-point square at scale 2.
    EXPECT_EQ(cell->imageView(0)->imageURL(), "https://img.test/g?imageView2/0/w/160/h/160");
    EXPECT_EQ(cell->imageView(1)->imageURL(), "https://img.test/p?imageView2/0/w/160/h/160");
    EXPECT_EQ(cell->imageView(1)->image()->name(), "touxiang_moren") << "the placeholder until it loads";
    for (const size_t empty : {2, 3})
        EXPECT_FALSE(cell->imageView(empty)->image()) << empty;
    // An empty square still reports its index, so whoever handles the block has to expect an index
    // with no photo behind it.
    tap(*cell->imageView(3));
    tap(*cell->imageView(0));
    EXPECT_EQ(tapped, (std::vector<long>{3, 0}));
}

TEST_F(GroupDetailListRowsTest, AddressAndTagRowsPlaceTheirValuesFrom75)
{
    const auto group = model({{"poi_name", "人民广场"}, {"distance", "1500"}, {"tag", "台球"}, {"group_desc", "周末一起开黑"}});
    const auto address = std::make_shared<GroupDetailPositionCell>();
    address->setFrame({0, 0, 375, 50});
    address->configWithGroupDetailViewModel(group);
    EXPECT_EQ(address->positionInfoLabel()->text(), "人民广场 | 1.5km");
    // 15 * 1.2 is the height of one 15-point line under the fixed metrics, and the text may run
    // from 75 to 317.5.
    EXPECT_EQ(address->positionInfoLabel()->frame(), (ui::Rect{75, 15, 375 - 132.5, 15 * 1.2}));
    EXPECT_DOUBLE_EQ(address->positionInfoLabel()->preferredMaxLayoutWidth(), 375 - 132.5);
    // Centred in the row's height of 50.
    EXPECT_DOUBLE_EQ(address->positionInfoStaticLabel()->frame().midY(), 25);

    const auto info = std::make_shared<GroupDetailInfoCell>();
    info->setFrame({0, 0, 375, 100});
    info->configWithGroupDetailViewModel(group);
    // The spaces on both sides are part of the text and pad the tag, so they count in its measured
    // size.
    EXPECT_EQ(info->tagNameLabel()->text(), " 台球 ");
    // The size comes from the model, so the model and the cell have to agree on the font and the
    // padding.
    EXPECT_EQ(info->tagNameLabel()->frame().size, group.tagSize());
    EXPECT_DOUBLE_EQ(info->tagNameLabel()->frame().minX(), 75);
    EXPECT_DOUBLE_EQ(info->tagNameLabel()->frame().midY(), info->tagStaticLabel()->frame().midY());
    EXPECT_DOUBLE_EQ(info->tagStaticLabel()->frame().minY(), 13);
    EXPECT_EQ(info->lineView()->frame(), (ui::Rect{0, 44, 375, 0.5}));
    // The lower half repeats the upper one's margin: 44 for the line plus the same 13 points that
    // the tag's caption keeps from the top.
    EXPECT_DOUBLE_EQ(info->groupDescriptionStaticLabel()->frame().minY(), 57);
    EXPECT_DOUBLE_EQ(info->groupDescriptionLabel()->frame().minX(), 75);
    EXPECT_DOUBLE_EQ(info->groupDescriptionLabel()->frame().minY(), 57);
    EXPECT_DOUBLE_EQ(info->groupDescriptionLabel()->frame().width(), 375 - 108);
}

} // namespace
} // namespace kvr::test
