// The pieces of map ordering: the god marker, the map god row model, the responding-god row, the
// chosen god's card and the wave button.
#include "AppDelegate.h"
#include "KvrOutsideLink.h"
#include "Models/GodViewModel.h"
#include "Views/ContactGodView/ContactGodView.h"
#include "Views/GodAnnotationView/GodAnnotationView.h"
#include "Views/IwantSelectGodView/MapSelectGodCell.h"
#include "Views/KvrWaveButton/KvrWaveButton.h"
#include "app/AppTest.h"

#include "ui/LayerAnimation.h"
#include "ui/Renderer.h"

#include "support/DrawnPixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MapOrderViewsTest : public AppTest {};

// The badge appears from two gods up, yet its title is written for a hidden badge too. A missing
// gender takes the blue ring and the male badge image, just as "1" does.
TEST_F(MapOrderViewsTest, AMarkerShowsTheGroupCountAndTheGenderOnEveryFill)
{
    GodAnnotationView marker(nullptr, GodAnnotationView::kReuseIdentifier);
    struct Case {
        std::size_t gods;
        std::optional<std::string> gender;
        bool badge;
        ui::Color ring;
    };
    const auto pink = ui::Color::rgb(234, 157, 234);
    const auto blue = ui::Color::rgb(148, 193, 255);
    // The order matters because one marker takes all the fills: the badge has to go away again
    // after 12 gods, and the ring has to turn from pink to blue, so a value left from the previous
    // fill would show up here.
    const Case cases[] = {{1, "0", false, pink}, {2, "0", true, pink},          {12, "0", true, pink},
                          {1, "1", false, blue}, {12, "1", true, blue},         {2, std::nullopt, true, blue},
                          {0, std::nullopt, false, blue}};
    // One marker filled again and again, as the map reuses it.
    for (const auto& c : cases) {
        GodPointAnnotation annotation;
        annotation.gender = c.gender;
        annotation.godArr.resize(c.gods);
        marker.fillData(annotation);
        const auto label = std::to_string(c.gods) + " " + c.gender.value_or("none");
        EXPECT_EQ(!marker.countButton()->isHidden(), c.badge) << label;
        EXPECT_EQ(marker.countButton()->currentTitle(), std::to_string(c.gods)) << label;
        EXPECT_EQ(marker.avatarImageView()->borderColor(), c.ring) << label;
        const auto badge = marker.countButton()->currentBackgroundImage();
        // The image is dereferenced next, so a missing one has to end the test here. Only the
        // start of its name is compared, which leaves the rest free to differ between counts.
        ASSERT_TRUE(badge) << label;
        EXPECT_TRUE(badge->name().value_or("").starts_with(c.gender == "0" ? "femaleGodNumber" : "maleGodNumber")) << label;
    }
}

class GodViewModelTest : public AppTest {
protected:
    // The base set-up runs first, then the city and the device position that the distance depends
    // on. Tests take one of these away at a time to see the distance vanish.
    void SetUp() override
    {
        AppTest::SetUp();
        AppDelegate::shared().setGpsCity("上海");
        AppDelegate::shared().setLocationCoordinate2D({31.2, 121.4});
    }

    // Places a god due north of the device by turning metres into degrees of latitude, 111195
    // metres to a degree; the longitude is the device's, so the distance is the given number. 1260
    // m gives about 0.01133 degrees. The text form keeps six decimals, an error of about a tenth
    // of a metre at most, far below the one decimal of a kilometre shown.
    static God god(double metresNorth)
    {
        God shown;
        shown.nickname = "阿狸";
        shown.lat = std::to_string(31.2 + metresNorth / 111195.0);
        shown.lng = "121.4";
        shown.time_hint = "3分钟前";
        return shown;
    }
};

