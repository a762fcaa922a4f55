/*
 * Checks the views of the user profile screen against exact frames, hidden flags, texts and
 * pictures. Where a view needs data, JSON goes through KvrModelMapper into a model, then a view
 * model, then the view's configure call, and the result is read back from its subviews. Text
 * widths come from a fixed measurer, so the expected numbers can be worked out by hand. Views that
 * are tapped are first put in a key window. Several tests configure one view repeatedly, because
 * what an earlier state hid or added must not show in the next.
 */
#include "app/AppTest.h"

#include "Models/KvrModelMapper.h"
#include "ViewControllers/UserProfileDetailViewController/GodCategoryAptitudeCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileBottomView.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileExtraInfoTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileNoNetworkRefreshView.h"
#include "Views/UserProfileHeaderView/UserProfileHeaderView.h"
#include "Views/UserProfileSwitchTabView/UserProfileSwitchTabView.h"

#include "ui/Driver.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class UserProfileViewsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The expectations below show the scale of this measurer: a Chinese character is as wide
        // as the font size and a space half of that.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }

    /// `view` shown in a key window, laid out.
    void showInWindow(const std::shared_ptr<ui::View>& view)
    {
        // A new window per call, so a second view shown in the same test does not share one with
        // the first. Settling comes last because frames and tap positions count only once the view
        // is in the window and laid out.
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        window->addSubview(view);
        driver.settle();
    }

    static std::shared_ptr<UserProfileViewModel> profile(const nlohmann::json& json)
    {
        return std::make_shared<UserProfileViewModel>(KvrModelMapper::modelFromJson<UserProfile>(json));
    }

    // A member, so that the window and the view in it outlive showInWindow.
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(UserProfileViewsTest, ReusedAptitudeRowShowsAgainWhatAnEarlierFillHid)
{
    auto shared = std::make_shared<GodCategoryAptitudeCell>(ui::TableViewCellStyle::Default, "categoryCellId");
    auto& cell = *shared;
    cell.setFrame({0, 0, 375, 102.5});
    const auto paid = CategoryDetailViewModel(KvrModelMapper::modelFromJson<GodCategory>(
        {{"cat_name", "王者荣耀"}, {"property_value", "钻石"}, {"price", "30"}, {"unit", "局"}, {"unit_count", "12"}}));
    const auto free = CategoryDetailViewModel(KvrModelMapper::modelFromJson<GodCategory>({{"cat_name", "陪聊"}, {"is_free", "1"}}));
    // The order matters: the free model hides price and level, and the third round fails if the
    // cell hides labels without ever showing them again. The frame checks after the loop therefore
    // see a reused paid row.
    for (const auto* model : {&paid, &free, &paid}) {
        cell.configWithCategoryDetailViewModel(*model);
        cell.layoutIfNeeded();
        const bool isFree = model == &free;
        EXPECT_EQ(cell.categoryPriceLabel()->isHidden(), isFree);
        EXPECT_EQ(cell.categoryLevelLabel()->isHidden(), isFree);
    }
    // The card sits 10 in, flush at the bottom; the pill is 10 wider than "钻石  " (2 × 11 + 2 × 5.5).
    EXPECT_EQ(cell.containerView()->frame(), (ui::Rect{10, 10, 355, 92.5}));
    EXPECT_DOUBLE_EQ(cell.categoryLevelLabel()->frame().width(), 33 + 10);
    EXPECT_DOUBLE_EQ(cell.categoryLevelLabel()->frame().height(), 16);
    const auto price = cell.categoryPriceLabel()->frame();
    EXPECT_DOUBLE_EQ(price.x(), 136);
    EXPECT_DOUBLE_EQ(cell.categoryOrderCountLabel()->frame().x(), price.maxX());
    // The count label takes what is left of the 355 wide card: it starts where the price ends, at
    // 136 (124 + 12) plus the price width, and stops at 349, 6 short of the edge. A price 60 wide
    // would leave 153.
    EXPECT_DOUBLE_EQ(cell.categoryOrderCountLabel()->frame().width(), 375 - 20 - 124 - 12 - price.width() - 6);
}

