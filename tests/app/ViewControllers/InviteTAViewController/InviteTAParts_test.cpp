// The direct order's parts: the god header row, the category sheet and the coupon sorting.
#include "AliasManagerMethod.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/InviteTAViewController/InviteTAAvatarTableViewCell.h"
#include "ViewControllers/InviteTAViewController/InviteTACoupons.h"
#include "Views/InviteTATypePickerView/InviteTATypePickerView.h"
#include "app/AppTest.h"
#include "app/ViewControllers/InviteTAViewController/InviteTATest.h"

#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class InviteTAPartsTest : public AppTest {};

TEST_F(InviteTAPartsTest, TheHeaderNamesTheGodByRemarkElseNicknameOnOneLine)
{
    MySelfSingleton::sharedInstance().setToken("owner");
    MySelfSingleton::sharedInstance().setUser_token("owner");
    // The remarks are stored under "owner", the same user that was just logged in. "god-b" has an
    // empty remark and "god-c" has none, and both fall back to the nickname.
    AliasManagerMethod::addAliasToAliasPlistFile("owner", {{"god-a", "球友"}, {"god-b", ""}});
    struct Case {
        const char* token;
        const char* nickname;
        const char* shown;
    };
    for (const auto& c : std::vector<Case>{{"god-a", "小雨", "球友"}, {"god-b", "小雪", "小雪"}, {"god-c", "一个很长很长很长很长的昵称", "一个很长很长很长很长的昵称"}}) {
        auto shown = std::make_shared<InviteTAAvatarTableViewCell>(ui::TableViewCellStyle::Default, InviteTAAvatarTableViewCell::kReuseIdentifier);
        auto& cell = *shown;
        // The width of 375 is what the avatar's expected place rests on: (375 - 78) / 2 puts its
        // left edge at 148.5.
        cell.setFrame({0, 0, 375, InviteTAAvatarTableViewCell::kHeight});
        UserProfileViewModel model(KvrModelMapper::modelFromJson<UserProfile>({{"token", c.token}, {"nickname", c.nickname}}));
        cell.configWithUserDetail(model);
        // Frames are only worth reading after this layout pass.
        cell.layoutIfNeeded();
        EXPECT_EQ(cell.nameLabel()->text(), c.shown) << c.token;
        EXPECT_EQ(cell.nameLabel()->textColor(), ui::Color::blackColor());
        EXPECT_EQ(cell.nameLabel()->numberOfLines(), 1);
        EXPECT_EQ(cell.avatarImageView()->frame(), (ui::Rect{{(375 - 78) / 2.0, 9}, {78, 78}}));
        // The name starts below the avatar: 9 above it, 78 for the avatar and 9 beneath make 96,
        // with half a point allowed for rounding.
        EXPECT_GE(cell.nameLabel()->frame().minY(), 9 + 78 + 9 - 0.5);
    }
}

TEST_F(InviteTAPartsTest, TheAvatarTapReachesTheOwnerOnlyWhenItListens)
{
    auto shown = std::make_shared<InviteTAAvatarTableViewCell>(ui::TableViewCellStyle::Default, InviteTAAvatarTableViewCell::kReuseIdentifier);
    auto& cell = *shown;
    // With no block set, a tap must pass without effect. Nothing is checked afterwards; getting
    // past this line is the test.
    cell.avatarImageViewTap(cell.avatarImageView().get());
    std::vector<const ui::View*> tapped;
    cell.setAvatarImageViewTapActionBlock([&](const std::shared_ptr<ui::ImageView>& avatar) { tapped.push_back(avatar.get()); });
    // The block is set now, but the tapped view is the name label, so it is not passed on. Just
    // the avatar's own tap ends up in the list.
    cell.avatarImageViewTap(cell.nameLabel().get());
    cell.avatarImageViewTap(cell.avatarImageView().get());
    EXPECT_EQ(tapped, std::vector<const ui::View*>{cell.avatarImageView().get()});
}

