/*
 * Checks the state behind a chat's order panel: which kind of order it is, its texts and which
 * buttons show. Tests build an identity from JSON through the mapper, as a reply would be, and
 * wrap it in the view model. The relation to the order sits on the identity itself, while texts
 * and button flags come from its order record, so either can be present without the other. The
 * changing methods write into that same identity, which is why tests build a fresh state for each
 * case.
 */
#include "app/AppTest.h"

#include "Models/KvrModelMapper.h"
#include "Models/MessageOrderViewModel.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class MessageOrderViewModelTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Late evening is chosen so that 00:30 is only a little over two hours away yet already
        // belongs to tomorrow.
        setNow(localTime("2024-05-20 22:15:00"));
    }

    // Returns null when the result is not a JSON object.
    static std::shared_ptr<UserIdentityModel> identity(const nlohmann::json& result)
    {
        return KvrModelMapper::modelFromJson<UserIdentityModel>(result);
    }

    /// An order between the two users, with every flag as given.
    static nlohmann::json order(const std::string& beginTime = "2024-05-20 23:30:00")
    {
        return {{"begin_time", beginTime}, {"category_name", "王者荣耀"}, {"hours", 2}, {"unit", "小时"},
                {"play_poi_name", "星海网咖"}, {"step", "2"}, {"order_id", "PO1001"}, {"mobile", "13800138000"},
                {"cat_icon", "http://img/cat.png"}, {"is_show_complete", "1"}, {"is_show_mobile", "1"},
                {"is_show_rate", "0"}, {"is_shensu", "0"}, {"is_show_shensu", "1"}, {"is_seller", "1"}};
    }

    // Groups the four button states so that one comparison checks them together and an unexpected
    // change in any of them fails.
    struct Flags {
        bool complete, complain, call, rate;
        bool operator==(const Flags&) const = default;
    };
    static Flags flags(const MessageOrderViewModel& state)
    {
        return {state.showCompeleteButton(), state.showComplainButton(), state.showCallButton(), state.showRateButton()};
    }
};

TEST_F(MessageOrderViewModelTest, TheKindFollowsTheExactOrderRelationText)
{
    // The text must match exactly, so " 1" with its leading space is kind 0. "3" and "4" share
    // kind 4, and the number 1 works because the mapper turns it into "1" first.
    const std::pair<nlohmann::json, long> cases[] = {
        {"0", 1}, {"1", 2}, {"2", 3}, {"3", 4}, {"4", 4}, {" 1", 0}, {"5", 0}, {"", 0}, {nullptr, 0}, {1, 2},
    };
    for (const auto& [relation, kind] : cases)
        EXPECT_EQ(MessageOrderViewModel(identity({{"ismy_ordernumber", relation}})).messageOrderStatusType(), kind) << relation;
    EXPECT_EQ(MessageOrderViewModel(nullptr).messageOrderStatusType(), 0);
}

TEST_F(MessageOrderViewModelTest, WithoutAnOrderRecordThePanelIsEmpty)
{
    // An order of the wrong type is left unset. Kind and god flag still work because they come
    // from the identity, while texts fall back to empty and buttons to hidden.
    const MessageOrderViewModel state(identity({{"ismy_ordernumber", "1"}, {"is_god", "1"}, {"order", "not an object"}}));
    EXPECT_EQ(state.messageOrderStatusType(), 2);
    EXPECT_TRUE(state.isGod());
    EXPECT_EQ(state.cateNameAndTimeDurationText(), "");
    EXPECT_EQ(state.step(), "");
    EXPECT_EQ(flags(state), (Flags{false, false, false, false}));
    EXPECT_FALSE(state.isSeller());
}

TEST_F(MessageOrderViewModelTest, AnOrderGivesItsTextsAndFlags)
{
    const MessageOrderViewModel state(identity({{"ismy_ordernumber", "1"}, {"is_god", "0"}, {"order", order()},
                                                {"god_model", nlohmann::json::parse(R"({"cat_list":[{"id":3}]})")}}));
    EXPECT_EQ(state.cateNameAndTimeDurationText(), "王者荣耀 | 今天 23:30 2小时");
    EXPECT_EQ(state.orderId(), "PO1001");
    EXPECT_EQ(state.mobile(), "13800138000");
    EXPECT_EQ(state.storeName(), "星海网咖");
    EXPECT_EQ(state.step(), "2");
    EXPECT_EQ(state.catIconUrl(), "http://img/cat.png");
    // The rate button is hidden because is_show_rate is "0" in the sample order; the other three
    // flags are "1".
    EXPECT_EQ(flags(state), (Flags{true, true, true, false}));
    EXPECT_TRUE(state.isSeller());
    EXPECT_FALSE(state.isShenSu());
    EXPECT_FALSE(state.isGod());
    EXPECT_EQ(state.userIdentityModel()->god_model->cat_list.size(), 1u) << "lists stay JSON arrays";
}

