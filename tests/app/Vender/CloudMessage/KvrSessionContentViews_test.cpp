#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/SessionContentView/KvrRedEnvelopeContentView.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/KvrSessionContentViews.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/KvrUserCardContentView.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/ZIZESessionCoverContentView.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/ZIZESessionWhiteBoardContentView.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/KvrMessage/ZIZEWhiteboardAttachment.h"

#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

struct HeardCardEvents : ZazMessageContentViewDelegate {
    void onCatchEvent(const ZazKitEvent& event) override { names.push_back(event.eventName); }
    std::vector<std::string> names;
};

class KvrSessionContentViewsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        registerKvrSessionContentViews();
    }

    /// A model of the attachment's message, laid out as the chat lays it out.
    static std::shared_ptr<ZazMessageModel> modelOf(std::shared_ptr<svc::im::CustomAttachment> attachment, bool outgoing,
                                                    svc::im::SessionType sessionType = svc::im::SessionType::P2P)
    {
        auto message = svc::im::Message::makeCustom(std::move(attachment));
        message->messageId = "card";
        message->isOutgoingMsg = outgoing;
        message->session = {"peer", sessionType};
        ZIZESessionConfig config;
        config.setSession(message->session);
        auto model = ZazMessageModel::initWithMessage(message);
        model->setLayoutConfig(sessionconfig::layoutConfigWithMessage(&config, *message));
        model->calculateContent(375, false);
        return model;
    }

    template <class Attachment>
    static std::shared_ptr<Attachment> dataAttachment(nlohmann::json data)
    {
        auto attachment = std::make_shared<Attachment>();
        attachment->ext = std::move(data);
        return attachment;
    }

    template <class View>
    static std::shared_ptr<View> viewNamed(const char* className)
    {
        auto view = std::dynamic_pointer_cast<View>(ZazSessionMessageContentView::makeContentView(className));
        EXPECT_TRUE(view) << className << " is not registered";
        return view;
    }
};

TEST_F(KvrSessionContentViewsTest, AReusedUserCardShowsOnlyItsOwnIconsGenderAndAge)
{
    auto card = viewNamed<KvrUserCardContentView>("KvrUserCardContentView");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->bubbleImageView()->isHidden());
    card->refresh(modelOf(dataAttachment<KvrUserCardAttachment>({{"share_nickname", "小雨"},
                                                                 {"share_age", "22"},
                                                                 {"share_gender", "1"},
                                                                 {"share_categoryicons", {"a.png", "b.png", 7}}}),
                          false));
    card->layoutIfNeeded();
    EXPECT_EQ(card->nicknameLabel()->text(), "小雨");
    EXPECT_EQ(card->ageLabel()->text(), "22");
    EXPECT_EQ(card->genderImageView()->image()->name(), "boy_cell_icon1");
    ASSERT_EQ(card->godGamesView()->subviews().size(), 3U) << "an element that is no text keeps its place";
    EXPECT_FALSE(card->godGamesView()->isHidden());
    EXPECT_EQ(card->godGamesView()->subviews()[2]->frame(), (ui::Rect{32, 0, 12, 12}));
    EXPECT_FALSE(card->godGamesView()->clipsToBounds());
    const auto cardFrame = card->mingpianView()->frame();
    EXPECT_EQ(cardFrame.size, (ui::Size{231, 90})) << "a 4.7-inch screen";
    EXPECT_DOUBLE_EQ(card->avatarImageView()->frame().y() - cardFrame.y(), 31.5);
    EXPECT_DOUBLE_EQ(card->nicknameLabel()->frame().y() - cardFrame.y(), 35.5);
    EXPECT_DOUBLE_EQ(card->genderImageView()->frame().y() - cardFrame.y(), 64.5);
    EXPECT_DOUBLE_EQ(card->ageLabel()->frame().x(), card->genderImageView()->frame().x() + 7);

    for (const auto& [gender, image] : {std::pair{"01", "boy_cell_icon1"}, std::pair{"", "girl_cell_icon1"}, std::pair{"2", "girl_cell_icon1"}}) {
        card->refresh(modelOf(dataAttachment<KvrUserCardAttachment>({{"share_gender", gender}, {"share_categoryicons", "a.png"}}), true));
        EXPECT_EQ(card->genderImageView()->image()->name(), image) << gender;
        EXPECT_TRUE(card->godGamesView()->subviews().empty()) << "no icons kept from the last card";
        EXPECT_TRUE(card->godGamesView()->isHidden());
    }
    card->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"money", "5"}}), true));
    EXPECT_EQ(card->genderImageView()->image()->name(), "girl_cell_icon1") << "another attachment leaves the card";

    auto heard = std::make_shared<HeardCardEvents>();
    card->delegate = heard;
    card->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(heard->names, std::vector<std::string>{"KvrUserCardTap"});

    ui::Screen::main().set({320, 568}, 2);
    auto narrow = viewNamed<KvrUserCardContentView>("KvrUserCardContentView");
    EXPECT_DOUBLE_EQ(narrow->mingpianWidth(), 200);
    EXPECT_DOUBLE_EQ(narrow->mingpianView()->borderWidth(), 0.25);
}

