// The rows of the system notices: the withdrawal model and row, the two group rows and their faces,
// the guide cards (slots, heights, reuse, taps) and the coupon row.
#include "Models/KvrModelMapper.h"
#include "Views/NoticeViews/KvrCouponTableViewCell.h"
#include "Views/NoticeViews/KvrGroupNoticeCells.h"
#include "Views/NoticeViews/KvrMessageGodGuideTableViewCell.h"
#include "Views/NoticeViews/KvrMessageKestroGuideCell.h"
#include "Views/NoticeViews/KvrWithdrawTableViewCell.h"
#include "app/AppTest.h"

#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Starts from a minimal notice and lays `json` over it key by key, so a test states only the
// fields it is about. A top-level key in `json` replaces the default whole; nested records are not
// merged.
std::shared_ptr<KvrMessage> systemNotice(const nlohmann::json& json)
{
    nlohmann::json notice{{"id", "1"}, {"create_time", "2017-07-14 09:05:00"}, {"context", "通知"}};
    // A bare `{}` argument arrives as a null json, and `update` throws on anything but an object,
    // so the check is what lets `systemNotice({})` stand for a notice with no extras.
    if (json.is_object())
        notice.update(json);
    return KvrModelMapper::modelFromJson<KvrMessage>(notice);
}

// Turns each index into one guide record, in the order given. The index also ends the title and
// the link, which keeps the guides apart. No indexes give an empty array, not null.
nlohmann::json guides(const std::vector<std::string>& indexes)
{
    auto list = nlohmann::json::array();
    for (const auto& index : indexes)
        list.push_back({{"title", "指南" + index}, {"description", "说明"}, {"guides_index", index}, {"link", "https://a.test/" + index}});
    return list;
}

// Sets up what the rows' numbers rest on: one shared text measurer for label widths and heights,
// and a clock at 10:40 on the day of the default notice, which was created at 09:05.
class NoticeViewsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        setNow(localTime("2017-07-14 10:40:00"));
    }

    // The main screen is shared by the whole process and one test gives it other sizes, so it is
    // put back here before the base class tears down. Without this a later test could lay out at
    // 414 points.
    void TearDown() override
    {
        ui::Screen::main().reset();
        AppTest::TearDown();
    }

    /// `cell` laid out at the screen's width and `height`.
    template <class Cell>
    void layOut(Cell& cell, double height)
    {
        // The width comes from the screen as it is now, so a test that changes the screen must do
        // so before calling this.
        cell.setFrame({{0, 0}, {ui::Screen::main().bounds().width(), height}});
        cell.layoutIfNeeded();
        // The second pass runs after the cell's own, once the content view has its frame, so that
        // the nested views a test reads are placed too.
        cell.contentView()->layoutIfNeeded();
    }
};

// ---- Withdrawals ----

