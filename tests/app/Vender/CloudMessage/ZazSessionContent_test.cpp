/*
 * Checks how the content of each message kind is measured, laid out and drawn, and how its view
 * reacts to taps. The factory picks a config by kind, which gives size, insets and the name of a
 * view class. The model caches these answers and fills the gaps of a custom layout from the
 * default one, and the view is then made by name and refreshed from the model. Views report back
 * through delegates, and voice views share the one media manager, so what one of them plays
 * affects the next tap on another.
 */
#include "app/AppTest.h"

#include "MySelfSingleton.h"
#include "Vender/CloudMessage/KvrMessage/Util/ChatNickNameManager.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/Config/ZazSessionContentConfigFactory.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionAudioContentView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionFileTransContentView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionImageContentView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionNotificationContentView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionTextContentView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionUnknowContentView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionVideoContentView.h"
#include "Vender/CloudMessage/ZazKit/ZazDefaultValueMaker.h"

#include "foundation/Files.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "ui/TextMeasurer.h"

#include <gmock/gmock.h>

#include <cstdint>

namespace kvr::test {
namespace {

using svc::im::MessageType;

// Expected sizes depend on this width; the video without a cover, for instance, is a quarter of
// it, 93.75.
constexpr double kRowWidth = 375;

// The id comes from kind and direction, so an incoming message of kind 99 is m99i. Two messages of
// the same kind and direction therefore share an id, and a test that needs them told apart has to
// set its own.
svc::im::MessagePtr messageOf(MessageType kind, bool outgoing, std::shared_ptr<svc::im::MessageObject> object = nullptr,
                              std::string text = {})
{
    auto message = std::make_shared<svc::im::Message>();
    message->messageId = "m" + std::to_string(static_cast<int>(kind)) + (outgoing ? "o" : "i");
    message->messageType = kind;
    message->isOutgoingMsg = outgoing;
    message->messageObject = std::move(object);
    message->text = std::move(text);
    return message;
}

// Makes and fills an object within one expression, so table rows and calls can build their message
// in place. The fill function takes auto& because the type is named only once, as Object.
template <class Object, class Fill>
std::shared_ptr<Object> objectWith(Fill fill)
{
    auto object = std::make_shared<Object>();
    fill(*object);
    return object;
}

/// A model laid out for a row of 375 points.
std::shared_ptr<ZazMessageModel> modelOf(const svc::im::MessagePtr& message)
{
    auto model = ZazMessageModel::initWithMessage(message);
    model->calculateContent(kRowWidth, false);
    return model;
}

// Keeps the events in the order they arrive, so a test can check both the count and the content.
struct HeardEvents : ZazMessageContentViewDelegate {
    void onCatchEvent(const ZazKitEvent& event) override { events.push_back(event); }
    std::vector<ZazKitEvent> events;
};

// Takes the place of the cell that a voice view tells about a start of playback, and counts those
// calls.
struct PlayingCell : ZazPlayAudioUIDelegate {
    void startPlayingAudioUI() override { ++started; }
    int started = 0;
};

// One second of silence as 8-kHz, 8-bit mono WAV.
std::string oneSecondOfSilence()
{
    // WAV stores its numbers with the lowest byte first; shifting gives that order on any machine.
    const auto le32 = [](uint32_t value) {
        return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    };
    // Format 1 is plain PCM, followed by one channel, each in two bytes. The braces make a string
    // that keeps its zero bytes, where a literal would end at the first one.
    const std::string format{1, 0, 1, 0};
    // The RIFF size counts everything after its own eight bytes: 36 of header and 8000 of samples.
    // At 8000 one-byte samples a second the byte rate is 8000 too, and the data lasts one second.
    // Samples of 8 bits are unsigned, so silence is the middle value 0x80 and not zero.
    return "RIFF" + le32(36 + 8000) + "WAVE" + "fmt " + le32(16) + format + le32(8000) + le32(8000) + std::string{1, 0, 8, 0} +
           "data" + le32(8000) + std::string(8000, '\x80');
}

class ZazSessionContentTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Fixed metrics make the text sizes in the tables the same on every machine, and they must
        // be in place before the first model is measured.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }

    void TearDown() override
    {
        // The media manager and the chat client outlive a single test unless they are reset, so
        // playback or a planned failure could reach the next one.
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    // Follows the path of a cell: the layout names the class, the view is made by that name,
    // refreshed and laid out. The result is null if the name leads to a view of another class,
    // which is why most callers assert it first. The model needs a layout set, as laidOut
    // provides.
    template <class View>
    std::shared_ptr<View> viewFor(const std::shared_ptr<ZazMessageModel>& model)
    {
        auto view = std::dynamic_pointer_cast<View>(ZazSessionMessageContentView::makeContentView(*model->layoutConfig()
                                                                                                         ->cellContent(*model)));
        if (view) {
            view->refresh(model);
            view->layoutSubviews();
        }
        return view;
    }

    std::shared_ptr<ZazMessageModel> laidOut(const svc::im::MessagePtr& message)
    {
        auto model = modelOf(message);
        // The sizes are already cached at this point. The layout is set because viewFor reads
        // layoutConfig() directly to learn the view's name.
        model->setLayoutConfig(ZazDefaultValueMaker::sharedMaker().cellLayoutDefaultConfig());
        return model;
    }
};

TEST_F(ZazSessionContentTest, EachKindHasItsSizeInsetsAndViewInBothDirections)
{
    struct Case {
        const char* name;
        svc::im::MessagePtr message;
        ui::Size size;
        ui::EdgeInsets insets;
        const char* view;
    };
    const auto audio = [](long ms) {
        return objectWith<svc::im::AudioObject>([ms](auto& object) { object.durationMs = ms; });
    };
    const auto picture = objectWith<svc::im::ImageObject>([](auto& object) { object.size = {200, 100}; });
    // Insets are top, left, bottom, right. For bubbles such as text and pictures the wider side
    // inset changes from right to left when the message is incoming. The 200 x 100 picture is
    // scaled by 0.93 to 186 x 93, and a picture with no size or no object falls back to a square
    // of 93. A kind outside the enum, such as 99, is treated like a custom message, at 100 x 40.
    const std::vector<Case> cases{
        {"text out", messageOf(MessageType::Text, true, nullptr, "hello"), {42, 24}, {11, 11, 9, 15}, "ZazSessionTextContentView"},
        {"text in", messageOf(MessageType::Text, false, nullptr, "hello"), {42, 24}, {11, 15, 9, 9}, "ZazSessionTextContentView"},
        {"picture 200 x 100", messageOf(MessageType::Image, false, picture), {186, 93}, {3, 8, 3, 3}, "ZazSessionImageContentView"},
        {"picture without size or thumbnail", messageOf(MessageType::Image, true, std::make_shared<svc::im::ImageObject>()),
         {93, 93}, {3, 3, 3, 8}, "ZazSessionImageContentView"},
        {"picture without its object", messageOf(MessageType::Image, true), {93, 93}, {3, 3, 3, 8}, "ZazSessionImageContentView"},
        {"voice 1000 ms", messageOf(MessageType::Audio, true, audio(1000)), {95, 30}, {8, 12, 9, 14}, "ZazSessionAudioContentView"},
        {"voice in", messageOf(MessageType::Audio, false, audio(1000)), {95, 30}, {8, 13, 9, 12}, "ZazSessionAudioContentView"},
        {"video without cover", messageOf(MessageType::Video, false, std::make_shared<svc::im::VideoObject>()), {93.75, 93.75},
         {3, 8, 3, 3}, "ZazSessionVideoContentView"},
        {"file", messageOf(MessageType::File, true, std::make_shared<svc::im::FileObject>()), {220, 110}, {3, 3, 3, 8},
         "ZazSessionFileTransContentView"},
        {"place in", messageOf(MessageType::Location, false, std::make_shared<svc::im::LocationObject>()), {231, 90},
         {3, 12, 3, 3}, "ZazSessionLocationContentView"},
        {"tip", messageOf(MessageType::Tip, false, std::make_shared<svc::im::TipObject>(), "提示"), {375, 34}, {}, "ZazSessionNotificationContentView"},
        {"custom", messageOf(MessageType::Custom, true), {100, 40}, {11, 11, 9, 15}, "ZazSessionUnknowContentView"},
        {"kind 99", messageOf(static_cast<MessageType>(99), false), {100, 40}, {11, 15, 9, 9}, "ZazSessionUnknowContentView"},
    };
    for (const auto& item : cases) {
        // The config is asked directly, with no model or view between, so a wrong number here
        // points to the config itself.
        auto config = ZazSessionContentConfigFactory::sharedFacotry().configBy(item.message);
        EXPECT_EQ(config->contentSize(kRowWidth), item.size) << item.name;
        EXPECT_EQ(config->contentViewInsets(), item.insets) << item.name;
        EXPECT_EQ(config->cellContent(), item.view) << item.name;
    }
}

TEST_F(ZazSessionContentTest, VoiceBubblesGrowWithTheLengthAndStayFiniteForOddLengths)
{
    const auto widthFor = [](long ms) {
        auto object = objectWith<svc::im::AudioObject>([ms](auto& audio) { audio.durationMs = ms; });
        return ZazSessionContentConfigFactory::sharedFacotry().configBy(messageOf(MessageType::Audio, true, object))->contentSize(kRowWidth).width;
    };
    // At 0 ms the bubble is 88.02 wide, against 95 for a voice of 1000 ms.
    EXPECT_NEAR(widthFor(0), 88.02, 0.01) << "under a second is narrower than the shortest";
    EXPECT_NEAR(widthFor(60000), 193.25, 0.01);
    EXPECT_GE(widthFor(-100000000), 0);
    // The growth flattens out: the first minute adds about 105 points, while the longest possible
    // length adds fewer than 12 more. A negative length, tested above, must not make the width
    // negative.
    EXPECT_LT(widthFor(std::numeric_limits<long>::max()), 205);
    // A row without width gives an empty size, not a negative one from subtracting margins.
    EXPECT_EQ(ZazSessionContentConfigFactory::sharedFacotry().configBy(messageOf(MessageType::Text, true, nullptr, "hi"))->contentSize(0),
              (ui::Size{0, 0})) << "a zero-width row";
}

TEST_F(ZazSessionContentTest, NotificationsAreSizedByTheirType)
{
    // Only the type number in the content differs, so it alone decides which config answers.
    const auto notice = [](int type) {
        return messageOf(MessageType::Notification, false,
                         objectWith<svc::im::NotificationObject>([type](auto& object) { object.content = {{"type", type}}; }));
    };
    auto& factory = ZazSessionContentConfigFactory::sharedFacotry();
    EXPECT_EQ(factory.configBy(notice(1))->cellContent(), "ZazSessionNotificationContentView");
    // A team notice takes the whole row, since its text is centred in it.
    EXPECT_EQ(factory.configBy(notice(1))->contentSize(kRowWidth).width, kRowWidth);
    EXPECT_EQ(factory.configBy(notice(2))->cellContent(), "ZazSessionNetChatNotifyContentView");
    // An unlisted type ends in the same unknown view and size as an unknown message kind.
    EXPECT_EQ(factory.configBy(notice(7))->cellContent(), "ZazSessionUnknowContentView");
    EXPECT_EQ(factory.configBy(notice(7))->contentSize(kRowWidth), (ui::Size{100, 40}));
}

// Answers only the content, as the app's custom layouts do.
struct ContentOnlyLayout : ZazCellLayoutConfig {
    // The size and the four different insets are unlike the defaults, so a mixed-up side or a
    // default used by mistake shows at once.
    std::optional<ui::Size> contentSize(const ZazMessageModel& /*model*/, double /*width*/) override { return ui::Size{50, 20}; }
    std::optional<std::string> cellContent(const ZazMessageModel& /*model*/) override { return "ZazSessionTextContentView"; }
    std::optional<ui::EdgeInsets> contentViewInsets(const ZazMessageModel& /*model*/) override { return ui::EdgeInsets{1, 2, 3, 4}; }
};

TEST_F(ZazSessionContentTest, TheDefaultLayoutAnswersWhatACustomLayoutLeavesOut)
{
    auto model = ZazMessageModel::initWithMessage(messageOf(MessageType::Custom, false));
    // The layout has to be set before measuring, or the cache would hold the default's size.
    model->setLayoutConfig(std::make_shared<ContentOnlyLayout>());
    model->calculateContent(kRowWidth, false);
    EXPECT_EQ(model->contentSize(), (ui::Size{50, 20}));
    EXPECT_EQ(model->contentViewInsets(), (ui::EdgeInsets{1, 2, 3, 4}));
    // From here on the values are ones the custom layout did not answer, so they come from the
    // default layout, question by question.
    EXPECT_TRUE(model->shouldShowAvatar());
    EXPECT_FALSE(model->shouldShowNickName());
    EXPECT_TRUE(model->shouldShowLeft());
    EXPECT_EQ(model->avatarMargin(), 8);
    EXPECT_EQ(model->nickNameMargin(), 62);
    // The left inset of 55 keeps the bubble clear of the avatar. The tip below has no avatar, so
    // its insets are all zero and its nick margin falls from 62 to 10.
    EXPECT_EQ(model->bubbleViewInsets(), (ui::EdgeInsets{0, 55, 13, 0}));

    auto tip = modelOf(messageOf(MessageType::Tip, false, std::make_shared<svc::im::TipObject>(), "提示"));
    EXPECT_FALSE(tip->shouldShowAvatar()) << "notification views have no avatar";
    EXPECT_EQ(tip->bubbleViewInsets(), (ui::EdgeInsets{}));
    EXPECT_EQ(tip->nickNameMargin(), 10);
}

TEST_F(ZazSessionContentTest, GroupNicksFollowTheUsersSwitchAndNeverShowOnOutgoingMessages)
{
    // Both tokens are set before the switches are written, so that writing them and reading them
    // back happen under the same user.
    MySelfSingleton::sharedInstance().setToken("tokenA");
    MySelfSingleton::sharedInstance().setUser_token("tokenA");
    ChatNickNameManager::updateItemByGroupId("on", true);
    ChatNickNameManager::updateItemByGroupId("off", false);
    struct Case {
        const char* name;
        nlohmann::json ext;
        bool outgoing;
        svc::im::SessionType session;
        double top;
    };
    // A nick needs all of these at once: an incoming message, a team session, a group token that
    // is a string, and a switch turned on for that group. Each other row breaks one condition. A
    // group never switched counts as off, and the number 5 as a token must be taken as no token,
    // since reading it as a string would throw.
    const std::vector<Case> cases{
        {"switched on", {{"grouptoken", "on"}}, false, svc::im::SessionType::Team, 20},
        {"switched off", {{"grouptoken", "off"}}, false, svc::im::SessionType::Team, 0},
        {"never switched", {{"grouptoken", "new"}}, false, svc::im::SessionType::Team, 0},
        {"no group token", nlohmann::json::object(), false, svc::im::SessionType::Team, 0},
        {"a number as the token", {{"grouptoken", 5}}, false, svc::im::SessionType::Team, 0},
        {"outgoing", {{"grouptoken", "on"}}, true, svc::im::SessionType::Team, 0},
        {"person to person", {{"grouptoken", "on"}}, false, svc::im::SessionType::P2P, 0},
    };
    for (const auto& item : cases) {
        auto message = messageOf(MessageType::Text, item.outgoing, nullptr, "hi");
        message->remoteExt = item.ext;
        message->session.sessionType = item.session;
        auto model = modelOf(message);
        // One number drives two checks: a visible nick moves the bubble down by 20, and without
        // one the top inset is 0.
        EXPECT_EQ(model->shouldShowNickName(), item.top > 0) << item.name;
        EXPECT_EQ(model->bubbleViewInsets().top, item.top) << item.name;
        EXPECT_EQ(model->shouldShowLeft(), !item.outgoing) << item.name;
    }
}

TEST_F(ZazSessionContentTest, TheCachedLayoutStaysForANewWidthUntilForcedOrCleaned)
{
    // Forty letters are enough for the size to depend on the width, so a layout made anew for 250
    // points can be told from the cached one.
    auto model = modelOf(messageOf(MessageType::Text, false, nullptr, std::string(40, 'x')));
    const ui::Size wide = model->contentSize();
    // Without force the cached size wins even though the width has changed; a caller whose row
    // changes width must force the layout or clean the cache.
    model->calculateContent(250, false);
    EXPECT_EQ(model->contentSize(), wide);
    model->calculateContent(250, true);
    EXPECT_NE(model->contentSize(), wide);
    model->cleanCache();
    // After cleaning, the size reads as zero until calculateContent runs again.
    EXPECT_EQ(model->contentSize(), (ui::Size{}));

    auto message = messageOf(MessageType::Text, true, nullptr, "hi");
    message->isRemoteRead = false;
    model = modelOf(message);
    // The flag on the model is only half of the answer. The getter also looks at the message's
    // read state at the moment of the call, so a change to the message shows without a new layout.
    model->setShouldShowReadLabel(true);
    EXPECT_FALSE(model->shouldShowReadLabel()) << "not read by the peer yet";
    message->isRemoteRead = true;
    EXPECT_TRUE(model->shouldShowReadLabel());
    // The other model is new and has never been measured, so equality rests on the message and not
    // on the instance or its cached sizes.
    EXPECT_TRUE(model->isEqual(*ZazMessageModel::initWithMessage(message)));
}

TEST_F(ZazSessionContentTest, ViewsShowTheirKindsDetails)
{
    auto incoming = messageOf(MessageType::Image, false, std::make_shared<svc::im::ImageObject>());
    incoming->attachmentDownloadState = svc::im::AttachmentDownloadState::Downloading;
    auto image = viewFor<ZazSessionImageContentView>(laidOut(incoming));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->progressView()->isHidden()) << "a downloading picture shows its progress";
    EXPECT_TRUE(image->bubbleImageView()->isHidden());
    // The view is the content plus its insets: 93 + 8 + 3 wide and 93 + 3 + 3 high, less 2 points
    // in height.
    EXPECT_EQ(image->bounds().size, (ui::Size{93 + 11, 93 + 6 - 2}));