// By the sum in the test above, this screen leaves 320 - 20 - 124 - 12 - 6 = 158 for price and
// count together. Twenty digits and the unit use that up, and the count's width must then stop at
// 0 instead of going negative.
TEST_F(UserProfileViewsTest, LongPriceLeavesTheCountNoWidthOnANarrowScreen)
{
    ui::Screen::main().set({320, 568}, 2);
    auto shared = std::make_shared<GodCategoryAptitudeCell>(ui::TableViewCellStyle::Default, "categoryCellId");
    auto& cell = *shared;
    cell.setFrame({0, 0, 320, 102.5});
    cell.configWithCategoryDetailViewModel(
        CategoryDetailViewModel(KvrModelMapper::modelFromJson<GodCategory>({{"price", "88888888888888888888"}, {"unit", "小时"}})));
    cell.layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell.categoryOrderCountLabel()->frame().width(), 0);
}

// One tap comes before the block is assigned and one after, so the cell has to look at the block
// when tapped and cope with an unset one. The block receives the picture view itself, compared
// here by pointer.
TEST_F(UserProfileViewsTest, AptitudePictureTapReachesTheBlock)
{
    auto cell = std::make_shared<GodCategoryAptitudeCell>(ui::TableViewCellStyle::Default, "categoryCellId");
    cell->setFrame({0, 0, 375, 102.5});
    showInWindow(cell);
    EXPECT_TRUE(driver.tap(*cell->avatarImageView())) << "no block: nothing happens";
    ui::ImageViewPtr tapped;
    cell->avatarImageViewTapBlock = [&](const ui::ImageViewPtr& view) { tapped = view; };
    EXPECT_TRUE(driver.tap(*cell->avatarImageView()));
    EXPECT_EQ(tapped, cell->avatarImageView());
}

TEST_F(UserProfileViewsTest, TabStripLayoutsAndTaps)
{
    auto strip = std::make_shared<UserProfileSwitchTabView>(ui::Rect{0, 0, 375, 50});
    showInWindow(strip);
    std::vector<long> reported;
    strip->changeCategoryBlock = [&](long tag) { reported.push_back(tag); };
    // Reads the pictures in the order category, feed, detail, so index 1 below is the feed tab. A
    // picture without a name reads as an empty string.
    const auto images = [&] {
        std::vector<std::string> names;
        for (const auto& button : {strip->categoryButton(), strip->timeListButton(), strip->userDetailButton()})
            names.push_back(button->image(ui::ControlState::Normal)->name().value_or(""));
        return names;
    };

    // Three tabs get 375 / 3 = 125 each. A separator is 0.5 wide and centred on the boundary, so
    // the second lies at 2 × 125 - 0.25 = 249.75; margins of 6 above and below leave a height of
    // 38.
    strip->configSwitchButtonImage(UserProfileSwitchTabView::kCategoryTag, 3);
    EXPECT_EQ(images(), (std::vector<std::string>{"userdeatil_category_highlight", "userdeatil_feed", "userdeatil_detail"}));
    EXPECT_EQ(strip->timeListButton()->frame(), (ui::Rect{125, 0, 125, 50}));
    EXPECT_EQ(strip->secondLineView()->frame(), (ui::Rect{249.75, 6, 0.5, 38}));

    // With two tabs the others get 375 / 2 = 187.5 each. The category button is hidden, loses its
    // frame and stops taking touches, and all three have to be undone when the third tab returns.
    strip->configSwitchButtonImage(UserProfileSwitchTabView::kFeedTag, 2);
    EXPECT_TRUE(strip->categoryButton()->isHidden());
    EXPECT_TRUE(strip->secondLineView()->isHidden());
    EXPECT_EQ(strip->categoryButton()->frame(), ui::Rect{});
    EXPECT_FALSE(strip->categoryButton()->isUserInteractionEnabled());
    EXPECT_EQ(strip->timeListButton()->frame(), (ui::Rect{0, 0, 187.5, 50}));
    EXPECT_EQ(strip->userDetailButton()->frame(), (ui::Rect{187.5, 0, 187.5, 50}));
    EXPECT_EQ(strip->firstLineView()->frame(), (ui::Rect{187.25, 6, 0.5, 38}));
    EXPECT_EQ(images()[1], "userdeatil_feed_highlight");
    EXPECT_TRUE(reported.empty()) << "configuring reports nothing";

    // A tap on the tab already selected reports again, so a listener has to accept repeats. The
    // block only records, which means the strip moves the highlight itself.
    ASSERT_TRUE(driver.tap(*strip->userDetailButton()));
    ASSERT_TRUE(driver.tap(*strip->userDetailButton()));
    EXPECT_EQ(reported, (std::vector<long>{1003, 1003}));
    EXPECT_EQ(images(), (std::vector<std::string>{"userdeatil_category", "userdeatil_feed", "userdeatil_detail_highlight"}));

    strip->configSwitchButtonImage(UserProfileSwitchTabView::kCategoryTag, 3);
    EXPECT_FALSE(strip->categoryButton()->isHidden());
    EXPECT_EQ(strip->categoryButton()->frame(), (ui::Rect{0, 0, 125, 50}));
    // This tap also proves that the button takes touches again after the two-tab state.
    ASSERT_TRUE(driver.tap(*strip->categoryButton()));
    EXPECT_EQ(reported.back(), 1001);

    // A tag that belongs to no tab highlights none of them, yet the new tab count is still taken
    // over.
    strip->configSwitchButtonImage(9999, 2);
    EXPECT_EQ(images(), (std::vector<std::string>{"userdeatil_category", "userdeatil_feed", "userdeatil_detail"}));
    EXPECT_EQ(strip->numberOfCategory(), 2U);
}