TEST_F(NoticeViewsTest, TheWithdrawalRowNamesItsArrivalByStatusAndHidesTheCardNumber)
{
    // The status picks both the label and the date beside it: "1" shows the expected date, "2" the
    // approval date, and "3" or an empty status falls back to the creation date.
    struct Case {
        const char* status;
        const char* label;
        const char* time;
    };
    for (const auto& c : {Case{"1", "预计到账时间：", "2016年05月05日 18:00:00"}, Case{"2", "到账时间：", "2016年05月04日 10:00:00"},
                          Case{"3", "到账时间：", "2016年05月03日 14:20:00"}, Case{"", "到账时间：", "2016年05月03日 14:20:00"}}) {
        // The three dates fall on 3, 4 and 5 May, so the day in the shown text tells which field
        // the model took.
        const WithdrawViewModel model(systemNotice({{"withdraw_model",
                                                     {{"status", c.status},
                                                      {"cash", "200.00"},
                                                      {"create_time", "2016-05-03 14:20:00"},
                                                      {"expect_pay_time", "2016-05-05 18:00:00"},
                                                      {"approve_time", "2016-05-04 10:00:00"},
                                                      {"bank_name", "工商银行"},
                                                      {"bank_card_no", "6222020200112233445"}}}}));
        EXPECT_EQ(model.withdrawExpectedTimeStaticText, c.label) << c.status;
        EXPECT_EQ(model.withdrawExpectedTimeText, c.time) << c.status;
        EXPECT_EQ(model.withdrawCreateTimeText, "2016年05月03日 14:20:00");
        // The number has nineteen digits: fifteen become stars and the last four, 3445, stay
        // readable.
        EXPECT_EQ(model.withdrawBankText, "工商银行(***************3445)");
    }
    // Only digits are masked, and the last four of them are kept; spaces, letters and dashes stay
    // in place. "ab-12345" has five digits, so just the 1 is starred. With four digits or fewer
    // nothing is hidden, and an empty number stays empty.
    for (const auto& [number, shown] : std::vector<std::pair<std::string, std::string>>{
             {"6222 0202 0011", "**** **** 0011"}, {"1234", "1234"}, {"12", "12"}, {"", ""}, {"ab-12345", "ab-*2345"}})
        EXPECT_EQ(WithdrawViewModel::maskedCardNumber(number), shown) << number;
    // The notice itself keeps the number as the server sent it; no sub-record gives empty values.
    const auto notice = systemNotice({{"withdraw_model", {{"bank_card_no", "6222020200112233445"}}}});
    // Builds a model only for its side effects, of which there should be none on the notice. The
    // braces are needed: with parentheses the statement would declare a variable called `notice`.
    WithdrawViewModel{notice};
    EXPECT_EQ(notice->withdraw_model->bank_card_no, "6222020200112233445");
    // With no withdrawal record the amount is empty, but the bank text keeps its brackets because
    // they are put round the number whatever it holds.
    const WithdrawViewModel bare(systemNotice({}));
    EXPECT_EQ(bare.withdrawMoneyText, "");
    EXPECT_EQ(bare.withdrawBankText, "()");
}

// The model works the height out ahead of layout, and the cell then lays its labels out by
// constraints or frames of its own. The two must agree, or text is cut off or a gap is left at the
// bottom.
TEST_F(NoticeViewsTest, TheWithdrawalCardIsAsHighAsItsModelSaysAtEveryWidth)
{
    for (const double width : {320.0, 414.0}) {
        // The model is given no width, so the screen must have its size before the model is built,
        // not just before the cell is laid out.
        ui::Screen::main().set({width, 736}, 2);
        // One text fits on a line and the other, at 200 characters, has to wrap. It serves as both
        // the message and the bank name, so both places that can grow are tried.
        for (const std::string& text : {std::string("已受理"), std::string(200, 'x')}) {
            const auto model = std::make_shared<WithdrawViewModel>(systemNotice(
                {{"context", text},
                 {"withdraw_model", {{"cash", "200.00"}, {"bank_name", text}, {"bank_card_no", "6222020200112233445"}, {"status", "1"}}}}));
            // The label column is the amount name's width whatever the other names are.
            EXPECT_DOUBLE_EQ(model->withdrawExpectedTimeStaticTextWidth, model->withdrawMoneyStaticTextWidth);
            auto cell = std::make_shared<KvrWithdrawTableViewCell>();
            cell->configWithWithdrawViewModel(model);
            layOut(*cell, model->cellHeight);
            // The label's frame is relative to its own parent, so it is converted to the content
            // view before its bottom edge, plus margins of 12 and 1, is compared with the model's
            // height.
            const auto last = cell->withdrawExpectedTimeLabel->convertRect(cell->withdrawExpectedTimeLabel->bounds(), cell->contentView().get());
            // Labels round each line up to whole points; the model does not.
            EXPECT_NEAR(last.maxY() + 12 + 1, model->cellHeight, 2.5) << width << " " << text.size();
            // The long text must wrap inside the card: at a width of 320 its right edge may reach
            // 284. The small allowance is for floating-point error.
            EXPECT_LE(cell->contentLabel->frame().maxX(), width - 24 - 12 + 0.001);
        }
    }
}

// ---- Group notices ----