TEST_F(MessageOrderViewModelTest, TheBeginTimeNamesTodayOrTomorrowByCalendarDay)
{
    // Only today and tomorrow get a name; yesterday and the day after tomorrow show month and day.
    // A begin time without a clock part cannot be read and gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-05-20 23:30:00", "今天 23:30"},  {"2024-05-21 00:30:00", "明天 00:30"}, {"2024-05-21 23:59:00", "明天 23:59"},
        {"2024-05-19 23:30:00", "05-19 23:30"}, {"2024-05-22 08:00:00", "05-22 08:00"}, {"2024-05-20", ""},
    };
    for (const auto& [beginTime, shown] : cases) {
        const MessageOrderViewModel state(identity({{"order", order(beginTime)}}));
        EXPECT_EQ(state.cateNameAndTimeDurationText(), std::string("王者荣耀 | ") + shown + " 2小时") << beginTime;
    }
    const MessageOrderViewModel bare(identity({{"order", nlohmann::json::object()}}));
    // Only the fixed separators remain: " | " before the time and one space after it.
    EXPECT_EQ(bare.cateNameAndTimeDurationText(), " |  ") << "missing parts insert empty texts";
}

TEST_F(MessageOrderViewModelTest, StepsAppealsAndRemovalChangeOnlyTheirFlags)
{
    const auto build = [] { return MessageOrderViewModel(identity({{"ismy_ordernumber", "1"}, {"order", order()}})); };
    // Steps 2 and 3 keep the order's buttons, step 4 hides all four, and steps 5 and 6 leave only
    // rating, even though the record started with is_show_rate at "0".
    const std::pair<const char*, Flags> steps[] = {
        {"2", {true, true, true, false}}, {"3", {true, true, true, false}}, {"4", {false, false, false, false}},
        {"5", {false, false, false, true}}, {"6", {false, false, false, true}},
    };
    for (const auto& [step, expected] : steps) {
        auto state = build();
        state.changeStep(step);
        EXPECT_EQ(state.step(), step);
        EXPECT_EQ(flags(state), expected) << step;
    }

    auto appealed = build();
    // An appeal removes the complete and complain buttons but keeps the call button.
    appealed.updateIsShenSu(true);
    EXPECT_EQ(flags(appealed), (Flags{false, false, true, false}));
    // Moving on to step 5 switches the buttons but keeps the appeal mark.
    appealed.changeStep("5");
    EXPECT_TRUE(appealed.isShenSu());
    EXPECT_EQ(flags(appealed), (Flags{false, false, false, true}));

    auto cleared = build();
    // Clearing the appeal writes "0" to its own field only; the fields for completing and
    // complaining keep their "1".
    cleared.updateIsShenSu(false);
    const auto& record = *cleared.userIdentityModel()->order;
    EXPECT_EQ(std::make_tuple(record.is_shensu, record.is_show_complete, record.is_show_shensu),
              std::make_tuple(std::optional<std::string>("0"), std::optional<std::string>("1"), std::optional<std::string>("1")));
    EXPECT_EQ(flags(cleared), (Flags{true, true, true, false}));

    auto removed = build();
    // Removal only empties the relation text, which makes the kind 0. The order record stays, so
    // its id, mobile and flags can still be read.
    removed.removeMessageOrder();
    EXPECT_EQ(removed.messageOrderStatusType(), 0);
    EXPECT_EQ(removed.userIdentityModel()->ismy_ordernumber, "");
    EXPECT_EQ(removed.orderId(), "PO1001");
    EXPECT_EQ(removed.mobile(), "13800138000");
    EXPECT_EQ(flags(removed), (Flags{true, true, true, false}));
}

TEST_F(MessageOrderViewModelTest, WrongTypedPartsOfTheIdentityStayUnset)
{
    // Each part has the wrong JSON type for its field: text for a model, an array and a number for
    // models, and an object for a text.
    const auto model = identity({{"god_model", "x"}, {"order", {1, 2}}, {"down_order", 5}, {"is_can_chat", {{"a", 1}}}});
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->god_model);
    EXPECT_FALSE(model->order);
    EXPECT_FALSE(model->down_order);
    EXPECT_FALSE(model->is_can_chat);
    EXPECT_FALSE(identity("result text")) << "a result that is no object gives no identity";
    // The identity is a temporary that ends with this statement; auto copies down_order out of it,
    // so the offer can still be read below.
    const auto offer = identity({{"down_order", {{"user_token", "g1"}, {"play_poi_lat", 31.2}}}})->down_order;
    EXPECT_EQ(offer->user_token, "g1");
    EXPECT_EQ(offer->play_poi_lat, "31.2");
}

} // namespace
} // namespace kvr::test
