// The direct order's form: presets from the openers and the remembered choices, the rows, the price
// rule, coupons on the form and the favourite places of the god's city.
#include "app/ViewControllers/InviteTAViewController/InviteTATest.h"

#include "AliasManagerMethod.h"
#include "Models/KvrModelMapper.h"
#include "Navigation/KvrNavigationController.h"
#include "ViewControllers/InviteTAViewController/InviteTAAvatarTableViewCell.h"
#include "Models/Records/KvrRecordStore.h"
#include "ViewControllers/ChooseCouponViewController/ChooseCouponViewController.h"
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"

namespace kvr::test {
namespace {

using Screen = InviteTAViewController;

// The first has an hourly price of 50 and the second of 45. With two on offer none is taken by
// default, so tests that open with this list and remember nothing start without a category.
const std::vector<nlohmann::json> kInviteTATwoCategories = {inviteTACategory("201", "台球", "50"), inviteTACategory("202", "桌游", "45")};

// Each case sets up what is remembered and what the god offers, then opens the form through one of
// its openers. The cases fix an order of precedence: the opener's category wins over the
// remembered one, a category not on offer is dropped, and a sole remaining category is taken
// without asking.
TEST_F(InviteTATest, PresetsFollowTheOpenerTheRememberedChoicesAndWhatTheGodStillOffers)
{
    using Make = std::function<std::shared_ptr<Screen>(const std::string& god)>;
    // One opening of the form and what it must show. formRows is 3 when the place row is present
    // and 2 for an online category, which has no place; place is then left empty and not compared.
    struct Case {
        const char* name;
        std::vector<nlohmann::json> categories;
        Make make;
        std::optional<const char*> rememberedCategory; // with the place "星海台球"
        const char* category;
        long formRows;
        const char* place;
    };
    const Make plain = [](const std::string& god) { return std::make_shared<Screen>(god); };
    const Make fromCategoryPage = [](const std::string& god) {
        return std::make_shared<Screen>(god, KvrModelMapper::modelFromJson<GodCategory>(inviteTACategory("202", "桌游", "45")));
    };
    // Builds the opener used when ordering again, with an old place passed in beside the category.
    // The last argument is not a number, yet the place name must still appear. The inner lambda
    // captures only the pointer, so categoryId has to outlive it, as the string literals in the
    // table do.
    const auto again = [](const char* categoryId) -> Make {
        return [categoryId](const std::string& god) {
            return Screen::initWithUserToken(god, categoryId, "旧地点", "旧地址", "31.2", "abc");
        };
    };
    const std::vector<nlohmann::json> online{inviteTACategory("301", "王者荣耀", "25", "online")};
    const std::vector<nlohmann::json> single{inviteTACategory("201", "台球", "50")};
    // The place follows its source. A remembered place goes when its remembered category is no
    // longer offered, while the place of an order made again stays even if its category was
    // dropped. In the fourth case the category comes from the category page and the place still
    // comes from the remembered choices.
    const std::vector<Case> cases{
        {"nothing remembered, several categories", kInviteTATwoCategories, plain, std::nullopt, "选择品类", 3, "选择地点"},
        {"one online category, taken by default", online, plain, std::nullopt, "王者荣耀", 2, ""},
        {"remembered category and place", kInviteTATwoCategories, plain, "202", "桌游", 3, "星海台球"},
        {"the category page's category before the remembered one", kInviteTATwoCategories, fromCategoryPage, "201", "桌游", 3,
         "星海台球"},
        {"the category page's category, nothing remembered", kInviteTATwoCategories, fromCategoryPage, std::nullopt, "桌游", 3,
         "选择地点"},
        {"a remembered category no longer offered", kInviteTATwoCategories, plain, "999", "选择品类", 3, "选择地点"},
        {"order again", kInviteTATwoCategories, again("202"), "201", "桌游", 3, "旧地点"},
        {"order again, category dropped, several left", kInviteTATwoCategories, again("999"), std::nullopt, "选择品类", 3, "旧地点"},
        {"order again, category dropped, one left", single, again("999"), std::nullopt, "台球", 3, "旧地点"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new god for each case, because remembered choices are stored per user and god. With
        // one shared id, a case that remembers nothing would find what an earlier case saved.
        const auto god = "god-" + std::to_string(++index);
        // Saved before the form opens, since the presets are checked straight after opening. The
        // stored category name is "?", so a row that reads 桌游 proves the name was looked up by id
        // among the offered categories.
        if (c.rememberedCategory)
            KvrRecordStore::saveInviteOrderDefaults(kUserToken, god, {*c.rememberedCategory, "?"},
                                                    {"星海台球", "中山路1号", "31.21", "121.4"});
        godOffers(c.categories);
        open(c.make(god));
        EXPECT_EQ(screen->title(), "约TA");
        EXPECT_EQ(text(Screen::FormSection, Screen::CategoryRow), c.category);
        EXPECT_EQ(rows(Screen::FormSection), c.formRows);
        if (c.formRows == 3)
            EXPECT_EQ(text(Screen::FormSection, Screen::PlaceRow), c.place);
        // The fee, coupon and total rows exist only once a category gives a price. The placeholder
        // text in the category row is used here as the sign that none is chosen.
        EXPECT_EQ(rows(Screen::PriceSection), std::string(c.category) == "选择品类" ? 0 : 3);
    }
}

// Three outcomes of the profile request are told apart: a refusal by the service shows its message
// and no table, a failed request shows no table and no message, and a good answer without god data
// still builds the form, only with no categories.
TEST_F(InviteTATest, AProfileThatCannotBeHadLeavesNoForm)
{
    transport->reply("GetUserProfile", FakeTransport::json({{"code", "8003"}, {"msg", "用户不存在"}}));
    open();
    EXPECT_FALSE(screen->tableView());
    EXPECT_EQ(huds(), std::vector<std::string>{"用户不存在"});

    transport->reply("GetUserProfile", FakeTransport::failure());
    open();
    EXPECT_FALSE(screen->tableView());
    EXPECT_TRUE(huds().empty());

    // A successful profile that lacks the god part counts as an empty category list, not as an
    // error, so the category row falls back to its placeholder.
    transport->reply("GetUserProfile", FakeTransport::json(ok({{"nickname", "无大神资料"}})));
    open();
    ASSERT_TRUE(screen->tableView());
    EXPECT_TRUE(screen->userGodCategoryList().empty());
    EXPECT_EQ(text(Screen::FormSection, Screen::CategoryRow), "选择品类");
}

// The remark name must be stored before the form opens, because the header is read right after
// opening. The second half opens the same form as a visitor to show that the button depends on the
// session and not on the choices made.
TEST_F(InviteTATest, TheHeaderShowsTheRemarkNameAndTheButtonWaitsForASession)
{
    godOffers(kInviteTATwoCategories);
    AliasManagerMethod::addAliasToAliasPlistFile(kUserToken, {{kInviteTAGod, "球友小雨"}});
    open();
    auto header = std::dynamic_pointer_cast<InviteTAAvatarTableViewCell>(cell(Screen::GodSection, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->nameLabel()->text(), "球友小雨");
    EXPECT_EQ(screen->heightForRow(*screen->tableView(), {0, 0}), 120);
    header->avatarImageViewTap(header->avatarImageView().get());
    runUntilIdle();
    EXPECT_TRUE(screen->presentedViewController()) << "the avatar opens full screen";
    EXPECT_TRUE(screen->orderTAButton()->isEnabled());
    // No category is chosen yet, as two are on offer. The label becomes 约TA once one is picked,
    // which the test of the time row checks.
    EXPECT_EQ(screen->orderTAButton()->currentTitle(), "一起玩");

    visit();
    open();
    EXPECT_FALSE(screen->orderTAButton()->isEnabled()) << "a visitor sees the form but cannot order";
}

// The fee is price times hours and the total is the fee less the coupon. For 50, 2 hours and a
// coupon of 10 that is 100 - 10 = 90. The total has a floor of 0.01: 25 × 2 - 60 would be -10, and
// an empty price counts as 0, so both end at 0.01.
TEST_F(InviteTATest, FeeAndTotalFollowPriceHoursAndCoupon)
{
    struct Case {
        const char* price;
        std::optional<const char*> hours;
        std::optional<const char*> coupon;
        const char* fee;
        const char* total;
        // True while no time is chosen. The total then shows the price of a single hour in grey,
        // as with 45 in the second case.
        bool totalGrey;
    };
    const std::vector<Case> cases{
        {"50", "2", "10", "50元 * 2", "90元", false},   {"45", std::nullopt, std::nullopt, "45元", "45元", true},
        {"25", "2", "60", "25元 * 2", "0.01元", false}, {"49.9", "2", std::nullopt, "49.9元 * 2", "99.8元", false},
        {"", "3", std::nullopt, "0元", "0.01元", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " × " + c.hours.value_or("-"));
        godOffers({inviteTACategory("201", "台球", c.price)});
        // A coupon is on offer in each case, worth 5 where the case names none. The totals of 45
        // and 99.8 therefore also show that a coupon which is offered but not chosen takes nothing
        // off.
        transport->reply("GetUserCouponList", FakeTransport::json(ok(nlohmann::json::array({inviteTACoupon("91", c.coupon.value_or("5"), "0")}))));
        open();
        if (c.hours)
            chooseTime("2016-05-20 14:00:00", *c.hours);
        // The time has to be chosen before this step, because the coupon row has no height without
        // one and a tap would not find it. Both cases with a coupon also give hours.
        if (c.coupon) {
            tapRow(Screen::PriceSection, Screen::CouponRow);
            auto chooser = std::dynamic_pointer_cast<ChooseCouponViewController>(stack->topViewController());
            ASSERT_TRUE(chooser);
            ui::Driver().selectRow(*chooser->tableView(), {0, 0});
            runUntilIdle();
            EXPECT_EQ(text(Screen::PriceSection, Screen::CouponRow), std::string("-") + *c.coupon + "元");
        }
        EXPECT_EQ(text(Screen::PriceSection, Screen::FeeRow), c.fee);
        EXPECT_EQ(text(Screen::PriceSection, Screen::TotalRow), c.total);
        EXPECT_EQ(screen->totalPrice() + "元", c.total);
        EXPECT_EQ(value(Screen::PriceSection, Screen::TotalRow).textColor() == ui::Color::white(0.608), c.totalGrey);
    }
}

// A row whose precondition is missing opens the sheet for that precondition instead of its own.
// The order is category, then time, then coupon or place, and the test fills them in that order
// until the place row opens its own chooser.
TEST_F(InviteTATest, TheTimeRowShowsTheStartAndHoursAndTheRowsFallThroughToWhatIsMissing)
{
    godOffers(kInviteTATwoCategories);
    open();
    // Without a category the place and time rows have no height, so no finger finds them: they are
    // chosen in code.
    screen->tableView()->tapRow({Screen::FormSection, Screen::PlaceRow});
    runUntilIdle();
    EXPECT_TRUE(screen->categoryPickerView()->isOnScreen()) << "no category: the place row opens the category sheet";
    // Closed again so that the next check proves the time row opened the sheet, and not that it
    // was still there from the place row.
    screen->categoryPickerView()->dismissPickerView();
    screen->tableView()->tapRow({Screen::FormSection, Screen::TimeRow});  // no height either
    runUntilIdle();
    EXPECT_TRUE(screen->categoryPickerView()->isOnScreen());
    EXPECT_EQ(screen->categoryPickerView()->datas().size(), 2u);
    screen->categoryPickerView()->dismissPickerView();

    chooseCategory(0);
    EXPECT_EQ(screen->orderTAButton()->currentTitle(), "约TA");
    screen->tableView()->tapRow({Screen::PriceSection, Screen::CouponRow});  // no height before a time
    runUntilIdle();
    EXPECT_TRUE(screen->orderSelectTimeAndDurationView()->isOnScreen()) << "no time: the coupon row opens the time sheet";
    screen->orderSelectTimeAndDurationView()->dismissPickerView();

    chooseTime("2016-05-20 14:30:00", "2");
    EXPECT_EQ(text(Screen::FormSection, Screen::TimeRow), "今天 14:30 2小时");
    EXPECT_EQ(value(Screen::FormSection, Screen::TimeRow).textColor(), themeColor());

    // The category is chosen by now, so the row has its height and a real tap reaches it.
    tapRow(Screen::FormSection, Screen::PlaceRow);
    auto chooser = std::dynamic_pointer_cast<OrderChoosePOIViewController>(stack->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->isFromInviteTA);
    EXPECT_EQ(chooser->cityName(), "上海") << "the god's city, not the displayed one";
    EXPECT_EQ(chooser->godCurrentCityName, "上海");
    EXPECT_DOUBLE_EQ(chooser->godLocationCoordinate2D.latitude, 31.2243);
}

// Follows one coupon through changes of time and category. Coupon 91 needs a fee of 100, 92 is
// limited to category 202 and 93 to another city, so each choice changes which of them apply.
TEST_F(InviteTATest, CouponsAreSortedAgainAtEachChoiceAndDroppedWhenTheyNoLongerApply)
{
    // Both categories cost 50, so switching between them leaves the fee at 100 for two hours. When
    // the coupon is dropped later, the change of category is the cause and not an unmet minimum.
    godOffers({inviteTACategory("201", "台球", "50"), inviteTACategory("202", "桌游", "50")});
    transport->reply("GetUserCouponList",
                     FakeTransport::json(ok({inviteTACoupon("91", "10", "100"), inviteTACoupon("92", "5", "0", "202"),
                                             inviteTACoupon("93", "8", "0", "", "北京")})));
    open();
    const auto asked = transport->receivedFor("GetUserCouponList").back().body;
    const nlohmann::json expected{{"coupon_type", "1"}, {"coupon_status", "1"}, {"pageno", "0"}, {"limit_cat_id", ""}, {"charge_type", ""}};
    for (const auto& [key, sent] : expected.items())
        EXPECT_EQ(asked.value(key, "<none>"), sent) << key;
    EXPECT_FALSE(asked.contains("limit_city_name")) << "the god's city is not known when the coupons are asked for";
    chooseCategory(0);
    EXPECT_EQ(text(Screen::PriceSection, Screen::CouponRow), "有1张优惠券") << "no time yet: only the other city's is unusable";
    chooseTime("2016-05-20 14:00:00", "2");
    tapRow(Screen::PriceSection, Screen::CouponRow);
    auto chooser = std::dynamic_pointer_cast<ChooseCouponViewController>(stack->topViewController());
    ASSERT_TRUE(chooser);
    ui::Driver().selectRow(*chooser->tableView(), {0, 0});
    runUntilIdle();
    EXPECT_EQ(text(Screen::PriceSection, Screen::CouponRow), "-10元") << "100 is reached by 50 × 2";
    EXPECT_EQ(screen->coupons().chooseCouponDataSource()->unusable.size(), 1u);

    chooseCategory(0);
    EXPECT_EQ(text(Screen::PriceSection, Screen::CouponRow), "-10元") << "the same offline category keeps the coupon";
    // One hour brings the fee to 50, below the minimum of coupon 91. The selection has to be
    // cleared here, or the total would keep a reduction that no longer applies.
    chooseTime("2016-05-20 14:00:00", "1");
    EXPECT_EQ(screen->coupons().selectedCouponId(), "") << "50 × 1 no longer reaches 100";
    EXPECT_EQ(text(Screen::PriceSection, Screen::CouponRow), "无可用优惠券");

    // Two hours make coupon 91 usable again, but the dropped choice does not come back by itself.
    // It is picked anew so that the change of category below has something to drop.
    chooseTime("2016-05-20 14:00:00", "2");
    tapRow(Screen::PriceSection, Screen::CouponRow);
    ui::Driver().selectRow(*std::dynamic_pointer_cast<ChooseCouponViewController>(stack->topViewController())->tableView(), {0, 0});
    runUntilIdle();
    chooseCategory(1);
    EXPECT_EQ(screen->coupons().selectedCouponId(), "") << "another category drops the coupon";
    // Coupon 91 still applies because the kept two hours give 100, and coupon 92 now matches the
    // category, which makes two.
    EXPECT_EQ(text(Screen::PriceSection, Screen::CouponRow), "有2张优惠券");
    EXPECT_EQ(screen->selectTimeDataModel()->durationString(), "2") << "and keeps the time";
}

// The place belongs to the chosen category. Choosing 201 again, which was preset from the
// remembered choices, leaves the place alone, while moving to 202 puts the row back to its
// placeholder.
TEST_F(InviteTATest, ChoosingTheSameOfflineCategoryKeepsThePlaceAnotherClearsIt)
{
    godOffers(kInviteTATwoCategories);
    KvrRecordStore::saveInviteOrderDefaults(kUserToken, kInviteTAGod, {"201", "台球"}, {"星海台球", "中山路1号", "31.21", "121.4"});
    open();
    chooseCategory(0);
    EXPECT_EQ(text(Screen::FormSection, Screen::PlaceRow), "星海台球");
    chooseCategory(1);
    EXPECT_EQ(text(Screen::FormSection, Screen::PlaceRow), "选择地点");
}

// Places are cached per city and category. The cache is filled for a different city first, so the
// form must miss it, ask the service for the god's city and store the answer under that city. A
// second opening then finds the places without a request.
TEST_F(InviteTATest, FavouritePlacesAreThoseOfTheGodsCity)
{
    const auto favourite = [](const char* name) {
        return nlohmann::json{{"id", "f1"}, {"poi_name", name}, {"poi_address", "中山路1号"}, {"poi_lat", "31.21"}, {"poi_lng", "121.4"},
                              {"cat_id", "201"}};
    };
    auto& cache = KvrNestCacheManager::defaultManager();
    FavoritePOICacheList ownCity;
    // Same category as the god's but another city. If the lookup ignored the city, this place
    // would be shown and no request would be sent.
    storeFavoritePlaces(ownCity, "北京", "201", {KvrModelMapper::modelFromJson<KVRMapPOIViewModel>(favourite("北京的球房"))});
    cache.archiveFavoritePOICacheList(ownCity);
    transport->reply("GetUserFavoritePoi", FakeTransport::json(ok(nlohmann::json::array({favourite("星海台球")}))));
    godOffers({inviteTACategory("201", "台球", "50")});
    open();
    EXPECT_EQ(transport->receivedFor("GetUserFavoritePoi").size(), 1u);
    EXPECT_EQ(transport->receivedFor("GetUserFavoritePoi").back().body.value("city_name", ""), "上海");
    ASSERT_EQ(screen->favoriteArray()->size(), 1u);
    EXPECT_EQ(screen->favoriteArray()->front()->vurnShopNameText, "星海台球");
    EXPECT_TRUE(screen->haveFavorite());
    EXPECT_TRUE(huds().empty()) << "the fetch shows no spinner";
    const auto stored = favoritePlaces(cache.getFavoritePOICacheList(), "上海", "201");
    ASSERT_EQ(stored.size(), 1u);

    // The count of requests runs over both openings, so staying at 1 means that this one was
    // served from the cache.
    open();
    EXPECT_EQ(transport->receivedFor("GetUserFavoritePoi").size(), 1u) << "the cached places send nothing";
    EXPECT_TRUE(screen->haveFavorite());
}

} // namespace
} // namespace kvr::test