TEST_F(NoticeViewsTest, AJoinRequestRowIsOpenUntilAnsweredAndAReusedRowKeepsNoEarlierAnswer)
{
    // Status "1001" means accepted and "1002" refused. Another value such as "9", or no status at
    // all, leaves the request open.
    struct Case {
        std::optional<std::string> status;
        bool open;
        const char* answer;
    };
    auto cell = std::make_shared<KvrGroupApplyTableViewCell>();
    // Each case reuses the row of the one before, so both directions of reuse are walked.
    for (const auto& c : {Case{"1002", false, "已拒绝"}, Case{"9", true, ""}, Case{"1001", false, "已同意"}, Case{std::nullopt, true, ""},
                          Case{"1002", false, "已拒绝"}}) {
        nlohmann::json json{{"group_apply_model", {{"nickname", "阿杰"}, {"groupname", "周末开黑"}, {"apply_content", "带我"}}}};
        // The key is left out rather than set to an empty string, so the last kind of case tests a
        // notice that has no status field.
        if (c.status)
            json["status"] = *c.status;
        cell->configWithViewModel(std::make_shared<KvrMessageGroupApplyViewModel>(systemNotice(json)));
        const auto label = c.status.value_or("none");
        // The two buttons and the line between them show together, and the status label shows
        // exactly when they do not. Checking all four views catches a reused row that hides one
        // set without bringing back the other.
        EXPECT_EQ(cell->approveButton->isHidden(), !c.open) << label;
        EXPECT_EQ(cell->rejectButton->isHidden(), !c.open) << label;
        EXPECT_EQ(cell->verticalLine->isHidden(), !c.open) << label;
        EXPECT_EQ(cell->applyStatusLabel->isHidden(), c.open) << label;
        // While the request is open the label is hidden, so whatever text it holds does not matter
        // and is not checked.
        if (!c.open)
            EXPECT_EQ(cell->applyStatusLabel->text(), c.answer) << label;
        EXPECT_EQ(cell->applyGroupNameLabel->text(), "周末开黑");
    }
    // Heights are read after the last reuse, so they also show that switching faces leaves the
    // layout intact. The button ends flush with the container's bottom edge at 155.
    layOut(*cell, KvrGroupApplyTableViewCell::kRowHeight);
    EXPECT_DOUBLE_EQ(cell->containerView->frame().height(), 155);
    EXPECT_DOUBLE_EQ(cell->approveButton->frame().maxY(), 155);
}

// Whether the sender owns the group is decided first. Only then does the status count: "3001" is
// accepted, "3002" refused, anything else or nothing is still open. With owner "0", or without an
// invitation record, the row offers to join even when the status says "3001".
TEST_F(NoticeViewsTest, AnInvitationIsAnsweredOnlyWhenTheOwnerSentItOtherwiseItOffersToJoin)
{
    struct Case {
        const char* owner; // nullptr: no invitation record
        std::optional<std::string> status;
        const char* face;  // "open", "join" or the answer shown
    };
    // One row serves all cases, and their order moves it between answered, open and join faces, so
    // a view left over from the case before shows up as a failure.
    auto cell = std::make_shared<KvrInviteJoinGroupTableViewCell>();
    for (const auto& c : {Case{"1", "3001", "已同意"}, Case{"1", "9", "open"}, Case{"1", "3002", "已拒绝"}, Case{"0", "3001", "join"},
                          Case{"1", std::nullopt, "open"}, Case{nullptr, "3001", "join"}, Case{"1", "3001", "已同意"}}) {
        nlohmann::json json = nlohmann::json::object();
        if (c.owner)
            json["invite_group_model"] = {{"nickname", "小鹿"}, {"group_name", "周末开黑"}, {"is_group_owner", c.owner}};
        if (c.status)
            json["status"] = *c.status;
        cell->configWithViewModel(std::make_shared<KvrMessageGroupInviteViewModel>(systemNotice(json)));
        const std::string face = c.face;
        // The owner may be a null pointer, which `std::string` must not be built from, hence the
        // fallback before the conversion.
        const auto label = std::string(c.owner ? c.owner : "none") + "/" + c.status.value_or("none");
        EXPECT_EQ(!cell->approveButton->isHidden() && !cell->rejectButton->isHidden() && !cell->verticalLine->isHidden(), face == "open") << label;
        EXPECT_EQ(!cell->joinGroupButton->isHidden(), face == "join") << label;
        // Any face that is neither "open" nor "join" is the answer text itself, so the label must
        // be visible just for those cases.
        EXPECT_EQ(!cell->inviteLabel->isHidden(), face != "open" && face != "join") << label;
        if (!cell->inviteLabel->isHidden())
            EXPECT_EQ(cell->inviteLabel->text(), face) << label;
    }
    // The record has no owner flag here: the invitation sentence needs only the two names, each
    // set in quotes.
    EXPECT_EQ(KvrMessageGroupInviteViewModel(systemNotice({{"invite_group_model", {{"nickname", "小鹿"}, {"group_name", "周末开黑"}}}}))
                  .inviteNameText,
              "\"小鹿\" 邀请您加入群 \"周末开黑\"");
    layOut(*cell, KvrInviteJoinGroupTableViewCell::kRowHeight);
    EXPECT_DOUBLE_EQ(cell->containerView->frame().height(), 114.5);
}

