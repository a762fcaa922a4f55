/*
 * Exercises the chat's content views for custom attachments by refreshing them with hand-built
 * messages and reading back images, texts, frames and events. Each test registers the views, makes
 * one by its class name, wraps an attachment in a laid-out model and passes that model to refresh;
 * frames are read after layoutIfNeeded. Most tests refresh the same view several times with
 * different messages, because a reused view must drop what the last message showed, yet stay
 * untouched when handed an attachment of another kind. Taps and presses are observed through a
 * recording delegate, and the text measurer is shared by all views.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/Category/UIView+ZIZEPresent.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/KvrRedEnvelopeContentView.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/KvrSessionContentViews.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/KvrUserCardContentView.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/ZIZESessionCoverContentView.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/ZIZESessionSnapchatContentView.h"
#include "Vender/CloudMessage/KvrMessage/SessionContentView/ZIZESessionWhiteBoardContentView.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESnapchatAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZEWhiteboardAttachment.h"

#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace kvr::test {
namespace {

// Stands in for the chat screen: it records what a view tells its delegate and does nothing else.
// Because it never reacts, for instance by dismissing a presented picture, a test sees exactly the
// events the view sends by itself.
struct HeardCardEvents : ZazMessageContentViewDelegate {
    void onCatchEvent(const ZazKitEvent& event) override
    {
        names.push_back(event.eventName);
        lastModel = event.messageModel;
    }
    // Kept in the order of arrival, repeats included, so a test can tell one event from two.
    std::vector<std::string> names;
    // Overwritten by each event and null until the first one.
    std::shared_ptr<ZazMessageModel> lastModel;
};

class KvrSessionContentViewsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Set before any model or view exists, since laying out a message and sizing a label both
        // measure text, and the exact frames expected below depend on the measurer.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        // viewNamed finds views by their class name as a string, so registration has to come
        // before the first lookup.
        registerKvrSessionContentViews();
    }

    /// A model of the attachment's message, laid out as the chat lays it out.
    static std::shared_ptr<ZazMessageModel> modelOf(std::shared_ptr<svc::im::CustomAttachment> attachment, bool outgoing,
                                                    svc::im::SessionType sessionType = svc::im::SessionType::P2P)
    {
        auto message = svc::im::Message::makeCustom(std::move(attachment));
        message->messageId = "card";
        message->isOutgoingMsg = outgoing;
        // Set before the config is built, because the config takes its session from the message.
        // The session type matters to the views as well: a chat room drops the bubble of a hand.
        message->session = {"peer", sessionType};
        ZIZESessionConfig config;
        config.setSession(message->session);
        auto model = ZazMessageModel::initWithMessage(message);
        // The layout config goes in before calculateContent, which needs it to size the content.
        // The width of 375 is also that of the row drawn in the snapchat label test.
        model->setLayoutConfig(sessionconfig::layoutConfigWithMessage(&config, *message));
        model->calculateContent(375, false);
        return model;
    }

    // Fills ext directly instead of decoding a server message, so a test can hand a view fields
    // that are absent or of the wrong JSON type.
    template <class Attachment>
    static std::shared_ptr<Attachment> dataAttachment(nlohmann::json data)
    {
        auto attachment = std::make_shared<Attachment>();
        attachment->ext = std::move(data);
        return attachment;
    }

    /// A burn-after-reading picture's message in the given delivery state.
    static std::shared_ptr<ZazMessageModel> snapchatOf(bool fired, bool outgoing,
                                                       svc::im::DeliveryState delivery = svc::im::DeliveryState::Delivered)
    {
        auto picture = std::make_shared<ZIZESnapchatAttachment>();
        picture->setIsFired(fired);
        auto model = modelOf(picture, outgoing);
        // Written after modelOf has laid the message out, so the layout does not see this state.
        // The view does, since the tests call refresh only with the finished model.
        model->message()->deliveryState = delivery;
        return model;
    }

    // The cast yields null both for a name that is not registered and for one registered with
    // another view type. EXPECT_TRUE only records the failure and still returns the null pointer,
    // so an ASSERT_TRUE in the test is what stops it before the pointer is used.
    template <class View>
    static std::shared_ptr<View> viewNamed(const char* className)
    {
        auto view = std::dynamic_pointer_cast<View>(ZazSessionMessageContentView::makeContentView(className));
        EXPECT_TRUE(view) << className << " is not registered";
        return view;
    }
};

// One card goes through five refreshes: a full card, three that give no icons, and one with a
// foreign attachment. The tap and the narrow screen are checked afterwards.
TEST_F(KvrSessionContentViewsTest, AReusedUserCardShowsOnlyItsOwnIconsGenderAndAge)
{
    auto card = viewNamed<KvrUserCardContentView>("KvrUserCardContentView");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->bubbleImageView()->isHidden());
    // Of the three icon entries, 7 is not a string. The two strings are left, so two icon views
    // are expected below.
    card->refresh(modelOf(dataAttachment<KvrUserCardAttachment>({{"share_nickname", "小雨"},
                                                                 {"share_age", "22"},
                                                                 {"share_gender", "1"},
                                                                 {"share_categoryicons", {"a.png", 7, "b.png"}}}),
                          false));
    card->layoutIfNeeded();
    EXPECT_EQ(card->nicknameLabel()->text(), "小雨");
    EXPECT_EQ(card->ageLabel()->text(), "22");
    EXPECT_EQ(card->genderImageView()->image()->name(), "boy_cell_icon1");
    ASSERT_EQ(card->godGamesView()->subviews().size(), 2U) << "an element that is no text is skipped";
    EXPECT_FALSE(card->godGamesView()->isHidden());
    // Icons are 12 wide with a gap of 4, so the second starts at 12 + 4 = 16. That "b.png" stands
    // there, and not at 32, shows that the skipped entry leaves no hole in the row.
    EXPECT_EQ(card->godGamesView()->subviews()[1]->frame(), (ui::Rect{16, 0, 12, 12}));
    EXPECT_FALSE(card->godGamesView()->clipsToBounds());
    const auto cardFrame = card->mingpianView()->frame();
    EXPECT_EQ(cardFrame.size, (ui::Size{231, 90})) << "a 4.7-inch screen";
    // Vertical positions are taken relative to the card's top edge, so they hold wherever the card
    // itself lies inside the content view.
    EXPECT_DOUBLE_EQ(card->avatarImageView()->frame().y() - cardFrame.y(), 31.5);
    EXPECT_DOUBLE_EQ(card->nicknameLabel()->frame().y() - cardFrame.y(), 35.5);
    EXPECT_DOUBLE_EQ(card->genderImageView()->frame().y() - cardFrame.y(), 64.5);
    // The 7 points count from the left edge of the gender picture, not from its right edge.
    EXPECT_DOUBLE_EQ(card->ageLabel()->frame().x(), card->genderImageView()->frame().x() + 7);

    // "01" gives the boy picture just as "1" does, so the gender is not compared as plain text; an
    // empty value and "2" both give the girl. The icon values are a bare string, an array without
    // strings and an empty array, and each must leave the icon row empty and hidden.
    const std::tuple<const char*, const char*, nlohmann::json> genders[] = {{"01", "boy_cell_icon1", "a.png"},
                                                                            {"", "girl_cell_icon1", {7, nullptr}},
                                                                            {"2", "girl_cell_icon1", nlohmann::json::array()}};
    for (const auto& [gender, image, icons] : genders) {
        card->refresh(modelOf(dataAttachment<KvrUserCardAttachment>({{"share_gender", gender}, {"share_categoryicons", icons}}), true));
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

    // The screen changes before the second card is made, and that card is neither refreshed nor
    // laid out: its width and border are already settled when it is built.
    ui::Screen::main().set({320, 568}, 2);
    auto narrow = viewNamed<KvrUserCardContentView>("KvrUserCardContentView");
    EXPECT_DOUBLE_EQ(narrow->mingpianWidth(), 200);
    EXPECT_DOUBLE_EQ(narrow->mingpianView()->borderWidth(), 0.25);
}

// The same view shows an outgoing envelope, an incoming one and then a message without money. The
// direction picks the picture, and the presence of money decides whether there is a picture at
// all.
TEST_F(KvrSessionContentViewsTest, AReusedRedEnvelopeShowsAnEnvelopeOnlyWithMoney)
{
    auto envelope = viewNamed<KvrRedEnvelopeContentView>("KvrRedEnvelopeContentView");
    ASSERT_TRUE(envelope);
    envelope->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"money", "5.00"}}), true));
    envelope->layoutIfNeeded();
    ASSERT_TRUE(envelope->dashangImageView()->image());
    EXPECT_EQ(envelope->dashangImageView()->image()->name(), "dashang1");
    EXPECT_EQ(envelope->dashangImageView()->frame().size, (ui::Size{193, 60}));
    // A text amount is passed through as it came, so "5.00" keeps its zeros, while the number 1
    // further down gives "¥1" with no decimals added.
    EXPECT_EQ(envelope->amountLabel()->text(), "¥5.00");
    EXPECT_LE(envelope->amountLabel()->frame().maxX(), envelope->dashangImageView()->frame().maxX()) << "on the envelope";
    // No layout pass is needed from here on: refresh itself sets the picture and the amount, and
    // only frames wait for layoutIfNeeded.
    envelope->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"money", 1}}), false));
    EXPECT_EQ(envelope->dashangImageView()->image()->name(), "dashang1_1");
    EXPECT_EQ(envelope->amountLabel()->text(), "¥1") << "a number as the amount";
    envelope->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"memo", "no money"}}), true));
    EXPECT_FALSE(envelope->dashangImageView()->image()) << "the last message's envelope is not kept";
    EXPECT_EQ(envelope->amountLabel()->text(), "") << "nor its amount";

    auto heard = std::make_shared<HeardCardEvents>();
    envelope->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside); // no delegate: nothing
    envelope->delegate = heard;
    envelope->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(heard->names, std::vector<std::string>{"KvrRedEnvelopeTap"});
}

// Checks three views in turn: the hand with its bubble, the sticker as it is built, and the
// whiteboard notice with its text colour.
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
    // The hand is the same as before and only the session type differs, so the missing bubble can
    // come from nothing but the chat room. The bubble set by the previous refresh has to be
    // cleared actively.
    jankenpon->refresh(modelOf(hand, true, svc::im::SessionType::ChatRoom));
    EXPECT_FALSE(jankenpon->bubbleImageView()->image()) << "no bubble in a chat room";
    jankenpon->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"money", "1"}}), true));
    EXPECT_EQ(jankenpon->imageView()->image()->name(), "custom_msg_jan") << "another attachment leaves the picture";

    // Looked at without any refresh: the bubble is hidden from the moment the view is made,
    // whatever message follows.
    auto sticker = viewNamed<ZIZESessionChartletContentView>("ZIZESessionChartletContentView");
    ASSERT_TRUE(sticker);
    EXPECT_TRUE(sticker->bubbleImageView()->isHidden());

    // Left at its defaults, the attachment gives the notice that a whiteboard was started.
    // Outgoing text is white and incoming text black, so the one notice is shown in both
    // directions.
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
    // This message is outgoing, which would turn the text white if the view handled it. The colour
    // staying black from the incoming notice shows that a foreign attachment leaves the colour
    // alone, not just the text.
    whiteboard->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"money", "1"}}), true));
    EXPECT_EQ(whiteboard->textLabel()->attributedString().string(), "我发起了白板演示") << "another attachment leaves the notice";
    EXPECT_EQ(whiteboard->textLabel()->textColor(), ui::Color::blackColor());
}

// Runs through all 2 x 2 x 3 x 4 = 48 combinations of burnt, direction, delivery and gesture
// state. Only four of them open the picture: those in the openable set, not burnt, at the start of
// the press.
TEST_F(KvrSessionContentViewsTest, ASnapchatPictureOpensOnlyAtThePressStartOfAPictureNotBurntAndIncomingOrDelivered)
{
    using Delivery = svc::im::DeliveryState;
    using Gesture = ui::GestureRecognizer::State;
    // Any incoming picture may be opened; an outgoing one only once it was delivered.
    const std::set<std::pair<bool, Delivery>> openable{
        {false, Delivery::Failed}, {false, Delivery::Delivering}, {false, Delivery::Delivered}, {true, Delivery::Delivered}};
    for (const bool fired : {false, true}) {
        for (const bool outgoing : {false, true}) {
            for (const auto delivery : {Delivery::Failed, Delivery::Delivering, Delivery::Delivered}) {
                for (const auto gesture : {Gesture::Began, Gesture::Changed, Gesture::Ended, Gesture::Cancelled}) {
                    SCOPED_TRACE(testing::Message() << "fired " << fired << ", outgoing " << outgoing << ", delivery "
                                                    << static_cast<int>(delivery) << ", gesture " << static_cast<int>(gesture));
                    // A new view for each combination, because opening switches the gesture off
                    // until the next refresh and would spoil the case that follows.
                    auto snap = viewNamed<ZIZESessionSnapchatContentView>("ZIZESessionSnapchatContentView");
                    ASSERT_TRUE(snap);
                    auto heard = std::make_shared<HeardCardEvents>();
                    snap->delegate = heard;
                    snap->refresh(snapchatOf(fired, outgoing, delivery));
                    snap->longpressGesture()->moveTo(gesture);
                    // The pairs are ordered as direction, then delivery. For example, {true,
                    // Delivering} is not in the set, so an outgoing picture still on its way stays
                    // shut even when the press begins.
                    const bool opens = !fired && gesture == Gesture::Began && openable.contains({outgoing, delivery});
                    EXPECT_EQ(heard->names, opens ? std::vector<std::string>{"ZazDemoEventNameOpenSnapPicture"}
                                                  : std::vector<std::string>{});
                    // Only a burnt picture loses its label; opening one does not hide it.
                    EXPECT_EQ(snap->label()->isHidden(), fired);
                    // An outgoing picture that failed or is still being sent keeps its gesture
                    // enabled: the press is received but opens nothing.
                    EXPECT_EQ(snap->longpressGesture()->isEnabled(), !fired && !opens) << "an opened picture takes no more presses";
                }
            }
        }
    }
}

// Follows one picture through press, refresh, presentation and release. Opening is limited to once
// per refresh, and closing is reported only while something is presented from the picture.
TEST_F(KvrSessionContentViewsTest, ASnapchatPictureOpensOncePerRefreshAndClosesOnlyWhileItPresents)
{
    auto window = std::make_shared<ui::Window>();
    auto snap = viewNamed<ZIZESessionSnapchatContentView>("ZIZESessionSnapchatContentView");
    ASSERT_TRUE(snap);
    window->addSubview(snap);
    auto heard = std::make_shared<HeardCardEvents>();
    snap->delegate = heard;
    // Incoming and not burnt, so the delivery state puts no limit on opening it.
    const auto model = snapchatOf(false, false);
    snap->refresh(model);
    EXPECT_TRUE(snap->bubbleImageView()->isHidden());
    // A whole press. Only its Began step can open the picture; Ended is there so that the next
    // press starts afresh.
    const auto press = [&snap] {
        snap->longpressGesture()->moveTo(ui::GestureRecognizer::State::Began);
        snap->longpressGesture()->moveTo(ui::GestureRecognizer::State::Ended);
    };
    press();
    press();
    EXPECT_EQ(heard->names, std::vector<std::string>{"ZazDemoEventNameOpenSnapPicture"}) << "a second press before the refresh";
    // Compares pointers: the event carries the very model given to refresh, not an equal one.
    EXPECT_EQ(heard->lastModel, model);
    snap->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(heard->names.size(), 1U) << "no view is presented from the picture: no close";
    // The same model is enough. The refresh itself enables the gesture again, not a change of
    // message.
    snap->refresh(model);
    press();
    EXPECT_EQ(heard->names.size(), 2U) << "the refresh takes presses again";

    // From here on a view is presented from the picture, which is what makes the same touch as
    // before report a close.
    zizepresent::presentView(*snap, std::make_shared<ui::View>(ui::Rect{0, 0, 300, 400}), false);
    snap->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // The recording delegate dismisses nothing, so the view is still presented at this second
    // touch and another close is sent. With the two openings from before, that makes four events.
    // Letting go outside the picture counts like letting go inside it.
    snap->sendActionsForControlEvents(ui::ControlEvent::TouchUpOutside);
    EXPECT_EQ(heard->names, (std::vector<std::string>{"ZazDemoEventNameOpenSnapPicture", "ZazDemoEventNameOpenSnapPicture",
                                                      "ZazDemoEventNameCloseSnapPicture", "ZazDemoEventNameCloseSnapPicture"}));
    // The recorder itself lives on in the test, so its count staying at 4 shows that the view no
    // longer reaches it.
    snap->delegate.reset();
    snap->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside); // no delegate: nothing to tell
    EXPECT_EQ(heard->names.size(), 4U);
}

// Checks the picture and its label for both directions, draws the outgoing one, and then shows it
// burnt.
TEST_F(KvrSessionContentViewsTest, ASnapchatLabelStandsOutsideThePictureOnTheSideOfTheChat)
{
    auto snap = viewNamed<ZIZESessionSnapchatContentView>("ZIZESessionSnapchatContentView");
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->label()->text(), "按住查看");
    for (const bool outgoing : {false, true}) {
        SCOPED_TRACE(outgoing ? "outgoing" : "incoming");
        snap->refresh(snapchatOf(false, outgoing));
        snap->layoutIfNeeded();
        const auto picture = snap->imageView()->frame();
        const auto label = snap->label()->frame();
        ASSERT_TRUE(snap->imageView()->image()) << "a picture not in the catalogue shows its placeholder";
        EXPECT_EQ(snap->imageView()->image()->name(), outgoing ? "session_snapchat_self_unread" : "session_snapchat_other_unread");
        EXPECT_EQ(picture.size, snap->imageView()->image()->size());
        // The picture starts at the model's content insets and keeps its image's own size. The
        // label takes no part in either, because it is placed outside the picture.
        EXPECT_EQ(picture.origin, (ui::Point{snap->model()->contentViewInsets().left, snap->model()->contentViewInsets().top}));
        // An outgoing picture has its label on the left, so the gap runs from the label's right
        // edge to the picture's left edge; an incoming one is mirrored. The gap is 0.5 on both
        // sides.
        EXPECT_DOUBLE_EQ(outgoing ? picture.x() - label.maxX() : label.x() - picture.maxX(), 0.5);
        EXPECT_DOUBLE_EQ(picture.maxY() - label.maxY(), 20.5);
    }
    // The label lies outside the view's bounds: drawn in a chat row, as the chat shows it.
    const auto size = snap->bounds().size;
    // The loop ended with the outgoing picture. The extra 60 points of height leave 30 above and
    // 30 below, and the view ends 10 points short of the right edge, so the label on its left
    // falls inside the row.
    auto row = std::make_shared<ui::View>(ui::Rect{0, 0, 375, size.height + 60});
    row->setBackgroundColor(ui::Color::white(0.922));
    snap->setFrame({row->bounds().width() - size.width - 10, 30, size.width, size.height});
    row->addSubview(snap);
    EXPECT_TRUE(ui::render(*row, dataRoot() / "snapchat-outgoing.png"));

    snap->refresh(snapchatOf(true, true));
    EXPECT_EQ(snap->imageView()->image()->name(), "session_snapchat_self_readed");
    // This message is incoming, so keeping the outgoing picture's image shows that the view
    // ignored it. The hidden label and the disabled gesture likewise remain from the burnt
    // picture.
    snap->refresh(modelOf(dataAttachment<KvrRedEnvelopeAttachment>({{"money", "1"}}), false));
    EXPECT_EQ(snap->imageView()->image()->name(), "session_snapchat_self_readed") << "another attachment leaves the picture";
    EXPECT_TRUE(snap->label()->isHidden());
    EXPECT_FALSE(snap->longpressGesture()->isEnabled());
}

} // namespace
} // namespace kvr::test