TEST_F(UserProfileViewsTest, DetailsCardRowsGroupsAndLink)
{
    const nlohmann::json group = {{"name", "开黑群"}, {"image", "http://x/g.jpg"}};
    const auto groups = [&](int count) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(group);
        return list;
    };
    struct Case {
        const char* name;
        nlohmann::json user;
        bool showAll;
        // An absent row repeats the centre of the row before it. City sits at 28 and a later row
        // that is present adds 40, so city and school give 28, 28, 68, 68, 68, while a sign alone
        // starts from 0 and gives 40.
        std::vector<double> titleCentres; // city, job, school, hobby, sign
        int visibleGroups;
        bool link;
    };
    // A folded card shows up to three groups, and the link appears only when that leaves some out:
    // three groups need no link, four folded ones do, and four with showAll do not.
    const Case cases[] = {
        {"city and school", {{"user_poi_city", "杭州"}, {"school", "浙大"}}, false, {28, 28, 68, 68, 68}, 0, false},
        {"only a sign", {{"sign", "hi"}, {"group_list", groups(3)}}, false, {0, 0, 0, 0, 40}, 3, false},
        {"four folded", {{"user_poi_city", "杭州"}, {"group_list", groups(4)}}, false, {28, 28, 28, 28, 28}, 3, true},
        {"four shown", {{"user_poi_city", "杭州"}, {"group_list", groups(4)}}, true, {28, 28, 28, 28, 28}, 4, false},
    };
    auto cell = std::make_shared<UserProfileExtraInfoTableViewCell>();
    cell->setFrame({0, 0, 375, 400});
    showInWindow(cell);
    const auto& card = *cell->userProfileExtraInfoView();
    for (const auto& c : cases) {
        cell->configWithUserProfileViewModel(*profile(c.user), c.showAll);
        cell->layoutIfNeeded();
        // The enum value doubles as the index into titleCentres, so City has to be 0 and the rows
        // must stay consecutive in that order.
        for (int row = UserProfileExtraInfoView::City; row <= UserProfileExtraInfoView::Sign; ++row)
            EXPECT_DOUBLE_EQ(card.row(static_cast<UserProfileExtraInfoView::RowIndex>(row)).titleCentre, c.titleCentres[row])
                << c.name << " row " << row;
        int visible = 0;
        // This tag range holds the group pictures but not the names, so a visible group counts
        // once.
        for (const auto& view : card.subviews())
            if (view->tag() >= UserProfileExtraInfoView::kGroupPictureTag && view->tag() < UserProfileExtraInfoView::kGroupNameTag)
                visible += view->isHidden() ? 0 : 1;
        EXPECT_EQ(visible, c.visibleGroups) << c.name;
        EXPECT_EQ(card.showAllGroupsLabel()->isHidden(), !c.link) << c.name;
        if (c.visibleGroups > 0) {
            // The group row lies 49 below the last text row: 28 + 49 = 77 with a city, 40 + 49 =
            // 89 with the sign alone. Tag 10000 is the first group's picture, centred on the same
            // line.
            const double groupCentre = card.row(UserProfileExtraInfoView::GroupRow).titleCentre;
            EXPECT_DOUBLE_EQ(groupCentre, c.titleCentres[UserProfileExtraInfoView::Sign] + 49) << c.name;
            EXPECT_DOUBLE_EQ(cell->userProfileExtraInfoView()->viewWithTag(10000)->frame().midY(), groupCentre) << c.name;
        }
    }
    // Four groups, then two: no view of the old configuration stays.
    cell->configWithUserProfileViewModel(*profile({{"group_list", groups(2)}}), false);
    // A group has a picture and a name view, both tagged above 9999, so two groups make 4. Views
    // left over from the four groups before would raise the count.
    long perGroupViews = 0;
    for (const auto& view : card.subviews())
        perGroupViews += view->tag() > 9999 ? 1 : 0;
    EXPECT_EQ(perGroupViews, 4);
    EXPECT_TRUE(card.showAllGroupsLabel()->isHidden());
}