// ---- Guide cards ----

TEST_F(NoticeViewsTest, UserGuidesTakeTheSlotsTheyNameAndTheBuiltInRowsTheFreeOnes)
{
    // `guideSlots` follows the order of `indexes`, one slot for each guide. `recharge` is empty
    // when the first-recharge row is not offered, which here is when `member` is false.
    struct Case {
        std::vector<std::string> indexes;
        bool member;
        std::vector<long long> guideSlots;
        long long coupon, applyGod;
        std::optional<long long> recharge;
        long long count;
    };
    // Guides are placed first, then coupon, apply and recharge take the lowest free slots in that
    // order. For a member a guide at "0" pushes them to 1, 2 and 3. Without the recharge row a far
    // guide moves up by one: "3" lands in slot 2 and "9" in slot 8. Two guides may share a slot,
    // and both count. Text that is no number reads as 0, a negative index is kept, and one too
    // large for the type stops at its maximum.
    const std::vector<Case> cases{
        {{}, false, {}, 0, 1, std::nullopt, 2},
        {{}, true, {}, 0, 1, 2, 3},
        {{"0"}, true, {0}, 1, 2, 3, 4},
        {{"3"}, false, {2}, 0, 1, std::nullopt, 3},
        {{"3"}, true, {3}, 0, 1, 2, 4},
        {{"1", "1"}, false, {1, 1}, 0, 2, std::nullopt, 4},
        {{"9"}, false, {8}, 0, 1, std::nullopt, 3},
        {{"x"}, false, {0}, 1, 2, std::nullopt, 3},
        {{"-1"}, false, {-1}, 0, 1, std::nullopt, 3},
        {{"99999999999999999999999"}, true, {std::numeric_limits<long long>::max()}, 0, 1, 2, 4},
    };
    for (const auto& c : cases) {
        // The slots depend on the notice and the flag alone, so they can be checked without
        // building a cell or laying anything out.
        const auto slots = KvrMessageKestroGuideCell::slotsFor(*systemNotice({{"user_guides", guides(c.indexes)}}), c.member);
        const auto label = ::testing::PrintToString(c.indexes) + (c.member ? " member" : "");
        EXPECT_EQ(slots.userGuides, c.guideSlots) << label;
        EXPECT_EQ(slots.coupon, c.coupon) << label;
        EXPECT_EQ(slots.applyGod, c.applyGod) << label;
        EXPECT_EQ(slots.firstRecharge, c.recharge) << label;
        // The count is the number of guides plus two, plus one for a member. It counts rows and
        // not the highest slot, so the guide at slot 8 still gives 3.
        EXPECT_EQ(slots.count, c.count) << label;
    }
}

