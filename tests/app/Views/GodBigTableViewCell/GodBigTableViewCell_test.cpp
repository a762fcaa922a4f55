/*
 * Checks a table cell that shows up to three gods as one large picture above two square ones. The
 * tests feed it view models from the helpers here, then read its positions for frames, hidden
 * state, icons and gesture recognizers. One cell is often configured several times in a row, as a
 * table would reuse it, so leftovers from an earlier configuration show up as failures. The last
 * test draws the separate property tag to a file.
 */
#include "Views/GodBigTableViewCell/GodBigTableViewCell.h"
#include "Views/GodPropertyTagView/GodPropertyTagView.h"
#include "app/AppTest.h"

#include "ui/GestureRecognizer.h"
#include "ui/Label.h"
#include "ui/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kvr::test {
namespace {

class GodBigTableViewCellTest : public AppTest {};

std::shared_ptr<GodViewModel> bigCellGod(size_t icons)
{
    auto model = std::make_shared<GodViewModel>();
    // The addresses point at port 1 of the local machine, so no outside server is needed; the
    // tests look at views, not at loaded pictures.
    model->god.avatar = "http://127.0.0.1:1/files/a.jpg";
    model->nickNameText = "小鹿";
    for (size_t index = 0; index < icons; ++index)
        model->godIconUrlList.push_back("http://127.0.0.1:1/files/icon" + std::to_string(index) + ".png");
    return model;
}

std::vector<std::shared_ptr<GodViewModel>> bigCellGods(size_t count, size_t icons = 0)
{
    std::vector<std::shared_ptr<GodViewModel>> gods;
    for (size_t index = 0; index < count; ++index)
        gods.push_back(bigCellGod(icons));
    return gods;
}

size_t moreLabels(const GodBigTableViewCell& cell)
{
    size_t count = 0;
    // Hidden labels count too, and so do leftovers, so the cell has to remove its old "..." labels
    // rather than pile up new ones. Labels nested deeper than the content view's direct children
    // are not seen.
    for (const auto& view : cell.contentView()->subviews())
        if (const auto* label = dynamic_cast<const ui::Label*>(view.get()); label && label->text() == "...")
            ++count;
    return count;
}

TEST_F(GodBigTableViewCellTest, SizesFollowTheScreen)
{
    struct Case {
        ui::Size screen;
        long square;
        double first;
    };
    // A square is half the width less three 9-point gaps, in whole points: (320 - 27) / 2 = 146.5
    // becomes 146. The first height is what remains above it: 568 - 164 - 146 - 16 = 242.
    for (const auto& c : std::vector<Case>{{{320, 568}, 146, 242}, {{375, 667}, 174, 313}, {{414, 736}, 193, 363}}) {
        ui::Screen::main().set(c.screen, 2);
        GodBigTableViewCell cell;
        EXPECT_EQ(cell.rowTwoAvatarWidth(), c.square) << c.screen.width;
        EXPECT_EQ(cell.firstAvatarHeight(), c.first) << c.screen.width;
        EXPECT_EQ(cell.positions()[2].avatarImageView->frame().maxX(), c.screen.width - 9);
        EXPECT_EQ(cell.positions()[1].avatarImageView->frame().maxY(), c.screen.height - 164);
    }
    // The width asked for is twice the picture's width in points: 2 × (375 - 18) = 714.
    EXPECT_EQ(GodBigTableViewCell::avatarAddress("/a.jpg", 375), "/a.jpg?imageView2/1/w/714/h/654");
    EXPECT_EQ(GodBigTableViewCell::rowHeight(667), 510);
}

TEST_F(GodBigTableViewCellTest, PositionsBeyondTheGodsAreHiddenAndIconsCapped)
{
    GodBigTableViewCell cell;
    // The count climbs on one cell, so a position hidden in an early round must be shown again
    // later. Four gods are one more than there are positions, and the extra one must do no harm.
    for (size_t gods = 0; gods <= 4; ++gods) {
        cell.configureWithGodViewModelArray(bigCellGods(gods));
        for (size_t position = 0; position < GodBigTableViewCell::kPositionCount; ++position)
            EXPECT_EQ(cell.positions()[position].avatarImageView->isHidden(), position >= gods) << gods << " gods, position " << position;
    }
    struct Case {
        size_t icons;
        size_t firstShown;
        size_t squareShown;
        size_t more;
    };
    // The large picture shows at most five icons and a square at most three. With four icons only
    // the two squares overflow, giving two "..." labels; with six the large picture drops one icon
    // but the count stays at two.
    for (const auto& c : std::vector<Case>{{0, 0, 0, 0}, {3, 3, 3, 0}, {4, 4, 3, 2}, {6, 5, 3, 2}}) {
        cell.configureWithGodViewModelArray(bigCellGods(3, c.icons));
        const auto shown = [&cell](size_t position) {
            size_t count = 0;
            for (const auto& icon : cell.positions()[position].godIconImageViewList)
                count += icon->isHidden() ? 0 : 1;
            return count;
        };
        EXPECT_EQ(shown(0), c.firstShown) << c.icons << " icons";
        EXPECT_EQ(shown(1), c.squareShown) << c.icons << " icons";
        EXPECT_EQ(shown(2), c.squareShown) << c.icons << " icons";
        EXPECT_EQ(moreLabels(cell), c.more) << "a reused row keeps no \"...\"";
    }
}

TEST_F(GodBigTableViewCellTest, ATapReportsItsPicture)
{
    GodBigTableViewCell cell;
    std::vector<long> tapped;
    cell.configureWithGodViewModelArray(bigCellGods(3));
    for (const auto& position : cell.positions())
        position.avatarImageView->gestureRecognizers().front()->recognize();
    EXPECT_EQ(tapped, std::vector<long>{}) << "no block: nothing";
    // The block is set after configuring, so the cell has to look it up when the tap happens, not
    // when the recognizers are made.
    cell.godBigCellSelected = [&tapped](long index) { tapped.push_back(index); };
    for (const auto& position : cell.positions())
        position.avatarImageView->gestureRecognizers().front()->recognize();
    EXPECT_EQ(tapped, (std::vector<long>{0, 1, 2}));
    EXPECT_FALSE(cell.positions()[0].godLayerView->isUserInteractionEnabled()) << "the shade lets taps through";
}

TEST_F(GodBigTableViewCellTest, ThePropertyTagDraws)
{
    auto holder = std::make_shared<ui::View>(ui::Rect{0, 0, 60, 20});
    holder->setBackgroundColor(ui::Color::whiteColor());
    auto tag = std::make_shared<GodPropertyTagView>("辅助位很长的");
    tag->setFrame({10, 3, 36, 14});
    holder->addSubview(tag);
    const auto file = std::filesystem::path(testing::TempDir()) / "GodPropertyTagView.png";
    // A failed render has to stop the test here, since file_size throws when the file does not
    // exist.
    ASSERT_TRUE(ui::render(*holder, file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
}

} // namespace
} // namespace kvr::test
