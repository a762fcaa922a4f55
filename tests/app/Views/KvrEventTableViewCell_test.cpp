/*
 * Checks the table row that shows an event's items as a strip of tiles, and the tile itself. The
 * row takes an event, picks tile size and spacing from the number of items, and hands the tapped
 * item to its select block. Rows and tiles are configured again and again, as happens when cells
 * are reused, so the tests look for remains of the previous content. Layout has to run after each
 * configuration before frames or cells are read.
 */
#include "Views/KvrEventCollectionViewCell/KvrEventCollectionViewCell.h"
#include "Views/KvrEventTableViewCell/KvrEventTableViewCell.h"
#include "app/AppTest.h"

#include <functional>

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class KvrEventTableViewCellTest : public AppTest {};

std::shared_ptr<KvrEventMain> eventWithItems(size_t count)
{
    auto event = std::make_shared<KvrEventMain>();
    for (size_t index = 0; index < count; ++index) {
        auto item = std::make_shared<KvrEvent>();
        // The id equals the position, so a tap can be checked by the id it hands over.
        item->id = std::to_string(index);
        item->huodong_name = "项目" + std::to_string(index);
        // The address points to the machine itself, so the test needs no outside network.
        item->huodong_logo = "http://127.0.0.1:1/logo.png";
        event->sub_item.push_back(item);
    }
    return event;
}

TEST_F(KvrEventTableViewCellTest, ItemTilesSizeByCountAndATapHandsOverTheItem)
{
    EXPECT_EQ(KvrEventTableViewCell::tileSize(1, 375), (ui::Size{356, 68}));
    EXPECT_EQ(KvrEventTableViewCell::tileSize(2, 375), (ui::Size{173, 85}));
    EXPECT_EQ(KvrEventTableViewCell::tileSize(5, 375), (ui::Size{68, 85}));

    auto row = std::make_shared<KvrEventTableViewCell>(ui::TableViewCellStyle::Default, "event");
    row->setFrame({0, 0, 375, 103});
    row->layoutIfNeeded();
    row->configWithKvrEventMain(eventWithItems(1));
    auto& strip = *row->collectionView();
    strip.layoutIfNeeded();
    auto tile = std::dynamic_pointer_cast<KvrEventCollectionViewCell>(strip.cellForItem({0, 0}));
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->kvrEventNameLabel()->isHidden() || tile->kvrEventNameLabel()->text().empty()) << "one item: no name";

    // The same row goes from one item to five, so the tile size, spacing and names must all be
    // worked out again.
    row->configWithKvrEventMain(eventWithItems(5));
    strip.layoutIfNeeded();
    // The gap is 81 / 3 = 27. With tiles 68 wide the fifth starts at least 4 × (68 + 27) = 380
    // points in, past the edge of the 375-point row, so the strip has to scroll.
    EXPECT_DOUBLE_EQ(strip.layout().minimumLineSpacing, (375 - 294) / 3.0);
    EXPECT_EQ(strip.contentOffset().x, 0);
    EXPECT_EQ(strip.numberOfItems(0), 5);
    tile = std::dynamic_pointer_cast<KvrEventCollectionViewCell>(strip.cellForItem({0, 1}));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->kvrEventNameLabel()->text(), "项目1");

    std::string tapped;
    row->kvrEventCollectionViewSelectBlock = [&](const KvrEvent& item) { tapped = item.id.value_or(""); };
    strip.tapItem({0, 2});
    EXPECT_EQ(tapped, "2");
}

TEST_F(KvrEventTableViewCellTest, ATileLaysOutEachFormAnewOnReuse)
{
    KvrEvent item;
    item.huodong_name = "陪玩一小时";
    HomePageKvrEventViewModel home;
    home.homePageKvrEvent = std::make_shared<HomePageKvrEvent>();
    auto tile = std::make_shared<KvrEventCollectionViewCell>();
    tile->setFrame({0, 0, 90, 90});
    EXPECT_EQ(tile->kvrEventAvatarImageView()->cornerRadius(), 4);
    EXPECT_TRUE(tile->kvrEventAvatarImageView()->clipsToBounds());

    struct Step {
        const char* form;
        std::function<void()> configure;
        double pictureHeight;
        bool nameShown;
    };
    // The order matters: one tile passes through all steps, switching between the item and home
    // forms, so a frame or a visible name left over from the step before would show up as a
    // failure.
    const Step steps[] = {
        {"item without name", [&] { tile->configWithKvrEvent(item, false); }, 69, false},
        {"item with name", [&] { tile->configWithKvrEvent(item, true); }, 69, true},
        {"home, flag set", [&] { tile->configWithHomePageKvrEvent(home, true); }, 90, false},
        {"item with name again", [&] { tile->configWithKvrEvent(item, true); }, 69, true},
        {"home, flag clear", [&] { tile->configWithHomePageKvrEvent(home, false); }, 90, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.form);
        step.configure();
        tile->layoutIfNeeded();
        // An item's picture is 69 high even without a name. When the name is shown it starts 2
        // points lower, at 71, and ends at 86 of the tile's 90.
        EXPECT_EQ(tile->kvrEventAvatarImageView()->frame(), (ui::Rect{0, 0, 90, step.pictureHeight}));
        EXPECT_EQ(!tile->kvrEventNameLabel()->isHidden(), step.nameShown);
        const auto name = tile->kvrEventNameLabel()->frame();
        if (step.nameShown) {
            EXPECT_EQ(name.y(), 71);
            EXPECT_EQ(name.height(), 15);
            EXPECT_DOUBLE_EQ(name.midX(), 45);
            // The label is as wide as its text and centred on the tile, not stretched to the full
            // 90 points.
            EXPECT_EQ(name.width(), tile->kvrEventNameLabel()->intrinsicContentSize().width);
        } else {
            // A hidden name collapses to zero height right at the picture's lower edge.
            EXPECT_EQ(name.y(), step.pictureHeight);
            EXPECT_EQ(name.height(), 0);
        }
        // No picture address: the placeholder stays; the home's wide tile is a plain ground, not
        // the avatar's silhouette stretched across it.
        const auto shown = tile->kvrEventAvatarImageView()->image();
        ASSERT_TRUE(shown);
        // Among these steps a height of 90 occurs only in the home form, so it serves to tell the
        // two forms apart.
        if (step.pictureHeight == 90)
            EXPECT_NE(shown->name(), std::optional<std::string>("touxiang_moren.png"));
        else
            EXPECT_EQ(shown, ui::Image::named("touxiang_moren.png"));
    }
}

} // namespace
} // namespace kvr::test