TEST_F(NoticeViewsTest, AReconfiguredGuideCardKeepsOnlyTheCurrentNoticesRowsInTheirSlots)
{
    auto cell = std::make_shared<KvrMessageKestroGuideCell>();
    std::vector<long> extended;
    int coupons = 0;
    cell->orderGuideBlock = [&] { ++coupons; };
    cell->extendGuideBlock = [&](long position) { extended.push_back(position); };
    // Looks the rows up afresh on every call, because configuring the cell again may replace them.
    // The tag base sets the guides' rows apart from the built-in ones in the same container.
    const auto userGuideRows = [&] {
        std::vector<std::shared_ptr<ui::View>> rows;
        for (const auto& view : cell->containerView->subviews())
            if (view->tag() >= KvrMessageKestroGuideCell::kUserGuideTagBase)
                rows.push_back(view);
        return rows;
    };
    cell->configWithKvrMessage(systemNotice({{"user_guides", guides({"0", "3"})}}), false);
    // The same notice again must leave two guide rows, not four.
    cell->configWithKvrMessage(systemNotice({{"user_guides", guides({"0", "3"})}}), false);
    EXPECT_EQ(userGuideRows().size(), 2u);
    // Now fewer guides and a member: one old row has to go, the other must sit in slot 3 instead
    // of 2, and the recharge row appears.
    cell->configWithKvrMessage(systemNotice({{"user_guides", guides({"3"})}}), true);
    ASSERT_EQ(userGuideRows().size(), 1u);
    // Four rows of 60 points: three built-in ones and the single guide.
    const double height = KvrMessageKestroGuideCell::bannerHeight() + 40 + 60 * 4;
    layOut(*cell, height);
    const double bannerBottom = cell->topImageView->frame().maxY();
    // A row starts 1 + 60 × slot points below the banner: the guide in slot 3 at 181, the coupon
    // row in slot 0 at 1 and the recharge row in slot 2 at 121. A row is 59 high, which leaves one
    // point before the next.
    EXPECT_DOUBLE_EQ(userGuideRows()[0]->frame().minY() - bannerBottom, 1 + 60 * 3);
    EXPECT_DOUBLE_EQ(cell->orderGuideView->frame().minY() - bannerBottom, 1);
    EXPECT_DOUBLE_EQ(cell->chargeGuideView->frame().minY() - bannerBottom, 1 + 60 * 2);
    EXPECT_FALSE(cell->chargeGuideView->isHidden());
    EXPECT_DOUBLE_EQ(cell->orderGuideView->frame().height(), 59);

    // Fires the recognizers directly, so no touch has to be aimed at a row.
    for (const auto& recognizer : userGuideRows()[0]->gestureRecognizers())
        recognizer->recognize();
    for (const auto& recognizer : cell->orderGuideView->gestureRecognizers())
        recognizer->recognize();
    // The callback gets the guide's position in the notice's list, 0, and not its slot, which is
    // 3.
    EXPECT_EQ(extended, std::vector<long>{0});
    EXPECT_EQ(coupons, 1);
    // Without a block a tap does nothing.
    cell->firstRechargeGuideBlock = nullptr;
    // There is nothing to assert: the check is that the tap returns normally with the callback
    // unset.
    for (const auto& recognizer : cell->chargeGuideView->gestureRecognizers())
        recognizer->recognize();
    // Back to a notice without guides for a non-member, so both the guide row and the recharge row
    // must disappear.
    cell->configWithKvrMessage(systemNotice({}), false);
    EXPECT_TRUE(userGuideRows().empty());
    EXPECT_TRUE(cell->chargeGuideView->isHidden());
}

