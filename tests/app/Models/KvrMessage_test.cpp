// The notify message model and the plain notice row: mapping, archiving, the row model and the row.
#include "Models/KvrMessage.h"

#include "Models/KvrModelMapper.h"
#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"
#include "Views/KvrCommonTableViewCell/KvrMessageViewModel.h"
#include "app/AppTest.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvr::test {
namespace {

// Builds a page of nine entries, eight of them objects. Ids and other scalars come both as numbers
// and as text, because the mapper has to accept either. The entry with id 106 has no notify_type
// but still carries a sub-object, which shows that sub-models are mapped by their key and not by
// the notice's type.
nlohmann::json noticePage()
{
    // The guide lists need one more pair of braces than the sub-models: the outer pair makes the
    // array and the inner one its single object.
    return nlohmann::json::array({
        {{"id", 100},
         {"notify_type", "new_user_register"},
         {"context", "欢迎"},
         {"create_time", "2017-07-14 09:00:00"},
         {"update_time", "2017-07-14 09:00:01"},
         {"user_guides", {{{"title", "下单"}, {"description", "三步下单"}, {"guides_index", 1}, {"link", "https://a.test/1"}}}},
         {"god_guides", {{{"title", "接单"}, {"description", "如何接单"}, {"must_look", "1"}}}}},
        {{"id", "101"},
         {"notify_type", "play_order_create"},
         {"out_id", "6001"},
         {"play_order_model", {{"id", 6001}, {"status", "1"}, {"distance", 1500.5}, {"is_show_complete", "1"}}}},
        {{"id", "102"}, {"notify_type", "group_apply"}, {"group_apply_model", {{"group_member_id", "9"}, {"nickname", "小鹿"}}}},
        {{"id", "103"}, {"notify_type", "invite_join_group"}, {"invite_group_model", {{"invite_id", "5"}, {"is_group_owner", "1"}}}},
        {{"id", "104"}, {"notify_type", "created_withdraw"}, {"withdraw_model", {{"cash", "100.00"}, {"status", "1"}}}},
        {{"id", "105"}, {"notify_type", "coupon_user_receive"}, {"coupon_model", {{"coupon_name", "新人券"}, {"money", 5}}}},
        {{"id", "106"}, {"god_response_model", {{"response_id", "r1"}}}},
        "not a notice",
        {{"id", "107"}, {"notify_type", "play_order_create"}},
    });
}

class KvrMessageTest : public AppTest {};

TEST_F(KvrMessageTest, ARepliedPageMapsItsSubModelsAndGuideLists)
{
    // Skipping the text entry shifts what follows, so the notice with id 107 ends up at index 7.
    const auto notices = KvrModelMapper::modelsFromJson<KvrMessage>(noticePage());
    ASSERT_EQ(notices.size(), 8u); // the non-object is skipped
    const auto& guide = *notices[0];
    EXPECT_EQ(guide.id, "100"); // a number reads as its text
    ASSERT_EQ(guide.user_guides.size(), 1u);
    // Both guide types read the JSON key "description" but keep it under different names, desc
    // here and descriptionText for the god guides.
    EXPECT_EQ(guide.user_guides[0]->desc, "三步下单");
    EXPECT_EQ(guide.user_guides[0]->guides_index, "1");
    ASSERT_EQ(guide.god_guides.size(), 1u);
    EXPECT_EQ(guide.god_guides[0]->descriptionText, "如何接单");
    EXPECT_EQ(guide.god_guides[0]->must_look, "1");
    EXPECT_EQ(notices[1]->play_order_model->id, "6001");
    EXPECT_EQ(notices[1]->play_order_model->distance, "1500.5");
    EXPECT_EQ(notices[2]->group_apply_model->group_member_id, "9");
    EXPECT_EQ(notices[3]->invite_group_model->is_group_owner, "1");
    EXPECT_EQ(notices[4]->withdraw_model->cash, "100.00");
    EXPECT_EQ(notices[5]->coupon_model->money, "5");
    EXPECT_EQ(notices[6]->god_response_model->response_id, "r1");
    EXPECT_FALSE(notices[7]->play_order_model); // a notice without the sub-object of its kind
    // An empty page gives an empty list, not a failure.
    EXPECT_TRUE(KvrModelMapper::modelsFromJson<KvrMessage>(nlohmann::json::array()).empty());
}

TEST_F(KvrMessageTest, AListReadsBackFieldByFieldWithItsSubModels)
{
    const auto notices = KvrModelMapper::modelsFromJson<KvrMessage>(noticePage());
    const auto path = ns::DataRoot::documents() / "notices";
    // The whole vector is archived as one root object, so it must be read back with the same
    // vector type.
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(notices, path));
    const auto back = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<KvrMessage>>>(path);
    ASSERT_TRUE(back);
    // Has to hold before the loop, which indexes both lists by the same position.
    ASSERT_EQ(back->size(), notices.size());
    // Comparing the encoded forms covers the archived fields without needing an equality operator
    // on the model.
    for (size_t index = 0; index < notices.size(); ++index)
        EXPECT_EQ(ns::ArchiveCoding<KvrMessage>::encode(*back->at(index)), ns::ArchiveCoding<KvrMessage>::encode(*notices[index]))
            << index;
    // A field left out of the encoding would be absent on both sides of the comparison above and
    // go unnoticed, so some sub-model values are also read directly.
    EXPECT_EQ(back->at(0)->user_guides.at(0)->desc, "三步下单");
    EXPECT_EQ(back->at(0)->god_guides.at(0)->descriptionText, "如何接单");
    EXPECT_EQ(back->at(1)->play_order_model->is_show_complete, "1");
    EXPECT_EQ(back->at(5)->coupon_model->coupon_name, "新人券");
}