TEST_F(UserProfileViewsTest, DetailsCardTapsAndEmptyCard)
{
    auto cell = std::make_shared<UserProfileExtraInfoTableViewCell>();
    cell->setFrame({0, 0, 375, 300});
    showInWindow(cell);
    const nlohmann::json group = {{"name", "开黑群"}};
    // nlohmann::json reads the four objects in braces as an array, because they are not pairs led
    // by a string key. Four is the smallest number that brings up the link tapped below.
    cell->configWithUserProfileViewModel(*profile({{"group_list", {group, group, group, group}}}), false);
    driver.settle();
    std::vector<long> tapped;
    int showAll = 0;
    cell->userDetailGroupTapBlock = [&](const std::shared_ptr<ui::View>& view) { tapped.push_back(view->tag()); };
    cell->showAllGroupsBlock = [&] { ++showAll; };
    const auto& card = cell->userProfileExtraInfoView();
    // A tag is a base plus the group's index: 10001 is the picture and 20001 the name of the
    // second group. Both reach the same block.
    ASSERT_TRUE(driver.tap(*card->viewWithTag(10001)));
    ASSERT_TRUE(driver.tap(*card->viewWithTag(20001)));
    EXPECT_EQ(tapped, (std::vector<long>{10001, 20001}));
    // The block only counts and does not configure the cell again, so the tap itself has to hide
    // the link.
    ASSERT_TRUE(driver.tap(*card->showAllGroupsLabel()));
    EXPECT_EQ(showAll, 1);
    EXPECT_TRUE(card->showAllGroupsLabel()->isHidden());

    // With no field set there is no row to show, and the card shrinks to nothing although the same
    // cell held four groups before.
    cell->configWithUserProfileViewModel(*profile(nlohmann::json::object()), false);
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(card->frame().height(), 0);
}

TEST_F(UserProfileViewsTest, HeaderNameFontAndWidth)
{
    struct Case {
        ui::Size screen;
        double scale;
        std::string name;
        double fontSize;
    };
    // The cases sit on both sides of a limit: at 320 wide six characters keep size 18 and seven
    // drop to 13; at 375 seven keep 18 and eight drop to 15.
    const std::string seven = "一二三四五六七";
    const std::string eight = seven + "八";
    const Case cases[] = {
        {{320, 568}, 2, "一二三四五六", 18}, {{320, 568}, 2, seven, 13}, {{375, 667}, 2, seven, 18},
        {{375, 667}, 2, eight, 15},          {{414, 736}, 3, eight, 15}, {{320, 480}, 2, "abcdefghijklm", 13},
    };
    for (const auto& c : cases) {
        ui::Screen::main().set(c.screen, c.scale);
        EXPECT_DOUBLE_EQ(UserProfileHeaderView::nickNameFont(c.name).pointSize, c.fontSize) << c.name << " on " << c.screen.height;
    }
    // The loop leaves the screen at 320 × 480, while the checks below count on a width of 375. A
    // name gets its measured width plus 1, here 2 × 18 + 1 = 37, up to a limit of 375 - 160 = 215.
    ui::Screen::main().reset();
    EXPECT_DOUBLE_EQ(UserProfileHeaderView::nickNameWidth("小鹿", ui::Font::systemFont(18)), 36 + 1);
    EXPECT_DOUBLE_EQ(UserProfileHeaderView::nickNameWidth(std::string(60, 'a'), ui::Font::systemFont(18)), 375 - 160);
}