TEST_F(GodViewModelTest, TheDistanceNeedsAGpsCityADeviceFixAndAPosition)
{
    // Kilometres are rounded to one decimal, 1.26 to 1.3. A distance of 40 m is still shown, as
    // 0.0km, so a tiny distance is not taken for a missing one.
    EXPECT_EQ(GodViewModel(god(1260), {}).extraInfoText, "1.3km|3分钟前");
    EXPECT_EQ(GodViewModel(god(40), {}).extraInfoText, "0.0km|3分钟前");
    auto unplaced = god(40);
    // An absent latitude and one that is no number both drop the distance together with its
    // separator, leaving the time hint alone.
    unplaced.lat.reset();
    EXPECT_EQ(GodViewModel(unplaced, {}).extraInfoText, "3分钟前");
    unplaced.lat = "north";
    EXPECT_EQ(GodViewModel(unplaced, {}).extraInfoText, "3分钟前");
    // Zero for both coordinates counts as having no position, even though it is a valid place on
    // the map.
    AppDelegate::shared().setLocationCoordinate2D({0, 0});
    EXPECT_EQ(GodViewModel(god(40), {}).extraInfoText, "3分钟前") << "no device fix";
    AppDelegate::shared().setGpsCity("");
    // The device position is put back first, so the city is the only thing that differs from the
    // first expectation.
    AppDelegate::shared().setLocationCoordinate2D({31.2, 121.4});
    EXPECT_EQ(GodViewModel(god(1260), {}).extraInfoText, "3分钟前");
}

TEST_F(GodViewModelTest, TextsOfTheRow)
{
    auto shown = god(0);
    // The activity text replaces the time hint that god() filled in, and the separator stays even
    // with nothing behind it.
    shown.times = "";
    EXPECT_EQ(GodViewModel(shown, {}).extraInfoText, "0.0km|") << "an empty activity text still wins";
    shown.order_count = "12";
    shown.unit = "";
    shown.comment_rate = "4.86";
    shown.avatar = "http://img/a";
    shown.gender = "1";
    for (int i = 0; i < 10; ++i)
        shown.god_icons.push_back("http://img/icon" + std::to_string(i));
    // Ten usable icon addresses and one unusable: the model drops the bad one but does not cut the
    // list to what a row can show, so that limit belongs to the row.
    shown.god_icons.push_back("not an address");
    const GodViewModel model(shown, {});
    EXPECT_EQ(model.orderCountText, "接单12");
    EXPECT_EQ(model.comment_rate, "4.9");
    EXPECT_EQ(model.avatarImageUrl, "http://img/a?imageView2/0/w/160/h/160");
    EXPECT_EQ(model.genderColor, ui::Color::hex(0x009BDD));
    EXPECT_EQ(model.godIconUrlList.size(), 10U) << "the row shows eight of them";
    // Any fallback here is pink, whereas the map marker falls back to blue when it has no gender.
    shown.gender = "";
    EXPECT_EQ(GodViewModel(shown, {}).genderColor, ui::Color::hex(0xFF88A0));
}

TEST_F(MapOrderViewsTest, TheMapRowHidesTheDistanceForOnlineOrHiddenAndRebuildsItsIcons)
{
    MapSelectGodCell cell(ui::TableViewCellStyle::Default, MapSelectGodCell::kReuseIdentifier);
    ResponseGodViewModel model;
    model.distanceText = "1.2km";
    model.godCategoryIconsArray = {"http://img/1", "http://img/2", "http://img/3"};
    // The four rows cover both flags in full: the distance is visible only for a god who is not
    // online and whose distance may be shown. The same cell takes them in turn, so hiding must
    // also be undone.
    for (const auto& [online, shows, hidden] : std::vector<std::tuple<const char*, bool, bool>>{
             {"0", true, false}, {"1", true, true}, {"0", false, true}, {"1", false, true}}) {
        model.is_online = online;
        model.isShowDistance = shows;
        cell.configureWithResponseGodViewModel(model, false);
        EXPECT_EQ(cell.distanceLabel()->isHidden(), hidden) << online << shows;
    }
    EXPECT_EQ(cell.categoryIcons().size(), 3U);
    model.godCategoryIconsArray = {"http://img/9"};
    cell.configureWithResponseGodViewModel(model, true);
    EXPECT_EQ(cell.categoryIcons().size(), 1U);
    // The cell's own icon list could be right while old views still sit on the card, so the views
    // are counted by their size in the icons' parent. Each comparison adds 0 or 1.
    std::size_t iconViews = 0;
    for (const auto& view : cell.categoryIcons().front()->superview()->subviews())
        iconViews += view->frame().size == ui::Size{MapSelectGodCell::kIconSide, MapSelectGodCell::kIconSide};
    EXPECT_EQ(iconViews, 1U) << "no icon of the earlier god stays on the card";
    EXPECT_TRUE(cell.totalPriceLabel()->isHidden());
    EXPECT_TRUE(cell.orderCountLabel()->isHidden());
}