TEST_F(KvrMessageTest, ThePlainRowModelWorksItsTextsAndHeightOutOnce)
{
    // The clock is fixed to the day of the notice, for which the row shows only the time, "09:05".
    setNow(localTime("2017-07-14 10:40:00"));
    auto notice = std::make_shared<KvrMessage>();
    notice->context = "您的订单已被系统处理";
    notice->create_time = "2017-07-14 09:05:00";
    const KvrMessageViewModel model(notice);
    EXPECT_EQ(model.showContentText, "您的订单已被系统处理");
    EXPECT_EQ(model.showTimeText, "09:05");
    // The expected height measures the text at the screen width less 48, rounds up to a whole
    // point and adds 64.
    const double width = ui::Screen::main().bounds().width() - 48;
    EXPECT_DOUBLE_EQ(model.feedCellHeight,
                     std::ceil(KvrNestUtility::sizeForString(*notice->context, width, ui::Font::systemFont(14)).height) + 64);
    // The model keeps the text it worked out when built, so a later change to the notice does not
    // reach it.
    notice->context = std::string(400, 'x');
    EXPECT_EQ(model.showContentText, "您的订单已被系统处理");
    // Without a context no text height is added, leaving the fixed 64. A null notice is accepted
    // as well and gives an empty time.
    EXPECT_DOUBLE_EQ(KvrMessageViewModel(std::make_shared<KvrMessage>()).feedCellHeight, 64);
    EXPECT_EQ(KvrMessageViewModel(nullptr).showTimeText, "");
}

TEST_F(KvrMessageTest, ThePlainRowShowsItsModelAndKeepsItsTextsWithoutOne)
{
    setNow(localTime("2017-07-14 10:40:00"));
    auto notice = std::make_shared<KvrMessage>();
    notice->context = std::string("一条很长的通知，") + std::string(60, 'x');
    // A date in an earlier year than the clock's is shown in full, with year, month and day.
    notice->create_time = "2016-03-01 08:00:00";
    const auto cell = std::make_shared<KvrCommonTableViewCell>();
    auto& row = *cell;
    row.setFrame({0, 0, 375, 200});
    row.configWithViewModel(std::make_shared<KvrMessageViewModel>(notice));
    // Frames are only meaningful after layout, so this must run before the container's size and
    // position are read.
    row.layoutIfNeeded();
    EXPECT_EQ(row.timeLabel->text(), "2016年03月01日 08:00");
    EXPECT_EQ(row.commonContentLabel->text(), *notice->context);
    EXPECT_GT(row.containerView->frame().height(), 24 + 17); // wraps onto more than one line
    EXPECT_DOUBLE_EQ(row.containerView->frame().y(), 40);
    // Null is accepted by both configure methods and leaves the previous texts in place.
    row.configWithViewModel(nullptr);
    row.configWithPublicNoticeViewModel(nullptr);
    EXPECT_EQ(row.commonContentLabel->text(), *notice->context);
    // Only the time is filled in, so the content is empty and the card shrinks to its minimum
    // height of 24.
    KvrPublicNoticeViewModel shownNotice;
    shownNotice.showTimeText = "10:00";
    row.configWithPublicNoticeViewModel(std::make_shared<KvrPublicNoticeViewModel>(shownNotice));
    row.layoutIfNeeded();
    EXPECT_EQ(row.timeLabel->text(), "10:00");
    EXPECT_DOUBLE_EQ(row.containerView->frame().height(), 24); // an empty text still shows the card
}

} // namespace
} // namespace kvr::test