    auto videoMessage = messageOf(MessageType::Video, false, std::make_shared<svc::im::VideoObject>());
    videoMessage->attachmentDownloadState = svc::im::AttachmentDownloadState::Downloading;
    auto video = viewFor<ZazSessionVideoContentView>(laidOut(videoMessage));
    ASSERT_TRUE(video);
    EXPECT_TRUE(video->progressView()->isHidden()) << "an incoming video never shows progress";

    auto file = viewFor<ZazSessionFileTransContentView>(laidOut(messageOf(
        MessageType::File, true, objectWith<svc::im::FileObject>([](auto& object) { object.fileLength = 1023; object.displayName = "a.pdf"; }))));
    ASSERT_TRUE(file);
    // 1023 bytes are one short of a kilobyte, and the division drops the remainder.
    EXPECT_EQ(file->sizeLabel()->text(), "0KB");

    auto voice = viewFor<ZazSessionAudioContentView>(laidOut(messageOf(
        MessageType::Audio, false, objectWith<svc::im::AudioObject>([](auto& object) { object.durationMs = 2999; }))));
    ASSERT_TRUE(voice);
    // 2999 ms are shown as 2 full seconds, not rounded up to 3.
    EXPECT_EQ(voice->durationLabel()->text(), "2\"");

    auto tip = viewFor<ZazSessionNotificationContentView>(laidOut(messageOf(MessageType::Tip, false, std::make_shared<svc::im::TipObject>(), "对方已领取了你的红包")));
    ASSERT_TRUE(tip);
    const auto text = tip->label()->frame();
    const auto pill = tip->bubbleImageView()->frame();
    // The background is 16 points wider and 8 points higher than the text it holds.
    EXPECT_DOUBLE_EQ(pill.size.width - text.size.width, 16);
    EXPECT_DOUBLE_EQ(pill.size.height - text.size.height, 8);
    EXPECT_DOUBLE_EQ(text.center().x, kRowWidth / 2) << "centred in the row";