class ContactGodViewTest : public AppTest {
protected:
    // Builds the smallest order the card can be filled from, linking view model, order and seller.
    // The contact decides what gets dialled and the gender decides the age colour; the other
    // values are fixed.
    static std::shared_ptr<PlayOrderViewModel> order(const char* contact, const char* gender)
    {
        auto model = std::make_shared<PlayOrderViewModel>();
        model->playOrder = std::make_shared<PlayOrder>();
        model->playOrder->god_model = std::make_shared<OrderSeller>();
        model->playOrder->god_model->gender = gender;
        model->playOrder->begin_time = "2017-07-14 16:30:00";
        model->playOrder->end_time = "2017-07-14 18:30:00";
        model->contact = contact;
        model->totalFee = "60";
        model->playPoiName = "星海KTV";
        return model;
    }
};

TEST_F(ContactGodViewTest, TheTimeLineReadsTheBeginAsARowShowsItAndTheEndsClock)
{
    // The clock is pinned because the form of the begin depends on today: the same day gives the
    // time alone, another day of this year adds month and day, and another year adds the year.
    setNow(localTime("2017-07-14 12:00:00"));
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"2017-07-14 16:30:00", "2017-07-14 18:30:00", "时间  16:30~18:30"},
        {"2017-07-01 16:30:00", "2017-07-02 01:30:00", "时间  07月01日 16:30~01:30"},
        {"2016-01-02 10:00:00", "2016-01-02 12:00:00", "时间  2016年01月02日 10:00~12:00"},
        {"2017-07-14 16:30:00", "2017-07-14 18", "时间  16:30~18"},
        {"later", "", "时间  ~"},
    };
    // The end is cut to its clock part without a date, even when it falls on the next day (01:30).
    // A shortened end gives what is there (18), and unreadable input leaves its side of the ~
    // empty instead of failing.
    for (const auto& [begin, end, line] : cases)
        EXPECT_EQ(ContactGodView::timeText(begin, end), line) << begin << " " << end;
}

TEST_F(ContactGodViewTest, TheCardFillsFromTheOrderAndDialsOnlyAPhoneNumber)
{
    std::vector<std::string> opened;
    // Links are collected instead of opened, so a call that must not dial shows up as an entry too
    // few.
    KvrOutsideLink::setOpener([&opened](const OutsideLink& link) { opened.push_back(link.url); });
    ContactGodView card({{0, 0}, {375, ContactGodView::kFreeHeight}});
    card.configureWithModel(order("138 0000-1111", "0"), true);
    EXPECT_TRUE(card.moneyLabel()->isHidden());
    EXPECT_EQ(card.ageLabel()->textColor(), ui::Color::hex(0xFF88A0));
    EXPECT_EQ(card.addressLabel()->text(), "地点  星海KTV");
    card.callGod();
    // Spaces and hyphens are dropped from a number and a leading plus is kept, but other
    // characters make callGod open nothing. Three calls therefore leave two links in the list.
    card.configureWithModel(order("138;rm -rf /", "1"), false);
    EXPECT_FALSE(card.moneyLabel()->isHidden());
    EXPECT_EQ(card.moneyLabel()->text(), "费用  60元");
    EXPECT_EQ(card.ageLabel()->textColor(), ui::Color::hex(0x009BDD));
    card.callGod();
    card.configureWithModel(order("+86 138", ""), false);
    card.callGod();
    EXPECT_THAT(opened, ElementsAre("tel://13800001111", "tel://+86138"));
    card.layoutSubviews();
    EXPECT_EQ(card.chatBtn()->frame().maxY(), ContactGodView::kFreeHeight) << "the buttons hang on the bottom edge";
}