TEST_F(NoticeViewsTest, AGodGuideCardStacksOneItemPerGuideAndHandsATappedItemsLinkOn)
{
    // The first guide has the must-read flag and a good link, the second a link that is no URL,
    // and the third a title alone, so missing fields are covered as well.
    const auto godGuides = nlohmann::json::array({{{"title", "接单"}, {"description", "如何接单"}, {"link", "https://a.test/1"}, {"must_look", "1"}},
                                                  {{"title", "规范"}, {"link", "not a url"}, {"img_icon", "http://a.test/i.png"}},
                                                  {{"title", "收入"}}});
    const auto three = std::make_shared<GodGuideViewModel>(systemNotice({{"god_guides", godGuides}}));
    // The header is 351 × 187 / 350, about 187.53, then come 40 points and 60 for each of three
    // items: 407.53 in all. With no guides the same sum stops at 227.53.
    EXPECT_NEAR(three->godGuideCellHeight, 407.53, 0.01);
    EXPECT_NEAR(GodGuideViewModel(systemNotice({})).godGuideCellHeight, 40 + 351.0 * 187 / 350, 1e-9);

    auto cell = std::make_shared<KvrMessageGodGuideTableViewCell>();
    std::vector<std::pair<std::string, std::string>> opened;
    // Configuring repeatedly must replace the items. If they piled up there would be nine.
    for (int again = 0; again < 3; ++again)
        cell->configWithGodGuideViewModel(three);
    layOut(*cell, three->godGuideCellHeight);
    std::vector<std::shared_ptr<KvrMessageKestroGuideItemView>> items;
    for (const auto& view : cell->containerView->subviews())
        if (auto item = std::dynamic_pointer_cast<KvrMessageKestroGuideItemView>(view))
            items.push_back(item);
    // This has to stop the test on failure, since the lines below index the items directly.
    ASSERT_EQ(items.size(), 3u);
    const double headerBottom = cell->topImageView->frame().maxY();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_DOUBLE_EQ(items[i]->frame().minY() - headerBottom, 1 + 60.0 * static_cast<double>(i));
        // The tag is 1000 plus the position, and it is how a tap is traced back to its guide.
        EXPECT_EQ(items[i]->tag(), 1000 + static_cast<long>(i));
    }
    EXPECT_FALSE(items[0]->mustReadLabel->isHidden());
    EXPECT_TRUE(items[1]->mustReadLabel->isHidden());
    items[0]->gestureRecognizers().front()->recognize(); // no block yet: nothing
    // The callback is set after the items were made and still reaches them, so it must be looked
    // up at the moment of the tap and not when the row is configured.
    cell->setGodGuideOpenURLBlock([&](const std::string& link, const std::string& title) { opened.emplace_back(link, title); });
    items[0]->gestureRecognizers().front()->recognize();
    items[1]->gestureRecognizers().front()->recognize();
    // A link that is no URL is handed over as an empty string, while its title still comes
    // through. The tap before the callback was set left no entry.
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{{"https://a.test/1", "接单"}, {"", "规范"}}));
    // A reused row shows the new notice's items only; a stale item's tap finds no guide.
    cell->configWithGodGuideViewModel(std::make_shared<GodGuideViewModel>(systemNotice({{"god_guides", {{{"title", "一"}}}}})));
    // The notice now has one guide, but `items` still holds the old views. Tag 1002 points at
    // position 2, beyond the end of the new list, so the handler has to check the range before it
    // looks the guide up.
    items[2]->setTag(1002);
    cell->kvrMessageKestroGuideItemViewTapAction(*items[2]->gestureRecognizers().front());
    EXPECT_EQ(opened.size(), 2u);
}

// ---- Coupons ----