TEST_F(InviteTAPartsTest, TheCategorySheetConfirmsThePresetOrTheTurnedRow)
{
    auto sheet = InviteTATypePickerView::initWithFrame(ui::Screen::main().bounds());
    std::vector<std::string> chosen;
    sheet->selectedGodCategory = [&](const std::shared_ptr<GodCategory>& category) { chosen.push_back(*category->cat_id); };
    auto window = std::make_shared<ui::View>(ui::Screen::main().bounds());
    // An opening repeats the same three steps, so a row kept from an earlier opening has to
    // survive the reload as well.
    const auto openSheet = [&] {
        window->addSubview(sheet);
        sheet->reloadPickerData();
        sheet->show();
    };

    openSheet();
    EXPECT_EQ(sheet->picker()->numberOfRowsInComponent(0), 0);
    // Without rows there is no category to hand over, so the sure button closes the sheet and
    // leaves the callback alone.
    sheet->clickSureButton();
    EXPECT_FALSE(sheet->isOnScreen()) << "an empty list only closes";
    EXPECT_TRUE(chosen.empty());

    // A row is titled by its game when it has one and by the category name when the game is empty,
    // hence "王者荣耀" for the first and "台球" for the second.
    auto withGame = KvrModelMapper::modelFromJson<GodCategory>({{"cat_id", "1"}, {"cat_name", "游戏"}, {"game_name", "王者荣耀"}});
    auto withoutGame = KvrModelMapper::modelFromJson<GodCategory>({{"cat_id", "2"}, {"cat_name", "台球"}, {"game_name", ""}});
    sheet->setDatas({withGame, withoutGame});
    openSheet();
    EXPECT_EQ(sheet->titleForRow(*sheet->picker(), 0, 0), "王者荣耀");
    EXPECT_EQ(sheet->titleForRow(*sheet->picker(), 1, 0), "台球");
    sheet->clickSureButton();
    // The preset is made while the sheet is closed and must still be the selected row after the
    // next opening.
    sheet->selectPickerViewAtIndex(1);
    openSheet();
    EXPECT_EQ(sheet->picker()->selectedRowInComponent(0), 1);
    sheet->clickSureButton();
    openSheet();
    // The wheel goes back to row 0 and the sheet is dismissed without confirming. That calls
    // nothing, but the row is kept, so confirming after the next opening hands over "1".
    sheet->picker()->turnWheel(0, 0);
    sheet->dismissPickerView();
    openSheet();
    sheet->clickSureButton();
    EXPECT_EQ(chosen, (std::vector<std::string>{"1", "2", "1"})) << "the first row, the preset, the row last turned to";
    EXPECT_EQ(sheet->containView()->frame().height(), 205);
}

