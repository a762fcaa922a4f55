/*
 * Checks the detail rows of a user profile: the photo strip, the group lines and the text rows.
 * Each test builds a view model from JSON, mounts one 375-wide cell in a new window, configures
 * it, and settles the driver before it reads frames or taps. SetUp installs a fixed text measurer,
 * so sizes can be compared with exact numbers. Some tests configure one cell several times,
 * because a reused row has to replace its old content instead of adding to it.
 */
#include "app/AppTest.h"

#include "Models/KvrModelMapper.h"
#include "ViewControllers/UserProfileDetailViewController/UserDetailGroupCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserDetailPhotoListCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserDetailTextCell.h"

#include "ui/Driver.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

constexpr const char* kUserDetailRowsViewer = "viewer-token";

class UserDetailRowsTest : public AppTest {
protected:
    // The record whose token equals the viewer's counts as the viewer's own profile, so both token
    // setters get the value that the love button test later puts into its own-profile case.
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        MySelfSingleton::sharedInstance().setToken(kUserDetailRowsViewer);
        MySelfSingleton::sharedInstance().setUser_token(kUserDetailRowsViewer);
    }

    // The window member is replaced on each call, so the fixture holds just the latest window,
    // while the caller holds the returned cell. The cell is already on screen when the test
    // configures it.
    template <class Cell>
    std::shared_ptr<Cell> shown(double height)
    {
        auto cell = std::make_shared<Cell>(ui::TableViewCellStyle::Default, "");
        cell->setFrame({0, 0, 375, height});
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        window->addSubview(cell);
        driver.settle();
        return cell;
    }

    // Takes the raw record through the model mapper, so a wrong JSON key or type shows up here as
    // well as errors in the row.
    static UserDetailViewModel model(const nlohmann::json& json)
    {
        return UserDetailViewModel(KvrModelMapper::modelFromJson<UserDetail>(json));
    }

    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

// Another user's record: its token differs from the viewer's. The avatar and two photo URLs make
// three pictures, and the one category has status "1", with which the love button shows.
const nlohmann::json kUserDetailRowsGod = {{"token", "u-god"},
                                           {"avatar", "http://img/a.jpg"},
                                           {"photo_urls", {"http://img/1.jpg", "http://img/2.jpg"}},
                                           {"is_loved", "1"},
                                           {"cat_list", {{{"status", "1"}, {"cat_logo", "http://img/l.png"}}}}};

TEST_F(UserDetailRowsTest, PhotoStripIsRebuiltAndReportsThePhotoIndex)
{
    auto cell = shown<UserDetailPhotoListCell>(120);
    const auto god = model(kUserDetailRowsGod);
    cell->configWithUserDetailViewModel(god);
    // A strip that added instead of rebuilding would now hold a second container or six pictures.
    cell->configWithUserDetailViewModel(god);
    driver.settle();
    const auto& strip = cell->photoListScrollView()->subviews();
    ASSERT_EQ(strip.size(), 1U) << "one container";
    ASSERT_EQ(strip.front()->subviews().size(), 3U) << "one photo view per URL";
    // Three pictures 80 wide, each with a gap of 11, and one closing gap: 3 * 91 + 11 = 284.
    EXPECT_DOUBLE_EQ(cell->photoListScrollView()->contentSize().width, 3 * (80 + 11) + 11);

    const auto third = strip.front()->subviews()[2];
    EXPECT_TRUE(driver.tap(*third)) << "no block: nothing happens";
    long tapped = -1;
    // The index counts the avatar as 0, so the third view reports 2 although it shows the second
    // entry of photo_urls.
    cell->setPhotoImageViewTapActionBlock([&](long index, ui::GestureRecognizer&) { tapped = index; });
    ASSERT_TRUE(driver.tap(*third));
    EXPECT_EQ(tapped, 2);
    ASSERT_TRUE(driver.tap(*strip.front()->subviews()[0]));
    EXPECT_EQ(tapped, 0) << "the avatar";
}

TEST_F(UserDetailRowsTest, LoveButtonAndDistanceLineByWhoseProfileItIs)
{
    struct Case {
        nlohmann::json record;
        bool lineHidden, buttonHidden;
        const char* image;
    };
    auto unloved = kUserDetailRowsGod;
    unloved["is_loved"] = "0";
    auto own = kUserDetailRowsGod;
    own["token"] = kUserDetailRowsViewer;
    // The viewer's own profile hides both line and button; a lone category with status "0" hides
    // just the button. The image follows is_loved even on a hidden button, and a record without
    // that key gets the unloved icon.
    const Case cases[] = {
        {kUserDetailRowsGod, false, false, "huifu_love_icon1"},
        {unloved, false, false, "huifu_love_icon2"},
        {own, true, true, "huifu_love_icon1"},
        {{{"token", "u-2"}, {"cat_list", {{{"status", "0"}}}}}, false, true, "huifu_love_icon2"},
    };
    // One cell serves all four cases, so each must undo the last: the fourth has to bring back the
    // line that the third hid.
    auto cell = shown<UserDetailPhotoListCell>(120);
    for (const auto& c : cases) {
        cell->configWithUserDetailViewModel(model(c.record));
        EXPECT_EQ(cell->extraInfoLabel()->isHidden(), c.lineHidden) << c.record.dump();
        EXPECT_EQ(cell->loveGodButton()->isHidden(), c.buttonHidden) << c.record.dump();
        EXPECT_EQ(cell->loveGodButton()->image(ui::ControlState::Normal)->name(), c.image) << c.record.dump();
        EXPECT_TRUE(cell->genderImageView()->isHidden());
        EXPECT_TRUE(cell->constellationLabel()->isHidden());
    }
    int loves = 0;
    cell->configWithUserDetailViewModel(model(kUserDetailRowsGod));
    cell->setLoveGodButtonActionBlock([&] { ++loves; });
    driver.settle();
    ASSERT_TRUE(driver.tap(*cell->loveGodButton()));
    EXPECT_EQ(loves, 1);
    EXPECT_LT(cell->loveGodButton()->frame().maxX(), cell->extraInfoLabel()->frame().minX());
}