TEST_F(NoticeViewsTest, TheCouponRowShowsTheKindsIconLinesAndAmountAndAReusedRowResetsThem)
{
    // `raised` says the amount sits 10 points above the icon's centre to make room for the line
    // under it; in the table it is true exactly where `useLimit` has text.
    struct Case {
        nlohmann::json coupon;
        const char* icon;
        bool raised;
        double amountSize;
        const char* code;
        const char* name;
        const char* useLimit;
    };
    // The type picks the icon, and for type "2" the merchant picks it further; an unlisted or
    // missing merchant, or an unknown type, gives none. The amount is set at 30 points for "500"
    // but at 25 for "1000". A limit of "0" drops the condition line, while an empty limit still
    // writes it, without a number.
    const std::vector<Case> cases{
        {{{"coupon_type", "4"}, {"limit_money", "0"}, {"money", "10"}, {"give_money", "5"}, {"coupon_name", "会员券"}}, "internalCoupon", true, 30, "", "会员券",
         "含5元赠送金"},
        {{{"coupon_type", "1"}, {"limit_money", "50"}, {"money", "500"}, {"coupon_name", "王者券"}, {"limit_city_name", "杭州"}}, "coupon_category_enable",
         true, 30, "", "王者券(杭州)", "满50元使用"},
        {{{"coupon_type", "1"}, {"limit_money", "0"}, {"money", "1000"}, {"coupon_name", "王者券"}}, "coupon_category_enable", false, 25, "", "王者券", ""},
        {{{"coupon_type", "2"}, {"limit_merchant", ""}, {"limit_money", "0"}, {"money", "5"}}, "coupon_all_enable", false, 30, "", "", ""},
        {{{"coupon_type", "2"}, {"limit_merchant", "kvr"}, {"limit_money", "0"}, {"money", "5"}}, "coupon_kvr_enable", false, 30, "", "", ""},
        {{{"coupon_type", "2"}, {"limit_merchant", "vurn"}, {"limit_money", "0"}, {"money", "5"}}, "coupon_vurn_enable", false, 30, "", "", ""},
        {{{"coupon_type", "2"}, {"limit_merchant", "other"}, {"limit_money", "0"}, {"money", "5"}}, "", false, 30, "", "", ""},
        {{{"coupon_type", "2"}, {"limit_money", "0"}, {"money", "5"}}, "", false, 30, "", "", ""},
        {{{"coupon_type", "3"}, {"coupon_code", "AB12"}, {"limit_money", "0"}, {"money", "5"}}, "coupon_drink_enable", false, 30, "兑换码：AB12", "", ""},
        {{{"coupon_type", "3"}, {"coupon_code", ""}, {"limit_money", "0"}, {"money", "5"}}, "coupon_drink_enable", false, 30, "", "", ""},
        {{{"coupon_type", "7"}, {"limit_money", ""}, {"money", ""}}, "", true, 30, "", "", "满元使用"},
    };
    // The same row goes through the whole table, so raised and centred, large and small, with and
    // without icon follow one another and each has to be undone.
    auto cell = std::make_shared<KvrCouponTableViewCell>();
    for (const auto& c : cases) {
        const auto model = std::make_shared<const CouponViewModel>(KvrModelMapper::modelFromJson<Coupon>(c.coupon));
        cell->configWithCouponViewModel(model, false, std::make_shared<KvrMessageViewModel>(systemNotice({})));
        layOut(*cell, KvrCouponTableViewCell::kRowHeight);
        const auto label = c.coupon.dump();
        EXPECT_EQ(KvrCouponTableViewCell::kindImageName(*model), c.icon) << label;
        // A kind without an icon must clear the image, or the row would keep the previous
        // coupon's.
        EXPECT_EQ(cell->iconImageView->image() != nullptr, std::string(c.icon) != "") << label;
        EXPECT_NEAR(cell->iconImageView->frame().midY() - cell->numberLabel->frame().midY(), c.raised ? 10 : 0, 0.5) << label;
        EXPECT_DOUBLE_EQ(cell->numberLabel->font().pointSize, c.amountSize) << label;
        EXPECT_EQ(cell->convertCodeLabel->text(), c.code) << label;
        EXPECT_EQ(cell->categoryLabel->text(), c.name) << label;
        EXPECT_EQ(cell->useLimitLabel->text(), c.useLimit) << label;
        EXPECT_EQ(cell->detailLabel->numberOfLines(), c.coupon["coupon_type"] == "3" ? 1 : 2) << label;
        // Type "4" is left out because the grey is expected of the other kinds only. It comes
        // first in the table, so the next case shows that the colour is set again on reuse.
        if (c.coupon["coupon_type"] != "4")
            EXPECT_EQ(cell->useLimitLabel->textColor(), ui::Color::white(0.608)) << label;
    }
    // No category icon: the name starts 10 points right of the kind icon.
    EXPECT_DOUBLE_EQ(cell->categoryLabel->frame().minX() - cell->iconImageView->frame().maxX(), 10);
    EXPECT_TRUE(cell->categoryImageView->isHidden());
    EXPECT_TRUE(cell->deleteLineView->isHidden());
}

} // namespace
} // namespace kvr::test