TEST_F(InviteTAPartsTest, CouponsAreSortedByCategoryCityAndWholeAmounts)
{
    struct Case {
        const char* name;
        nlohmann::json coupon;
        std::optional<std::string> godCity;
        std::optional<Money> amount;
        int usable; // 1 usable, 0 unusable, -1 in neither list
    };
    // The fraction of the price is dropped before multiplying: "49.9" for "2" hours counts as 49 ×
    // 2 = 98, not 99.8 and not 99. A minimum of 98 is therefore reached and one of 99 is missed.
    const auto amount = [](const char* price, const char* hours) { return std::optional(InviteTACoupons::wholeAmount(price, hours)); };
    // Amount and city decide between usable and unusable, while a coupon for another category
    // appears in neither list. A missing amount, or a minimum that is no number, does not hold a
    // coupon back. A city limit does as long as the god's city is unknown.
    const std::vector<Case> cases{
        {"minimum reached exactly", inviteTACoupon("1", "10", "100"), "上海", amount("50", "2"), 1},
        {"minimum missed", inviteTACoupon("1", "10", "100"), "上海", amount("50", "1"), 0},
        {"49.9 × 2 counts as 98", inviteTACoupon("1", "10", "99"), "上海", amount("49.9", "2"), 0},
        {"49.9 × 2 reaches 98", inviteTACoupon("1", "10", "98"), "上海", amount("49.9", "2"), 1},
        {"no amount to test", inviteTACoupon("1", "10", "1000"), "上海", std::nullopt, 1},
        {"a minimum that is no number", inviteTACoupon("1", "10", "abc"), "上海", amount("", "2"), 1},
        {"the god's city", inviteTACoupon("1", "10", "0", "", "上海"), "上海", std::nullopt, 1},
        {"another city", inviteTACoupon("1", "10", "0", "", "北京"), "上海", std::nullopt, 0},
        {"a city limit before the profile", inviteTACoupon("1", "10", "0", "", "上海"), std::nullopt, std::nullopt, 0},
        {"the category", inviteTACoupon("1", "10", "0", "201"), "上海", std::nullopt, 1},
        {"another category", inviteTACoupon("1", "10", "0", "202"), "上海", std::nullopt, -1},
    };
    for (const auto& c : cases) {
        InviteTACoupons coupons;
        // Loading comes first, as `sort` divides the coupons that the object already holds.
        coupons.loaded({KvrModelMapper::modelFromJson<Coupon>(c.coupon)}, std::nullopt);
        coupons.sort("201", c.godCity, c.amount);
        const auto& lists = *coupons.chooseCouponDataSource();
        EXPECT_EQ(lists.usable.size(), c.usable == 1 ? 1u : 0u) << c.name;
        EXPECT_EQ(lists.unusable.size(), c.usable == 0 ? 1u : 0u) << c.name;
        EXPECT_EQ(coupons.usableOrderCouponCount(), c.usable == 1 ? 1 : 0) << c.name;
        // The row keeps its full height while either list has a coupon, even if none is usable,
        // and shrinks to 0 only when both are empty.
        EXPECT_EQ(coupons.rowHeight(45), c.usable == -1 ? 0 : 45) << c.name;
    }
}

TEST_F(InviteTAPartsTest, LoadedCouponsCountEveryOneUntilSorted)
{
    // One coupon has no limit, one is for category "202" and one is for a city, so the count shows
    // which limits were applied.
    const InviteTACoupons::CouponList list{KvrModelMapper::modelFromJson<Coupon>(inviteTACoupon("1", "10", "0")),
                                           KvrModelMapper::modelFromJson<Coupon>(inviteTACoupon("2", "5", "0", "202")),
                                           KvrModelMapper::modelFromJson<Coupon>(inviteTACoupon("3", "8", "0", "", "上海"))};
    InviteTACoupons plain;
    plain.loaded(list, std::nullopt);
    // Before sorting, the count and the list differ: the count takes in all three coupons, while
    // the usable list leaves out the one for category "202". The row's text follows the count.
    EXPECT_EQ(plain.usableOrderCouponCount(), 3);
    EXPECT_EQ(plain.chooseCouponDataSource()->usable.size(), 2u) << "the ones without a category limit";
    EXPECT_EQ(plain.rowText(), "有3张优惠券");

    InviteTACoupons handedIn;
    handedIn.loaded(list, std::nullopt);
    // Sorting for "202" lets that category's coupon in beside the unlimited one, which makes 2.
    // The count now follows the usable list.
    handedIn.sort("202", std::nullopt, std::nullopt);
    EXPECT_EQ(handedIn.usableOrderCouponCount(), 2) << "the city-limited one is unusable before the profile";

    // With nothing loaded the text says that no coupon is available, and the height of 0 hides the
    // row.
    InviteTACoupons none;
    none.loaded({}, std::nullopt);
    EXPECT_EQ(none.rowText(), "无可用优惠券");
    EXPECT_EQ(none.rowHeight(45), 0);
}

} // namespace
} // namespace kvr::test