TEST_F(KvrSessionContentViewsTest, AReusedRedEnvelopeShowsAnEnvelopeOnlyWithMoney)
{
    auto envelope = viewNamed<KvrRedEnvelopeContentView>("KvrRedEnvelopeContentView");
    ASSERT_TRUE(envelope);
    envelope->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"money", "5.00"}}), true));
    envelope->layoutIfNeeded();
    ASSERT_TRUE(envelope->dashangImageView()->image());
    EXPECT_EQ(envelope->dashangImageView()->image()->name(), "dashang1");
    EXPECT_EQ(envelope->dashangImageView()->frame().size, (ui::Size{193, 60}));
    envelope->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"money", "1"}}), false));
    EXPECT_EQ(envelope->dashangImageView()->image()->name(), "dashang1_1");
    envelope->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"memo", "no money"}}), true));
    EXPECT_FALSE(envelope->dashangImageView()->image()) << "the last message's envelope is not kept";

    auto heard = std::make_shared<HeardCardEvents>();
    envelope->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside); // no delegate: nothing
    envelope->delegate = heard;
    envelope->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(heard->names, std::vector<std::string>{"KvrRedEnvelopeTap"});
}

TEST_F(KvrSessionContentViewsTest, HandsAndStickersShowTheirPictureRoundedAndHandsLoseTheBubbleInRooms)
{
    auto hand = std::make_shared<ZIZEJanKenPonAttachment>();
    hand->value = 2;
    auto jankenpon = viewNamed<ZIZESessionJankenponContentView>("ZIZESessionJankenponContentView");
    ASSERT_TRUE(jankenpon);
    jankenpon->refresh(modelOf(hand, true));
    jankenpon->layoutIfNeeded();
    ASSERT_TRUE(jankenpon->imageView()->image());
    EXPECT_EQ(jankenpon->imageView()->image()->name(), "custom_msg_jan");
    EXPECT_DOUBLE_EQ(jankenpon->imageView()->cornerRadius(), 13);
    EXPECT_TRUE(jankenpon->bubbleImageView()->image());
    jankenpon->refresh(modelOf(hand, true, svc::im::SessionType::ChatRoom));
    EXPECT_FALSE(jankenpon->bubbleImageView()->image()) << "no bubble in a chat room";
    jankenpon->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"money", "1"}}), true));
    EXPECT_EQ(jankenpon->imageView()->image()->name(), "custom_msg_jan") << "another attachment leaves the picture";

    auto sticker = viewNamed<ZIZESessionChartletContentView>("ZIZESessionChartletContentView");
    ASSERT_TRUE(sticker);
    EXPECT_TRUE(sticker->bubbleImageView()->isHidden());

    auto notice = std::make_shared<ZIZEWhiteboardAttachment>();
    auto whiteboard = viewNamed<ZIZESessionWhiteBoardContentView>("ZIZESessionWhiteBoardContentView");
    ASSERT_TRUE(whiteboard);
    whiteboard->refresh(modelOf(notice, true));
    whiteboard->layoutIfNeeded();
    EXPECT_EQ(whiteboard->textLabel()->attributedString().string(), "我发起了白板演示");
    EXPECT_EQ(whiteboard->textLabel()->textColor(), ui::Color::whiteColor());
    EXPECT_DOUBLE_EQ(whiteboard->textLabel()->frame().x(), whiteboard->imageView()->frame().maxX() + 5);
    whiteboard->refresh(modelOf(notice, false));
    EXPECT_EQ(whiteboard->textLabel()->textColor(), ui::Color::blackColor());
}

} // namespace
} // namespace kvr::test