TEST_F(MapOrderViewsTest, TheWaveSendsOneRingEvery45FramesAndOneStopEndsIt)
{
    auto host = std::make_shared<ui::View>(ui::Rect{{0, 0}, {375, 667}});
    auto wave = std::make_shared<KvrWaveButton>(0, "waveBtn.png");
    host->addSubview(wave);
    EXPECT_EQ(wave->frame().size, (ui::Size{30, 30}));
    // The second start must not set a second timer going, or two rings would come at frame 45. It
    // also means that the single StopWave below is enough.
    wave->StartWave();
    wave->StartWave();
    // The clock stops half a frame before and then half a frame after frame 45, so rounding at the
    // exact boundary cannot decide the result.
    advance(44.5 / 60);
    EXPECT_EQ(host->subviews().size(), 1U);
    advance(1.0 / 60);
    ASSERT_EQ(host->subviews().size(), 2U) << "one ring after 45 frames";
    const auto ring = host->subviews().back();
    const auto animation = ring->animationForKey(KvrWaveButton::kRingAnimationKey);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->duration, 4);
    EXPECT_EQ(animation->timingFunction, "easeOut");
    // Both animations are read by index, so the count has to be certain first: the scale ends at
    // 13 times and the opacity starts at 0.3.
    ASSERT_EQ(animation->animations.size(), 2U);
    EXPECT_EQ(std::get<ui::Transform>(animation->animations[0]->values.back()), ui::Transform::scale(13, 13));
    EXPECT_EQ(std::get<double>(animation->animations[1]->values.front()), 0.3);
    // Frame 90 is now past, and the first ring is still running its 4 s, so the button and two
    // rings are on the host.
    advance(0.75);
    EXPECT_EQ(host->subviews().size(), 3U);
    wave->StopWave();
    EXPECT_FALSE(wave->isWaving());
    // Five seconds outlast the 4 s of either ring and would also bring new rings if the timer were
    // still going.
    advance(5);
    EXPECT_THAT(host->subviews(), ElementsAre(std::static_pointer_cast<ui::View>(wave))) << "rings end and leave; none follow";
}

TEST_F(MapOrderViewsTest, ADrawnRingGrowsAndFadesOnItsCurve)
{
    auto host = std::make_shared<ui::View>(ui::Rect{{0, 0}, {375, 667}});
    auto wave = std::make_shared<KvrWaveButton>(0, "waveBtn.png");
    host->addSubview(wave);
    wave->setFrame({{20, 300}, {30, 30}});
    wave->StartWave();
    // The ring is sent at frame 45 and is half a frame old here. Stopping now keeps later rings
    // out of the measured points.
    advance(45.5 / 60);
    wave->StopWave(); // the one ring sent goes on alone
    ASSERT_EQ(host->subviews().size(), 2U);
    // On its ease-out curve, a quarter into its 4 s the ring stands 5.5 times the button's size at
    // 0.19 opacity, half way 9.2 times at 0.09; at its end it is gone. Its outline crosses the
    // button's middle row that far right of its centre.
    const auto ringAlphaAt = [&](double right) { return drawnColourAt(*ui::renderImage(*host), 35 + right, 315)[3]; };
    // Takes off the half frame already passed, so the ring is exactly 1 s old. The expected alphas
    // are the opacities on a scale of 255: 0.1875 gives about 48, and later 0.095 gives about 24.
    advance(1 - 0.5 / 60);
    EXPECT_NEAR(ringAlphaAt(80.3), 48, 4);
    EXPECT_EQ(ringAlphaAt(133.6), 0);
    advance(1);
    EXPECT_NEAR(ringAlphaAt(133.6), 24, 4);
    // The earlier point is empty again although the ring now reaches far beyond it, so what is
    // drawn is an outline and not a filled disc.
    EXPECT_EQ(ringAlphaAt(80.3), 0);
    advance(2);
    EXPECT_EQ(ringAlphaAt(133.6), 0);
}

} // namespace
} // namespace kvr::test