    for (const bool outgoing : {true, false}) {
        auto unknown = viewFor<ZazSessionUnknowContentView>(laidOut(messageOf(MessageType::Custom, outgoing)));
        ASSERT_TRUE(unknown);
        EXPECT_EQ(unknown->label()->text(), "未知类型消息");
        // The colour follows the direction: white text on outgoing messages, black on incoming
        // ones.
        EXPECT_EQ(unknown->label()->textColor(), outgoing ? ui::Color::whiteColor() : ui::Color::blackColor());
    }
    // A name that matches no class still gives a view, so a cell always has something to show.
    EXPECT_TRUE(std::dynamic_pointer_cast<ZazSessionUnknowContentView>(ZazSessionMessageContentView::makeContentView("NoSuchView")));
}

TEST_F(ZazSessionContentTest, TapsLeaveAsEventsForTheCell)
{
    auto heard = std::make_shared<HeardEvents>();
    auto image = viewFor<ZazSessionImageContentView>(laidOut(messageOf(MessageType::Image, false, std::make_shared<svc::im::ImageObject>())));
    image->delegate = heard;
    EXPECT_TRUE(image->tap());
    auto text = viewFor<ZazSessionTextContentView>(laidOut(messageOf(MessageType::Text, false, nullptr, "see https://a.b")));
    text->delegate = heard;
    // The link handler is called directly, which avoids finding the link's place in the text. The
    // value is passed as a std::string because the any_cast below accepts only that exact type.
    text->onLinkClicked(std::string("https://a.b"));
    // The events are indexed next, so a missing one has to stop the test here.
    ASSERT_EQ(heard->events.size(), 2u);
    EXPECT_EQ(heard->events[0].eventName, kZazKitEventNameTapContent);
    EXPECT_EQ(heard->events[0].imageView, image->imageView());
    EXPECT_EQ(heard->events[1].eventName, kZazKitEventNameTapLabelLink);
    EXPECT_EQ(std::any_cast<std::string>(heard->events[1].data), "https://a.b");
    EXPECT_EQ(heard->events[1].messageModel, text->model());
}

TEST_F(ZazSessionContentTest, ATapOnAVoiceWhileAnotherPlaysStopsItAndStartsNothing)
{
    // The media manager plays from a path, so a real sound file is written for the test.
    const auto voiceFile = dataRoot() / "voice.wav";
    ASSERT_TRUE(ns::Files::writeAtomically(voiceFile, oneSecondOfSilence()));
    const auto voiceView = [&](const std::string& id) {
        auto message = messageOf(MessageType::Audio, false,
                                 objectWith<svc::im::AudioObject>([&](auto& object) { object.path = voiceFile.string(); object.durationMs = 1000; }));
        // Separate ids are needed because messageOf would give both voices the same one, and the
        // views could not tell whose voice is playing.
        message->messageId = id;
        return viewFor<ZazSessionAudioContentView>(laidOut(message));
    };
    auto first = voiceView("a");
    auto second = voiceView("b");
    auto cell = std::make_shared<PlayingCell>();
    // Both views report to one cell, so started counts the playbacks of the two together.
    first->audioUIDelegate = cell;
    second->audioUIDelegate = cell;
    auto& media = svc::im::ChatClient::sharedClient().mediaManager();

    first->tap();
    runUntilIdle();
    EXPECT_TRUE(media.isPlaying());
    EXPECT_EQ(media.audioOutputDevice(), svc::im::AudioOutputDevice::Speaker);
    EXPECT_TRUE(media.needProximityMonitor());
    EXPECT_TRUE(first->voiceImageView()->isAnimating());
    EXPECT_EQ(cell->started, 1);

    // While another voice plays, a tap only stops it. The first view learns of the end and stops
    // its animation, and the tapped voice needs a second tap to start.
    second->tap();
    runUntilIdle();
    EXPECT_FALSE(media.isPlaying());
    EXPECT_FALSE(first->voiceImageView()->isAnimating()) << "the stopped voice hears its end";
    EXPECT_FALSE(second->voiceImageView()->isAnimating());
    second->tap();
    runUntilIdle();
    EXPECT_TRUE(second->voiceImageView()->isAnimating());
    // The recording lasts one second, so 1.1 s is just past its end.
    advance(1.1);
    EXPECT_FALSE(second->voiceImageView()->isAnimating()) << "stops when the voice ends";

    // The failure is planned for the next play only, so it has to be set right before the tap that
    // it should meet.
    svc::im::ChatServer(svc::im::ChatClient::sharedClient()).failNextPlay(500);
    first->tap();
    runUntilIdle();
    EXPECT_FALSE(first->voiceImageView()->isAnimating());
    // The two starts are the first tap on the first voice and the second tap on the second.
    // Neither the tap that stopped a voice nor the failed one is counted.
    EXPECT_EQ(cell->started, 2) << "a failed start marks nothing played";

    auto waiting = messageOf(MessageType::Audio, false, std::make_shared<svc::im::AudioObject>());
    // The state alone makes the view ignore the tap; no playback is asked for until the download
    // is over.
    waiting->attachmentDownloadState = svc::im::AttachmentDownloadState::Downloading;
    viewFor<ZazSessionAudioContentView>(laidOut(waiting))->tap();
    runUntilIdle();
    EXPECT_FALSE(media.isPlaying()) << "a voice still downloading ignores taps";
}

} // namespace
} // namespace kvr::test