TEST_F(UserProfileViewsTest, HeaderShadesWaitForTheCoverAndBadgeFollowsGender)
{
    auto shared = std::make_shared<UserProfileHeaderView>(ui::Rect{0, 0, 375, 179});
    auto& header = *shared;
    auto model = profile({{"nickname", "小鹿"}, {"gender", "0"}, {"birthday", "1998-09-02"}, {"cover_image", "ftp://x/c.jpg"}});
    header.configWithUserProfileViewModel(*model);
    runUntilIdle();
    // The cover cannot load (no fetcher, and not http), but it has answered: the shades show.
    EXPECT_FALSE(header.topShadowLayerView()->isHidden());
    EXPECT_FALSE(header.bottomShadowLayerView()->isHidden());
    EXPECT_EQ(header.ageLabel()->text(), " 处女座 " + model->ageText + " ");
    EXPECT_EQ(header.ageLabel()->backgroundColor(), ui::Color::fromHexString("FF88A0"));
    EXPECT_DOUBLE_EQ(header.ageLabel()->frame().height(), 14);
    EXPECT_DOUBLE_EQ(header.ageLabel()->frame().width(), KvrNestUtility::widthForString(header.ageLabel()->text(), ui::Font::systemFont(9)) + 5);
    // The cover is 243 tall and ends at the header's bottom edge, so it starts at 179 - 243 = -64,
    // above the header.
    EXPECT_EQ(header.backgroundImageView()->frame(), (ui::Rect{0, 179 - 243, 375, 243}));
    header.configWithPlaceholder();
    EXPECT_FALSE(header.placeholderTextImageView()->isHidden());
    EXPECT_EQ(header.avatarImageView()->image()->name(), "userProfile_placehoder_avatar");
}

TEST_F(UserProfileViewsTest, BottomBarStates)
{
    struct Case {
        bool god, followed;
        // The button widths fill the bar: 75 + 75 + 225 = 375. Once followed, the 75 of the follow
        // button pass to order, or to chat when there is no order button. The top line spans only
        // follow and chat, 150 in the first case.
        double follow, chat, order, topLine;
    };
    const Case cases[] = {
        {true, false, 75, 75, 225, 150},
        {true, true, 0, 75, 300, 75},
        {false, false, 75, 300, 0, 375},
        {false, true, 0, 375, 0, 375},
    };
    auto shared = std::make_shared<UserProfileBottomView>(ui::Rect{0, 0, 375, 49});
    auto& bar = *shared;
    // One bar goes through the four states, so the follow button must come back in the third after
    // being hidden in the second. The failure text prints the flags as digits: 10 means god and
    // not followed.
    for (const auto& c : cases) {
        bar.updateButtonsLayoutWithIsGod(c.god, c.followed);
        EXPECT_DOUBLE_EQ(bar.followUserButton()->frame().width(), c.follow) << c.god << c.followed;
        EXPECT_DOUBLE_EQ(bar.chatToUserButton()->frame().width(), c.chat) << c.god << c.followed;
        EXPECT_DOUBLE_EQ(bar.orderUserButton()->frame().width(), c.order) << c.god << c.followed;
        EXPECT_DOUBLE_EQ(bar.bottomViewTopSeparator()->frame().width(), c.topLine) << c.god << c.followed;
        EXPECT_EQ(bar.followUserButton()->isHidden(), c.followed);
        EXPECT_EQ(bar.orderUserButton()->isHidden(), !c.god);
    }
    bar.chooseOrderButtonTitleWith(true);
    EXPECT_EQ(bar.orderUserButton()->currentTitle(), "一起玩");
}

TEST_F(UserProfileViewsTest, RefreshViewCentresItsPictureAndTapsOnlyWithABlock)
{
    // The picture has to follow the view's height, with its centre at 150 and then at 600.
    for (const double height : {300.0, 1200.0}) {
        int taps = 0;
        auto view = std::make_shared<UserProfileNoNetworkRefreshView>(ui::Rect{0, 0, 375, height}, [&] { ++taps; });
        showInWindow(view);
        EXPECT_EQ(view->refreshImageView()->frame().center(), (ui::Point{187.5, height / 2}));
        EXPECT_DOUBLE_EQ(view->refreshLabel()->frame().y(), view->refreshImageView()->frame().maxY() + 8);
        ASSERT_TRUE(driver.tap(*view));
        EXPECT_EQ(taps, 1);
    }
    // Without a block the view still takes the tap but has nothing to call.
    auto silent = std::make_shared<UserProfileNoNetworkRefreshView>(ui::Rect{0, 0, 375, 500}, nullptr);
    showInWindow(silent);
    EXPECT_TRUE(driver.tap(*silent));
}

} // namespace
} // namespace kvr::test
