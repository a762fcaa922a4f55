/*
 * Checks the choices a chat session makes: which input items it offers, which messages get read
 * receipts, which get a layout of their own, and which switches it reads from the user defaults.
 * Most tests build a message, either by decoding JSON or by overwriting a type, and ask a
 * ZIZESessionConfig about it. The layout returned for a custom message passes its questions on to
 * the attachment. The defaults are read at each call, so a change takes effect on settings objects
 * that already exist.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/Util/ZIZEBundleSetting.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionCustomLayoutConfig.h"
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazMessageModel.h"

#include "foundation/UserDefaults.h"
#include "services/im/MessageObjects.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using svc::im::MessageType;
using svc::im::SessionType;

// Goes through the real decoder, so the JSON must be acceptable to it; the check names the content
// if it was refused.
svc::im::MessagePtr customMessage(const std::string& content)
{
    auto message = svc::im::Message::makeCustom(ZIZECustomAttachmentDecoder().decodeAttachment(content));
    EXPECT_TRUE(message->attachment()) << content;
    return message;
}

// Only the type is overwritten and the text stays, which is enough where the answer depends on the
// type alone.
svc::im::MessagePtr messageOfType(MessageType type)
{
    auto message = svc::im::Message::makeText("x");
    message->messageType = type;
    return message;
}

class ZIZESessionConfigTest : public AppTest {};

TEST_F(ZIZESessionConfigTest, SevenItemsInTagOrderEachWithOnePicture)
{
    // The items are copied out, so they stay usable after the temporary config is gone.
    const auto items = ZIZESessionConfig().mediaItems().value();
    std::vector<std::string> titles;
    for (size_t index = 0; index < items.size(); ++index) {
        // The tag has to equal the position in the list, and the item tests below rely on these
        // numbers.
        EXPECT_EQ(items[index].tag, static_cast<long>(index));
        EXPECT_EQ(items[index].normalImage, items[index].selectedImage);
        titles.push_back(items[index].title);
    }
    EXPECT_THAT(titles, testing::ElementsAre("相册", "相机", "位置", "语音通话", "名片", "红包", "下单"));
    // The comparison in the loop would also hold for two null images, so one picture is checked to
    // exist.
    EXPECT_NE(ZIZESessionConfig().mediaItems()->front().normalImage, nullptr);
}

TEST_F(ZIZESessionConfigTest, ItemsHideBySessionKindAndTheOrderSwitch)
{
    // The tags shown, per session kind and order switch; tag 7 is no item and always hidden.
    struct Case {
        SessionType kind;
        bool showOrderBtn;
        std::vector<long> shown;
    };
    // A team hides 3 and 5 and never shows 6, whatever the switch says. In the other two kinds the
    // switch decides about 6 alone.
    const Case cases[] = {
        {SessionType::P2P, false, {0, 1, 2, 3, 4, 5}},     {SessionType::P2P, true, {0, 1, 2, 3, 4, 5, 6}},
        {SessionType::Team, false, {0, 1, 2, 4}},          {SessionType::Team, true, {0, 1, 2, 4}},
        {SessionType::ChatRoom, false, {0, 1, 2, 3, 4, 5}}, {SessionType::ChatRoom, true, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& [kind, showOrderBtn, shown] : cases) {
        ZIZESessionConfig config;
        config.setSession({"s", kind});
        config.setShowOrderBtn(showOrderBtn);
        std::vector<long> visible;
        // Runs one step past both ends, as -1 and 7 belong to no item and must be hidden in every
        // session.
        for (long tag = -1; tag <= 7; ++tag) {
            if (!config.shouldHideItem(ZazMediaItem::item(tag, nullptr, nullptr, "")).value())
                visible.push_back(tag);
        }
        EXPECT_EQ(visible, shown) << static_cast<int>(kind) << " " << showOrderBtn;
    }
}

TEST_F(ZIZESessionConfigTest, ReceiptsForContentMessagesButNotNoticesOrWhiteboards)
{
    const ZIZESessionConfig config;
    EXPECT_TRUE(config.shouldHandleReceipt().value());
    // Notifications and tips are the two plain types without a receipt.
    const std::pair<MessageType, bool> plain[] = {
        {MessageType::Text, true},          {MessageType::Image, true}, {MessageType::Audio, true},
        {MessageType::Video, true},         {MessageType::Location, true}, {MessageType::Notification, false},
        {MessageType::File, true},          {MessageType::Tip, false},
    };
    for (const auto& [type, receipt] : plain)
        EXPECT_EQ(config.shouldHandleReceiptForMessage(*messageOfType(type)), receipt) << static_cast<int>(type);
    // Custom messages share one message type, so the attachment has to decide: the whiteboard gets
    // no receipt, the card and the call do.
    const std::pair<const char*, bool> custom[] = {
        {R"({"type":4,"data":{"flag":1}})", false},
        {R"({"type":5,"data":{"nickname":"阿May"}})", true},
        {R"({"type":7,"data":{"msg":"通话时长 00:12"}})", true},
    };
    for (const auto& [content, receipt] : custom)
        EXPECT_EQ(config.shouldHandleReceiptForMessage(*customMessage(content)), receipt) << content;
}

TEST_F(ZIZESessionConfigTest, OnlyAttachmentsWithCellsOfTheirOwnGetACustomLayout)
{
    // Types 1 to 6 have a cell of their own. Type 7 and 101 to 106 decode just as well but must
    // get no layout here.
    const std::pair<const char*, bool> cases[] = {
        {R"({"type":1,"data":{"value":2}})", true},
        {R"({"type":2,"data":{"md5":"ab","url":"http://x/y.jpg"}})", true},
        {R"({"type":3,"data":{"catalog":"ajmd","chartlet":"ajmd001"}})", true},
        {R"({"type":4,"data":{"flag":0}})", true},
        {R"({"type":5,"data":{}})", true},
        {R"({"type":6,"data":{}})", true},
        {R"({"type":7,"data":{}})", false},
        {R"({"type":101,"data":{}})", false},
        {R"({"type":102,"data":{}})", false},
        {R"({"type":103,"data":{}})", false},
        {R"({"type":104,"data":{}})", false},
        {R"({"type":105,"data":{}})", false},
        {R"({"type":106,"data":{}})", false},
    };
    const ZIZESessionConfig config;
    for (const auto& [content, custom] : cases) {
        const auto layout = config.layoutConfigWithMessage(*customMessage(content));
        EXPECT_EQ(layout.has_value(), custom) << content;
        // An empty answer is right for the rows marked false, so the class of the layout is
        // checked only where there is one.
        if (layout)
            EXPECT_TRUE(std::dynamic_pointer_cast<ZIZESessionCustomLayoutConfig>(*layout)) << content;
    }
    // A plain text message has no custom attachment and so gets no custom layout.
    EXPECT_FALSE(config.layoutConfigWithMessage(*messageOfType(MessageType::Text)));
}

// A layout has one content config that it points at the message of each call, so answers must not
// depend on what was asked before.
TEST_F(ZIZESessionConfigTest, ALayoutAnswersForTheMessageItWasLastAskedAboutAndSharesNothing)
{
    const ZIZESessionConfig config;
    const auto card = customMessage(R"({"type":5,"data":{}})");
    // Set before the insets are compared, as they depend on the direction.
    card->isOutgoingMsg = true;
    const auto envelope = customMessage(R"({"type":6,"data":{}})");
    const auto first = std::dynamic_pointer_cast<ZIZESessionCustomLayoutConfig>(*config.layoutConfigWithMessage(*card));
    const auto second = std::dynamic_pointer_cast<ZIZESessionCustomLayoutConfig>(*config.layoutConfigWithMessage(*envelope));
    ASSERT_TRUE(first && second);
    // Two layouts must not share a content config, or a question to one would change the message
    // of the other.
    EXPECT_NE(first->contentConfig(), second->contentConfig());

    const ZazMessageModel cardModel(card);
    const ZazMessageModel envelopeModel(envelope);
    EXPECT_EQ(first->cellContent(cardModel), "KvrUserCardContentView");
    // This layout was made for the card, but the 193 is the envelope's width: the model passed in
    // counts, not the message the layout came from.
    EXPECT_EQ(first->contentSize(envelopeModel, 375)->width, 193) << "the shared content config follows the message asked";
    EXPECT_EQ(first->contentConfig()->message(), envelope);
    // Asked about the card again after the envelope, the layout has to switch back.
    EXPECT_EQ(first->cellContent(cardModel), "KvrUserCardContentView");
    EXPECT_EQ(first->contentViewInsets(cardModel), ZIZECustomAttachmentInfo::bubbleInsets(*card));
    EXPECT_EQ(second->cellContent(envelopeModel), "KvrRedEnvelopeContentView");
}

TEST_F(ZIZESessionConfigTest, SwitchesReadTheUserDefaultsOnEveryCall)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    const auto& setting = ZIZEBundleSetting::sharedConfig();
    const ZIZESessionConfig config;
    // Nothing has been stored yet, so each switch reads as off.
    EXPECT_FALSE(setting.removeSessionWheDeleteMessages());
    EXPECT_FALSE(setting.showFps());
    EXPECT_FALSE(config.disableProximityMonitor().value());
    EXPECT_EQ(config.recordType(), 0);

    // Stored after the config was made; the new answers below show that it keeps no copy of the
    // old values.
    defaults.setBool(true, "disable_proxmity_monitor");
    defaults.setBool(true, "using_amr");
    defaults.setBool(true, "enable_rotate");
    EXPECT_TRUE(config.disableProximityMonitor().value());
    EXPECT_EQ(config.recordType(), 1);
    EXPECT_TRUE(setting.enableRotate());
    // The description lists using_amr with its value but leaves enable_rotate out, even though
    // that is switched on too.
    EXPECT_EQ(setting.description().find("enable_rotate"), std::string::npos);
    EXPECT_NE(setting.description().find("using_amr true"), std::string::npos);

    // The stored 2 and 3 are returned as they are. The outliers 7, 99 and -1 and the text "x" fall
    // back to 0, so a bad entry in the defaults never reaches the caller.
    const std::pair<nlohmann::json, long> qualities[] = {{7, 0}, {-1, 0}, {2, 2}, {"x", 0}, {3, 3}, {99, 0}};
    for (const auto& [stored, quality] : qualities) {
        defaults.setObject(stored, "videochat_preferred_video_quality");
        EXPECT_EQ(setting.preferredVideoQuality(), quality) << stored.dump();
    }
}

} // namespace
} // namespace kvr::test