TEST_F(UserDetailRowsTest, GroupLinesAreReplacedAndTappedByTag)
{
    const nlohmann::json three = {{"group_list", {{{"name", "一"}}, {{"name", "二"}}, {{"name", "三"}}}}};
    auto cell = shown<UserDetailGroupCell>(52 * 3 + 9);
    cell->configWithUserDetailViewModel(model(three));
    cell->configWithUserDetailViewModel(model(three));
    driver.settle();
    EXPECT_EQ(cell->groupCountLabel()->text(), "3");
    // Two fixed labels plus three groups of two views make 8. Lines left from the first
    // configuration would make it 14.
    EXPECT_EQ(cell->contentView()->subviews().size(), 2U + 6U) << "title, count and one avatar and name per group";
    // Tags carry the group's index: 10000 is the first avatar and 10001 the second, one line
    // height of 52 further down.
    const auto secondAvatar = cell->contentView()->viewWithTag(10001);
    ASSERT_TRUE(secondAvatar);
    EXPECT_DOUBLE_EQ(secondAvatar->frame().minY() - cell->contentView()->viewWithTag(10000)->frame().minY(), 52);

    long tag = 0;
    cell->setGroupTapActionBlock([&](const std::shared_ptr<ui::View>& view) { tag = view->tag(); });
    ASSERT_TRUE(driver.tap(*cell->contentView()->viewWithTag(20001)));
    EXPECT_EQ(tag, 20001);
    ASSERT_TRUE(driver.tap(*secondAvatar));
    EXPECT_EQ(tag, 10001);

    cell->configWithUserDetailViewModel(model({{"group_list", {{{"name", "四"}}}}}));
    EXPECT_EQ(cell->groupCountLabel()->text(), "1");
    EXPECT_EQ(cell->contentView()->subviews().size(), 2U + 2U) << "only the new user's line";
    // A view left with this tag would still answer taps for a second group that the new user does
    // not have.
    EXPECT_FALSE(cell->contentView()->viewWithTag(10001));
}

TEST_F(UserDetailRowsTest, TextRowsWrapCutOrRunOn)
{
    const std::string longText(60, 'x');
    // The same 60 characters go into four rows, so the differences below come from each row's own
    // layout. Row heights are taken from this view model.
    const auto user = model({{"sign", longText}, {"position", longText}, {"hobbies", longText}, {"school", longText}, {"citys", {"上海"}}});

    auto signature = shown<UserDetailSignatureCell>(user.userDetailSignatureCellHeight);
    signature->configWithUserDetailViewModel(user);
    driver.settle();
    EXPECT_GT(signature->signatureLabel()->frame().height(), 18) << "wraps over several lines";
    EXPECT_EQ(signature->staticLabel()->text(), "签名");

    auto hobby = shown<UserDetailHobbyCell>(user.userDetailHobbyCellHeight);
    hobby->configWithUserDetailViewModel(user);
    driver.settle();
    EXPECT_DOUBLE_EQ(hobby->hobbyLabel()->frame().maxX(), 375 - 8) << "stops 8 before the edge";
    EXPECT_DOUBLE_EQ(hobby->hobbyLabel()->frame().height(), 18) << "one line";

    auto job = shown<UserDetailJobCell>(user.userDetailJobCellHeight);
    job->configWithUserDetailViewModel(user);
    driver.settle();
    EXPECT_GT(job->jobLabel()->frame().maxX(), 375) << "no right edge: the row clips it";

    auto school = shown<UserDetailSchoolCell>(user.userDetailSchoolCellHeight);
    school->configWithUserDetailViewModel(user);
    driver.settle();
    const auto schoolFrame = school->schoolLabel()->frame();
    EXPECT_GT(schoolFrame.height(), 18) << "wraps over several lines";
    // On a screen 375 wide the limit is 267.
    EXPECT_LE(schoolFrame.width(), ui::Screen::main().bounds().width() - 108) << "within its wrap width";
    EXPECT_DOUBLE_EQ(schoolFrame.midY(), school->contentView()->bounds().height() / 2) << "centred on the row";

    auto city = shown<UserDetailCityCell>(user.userDetailCityCellHeight);
    city->configWithUserDetailViewModel(user);
    // The second configuration has to replace the text in the same two views, with the label's
    // origin unmoved.
    city->configWithUserDetailViewModel(model({{"citys", {"北京"}}}));
    driver.settle();
    EXPECT_EQ(city->userDetailCityLabel()->text(), "北京");
    EXPECT_EQ(city->userDetailCityLabel()->frame().origin, (ui::Point{100, 8}));
    EXPECT_EQ(city->contentView()->subviews().size(), 2U);
}

} // namespace
} // namespace kvr::test
