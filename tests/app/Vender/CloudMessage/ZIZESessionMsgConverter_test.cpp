/*
 * Builds a message of each tested kind and compares its type, delivery settings and push line with
 * one table. The clock and the nickname are fixed beforehand, because the messages take their
 * display names and push lines from them. After the loop, single rows are opened again by their
 * index to look at the content they carry: text, display name, coordinates or attachment.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/ZIZESessionMsgConverter.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using Converter = ZIZESessionMsgConverter;

class ZIZESessionMsgConverterTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The seconds are there to show that display names stop at the minute: 09:07:30 becomes
        // "09:07".
        setNow(localTime("2017-05-03 09:07:30"));
        MySelfSingleton::sharedInstance().setNickname("阿杰");
    }
};

TEST_F(ZIZESessionMsgConverterTest, BuildersSetContentSettingsAndPushText)
{
    using svc::im::MessageSetting;
    using svc::im::MessageType;
    // Goes with push lines that already begin with the nickname, so the prefix is switched off.
    // Fields not named here keep the defaults of MessageSetting.
    const MessageSetting own{.syncEnabled = false, .apnsWithPrefix = false};
    // Goes with the rows whose push line is empty: the push itself is off, while the prefix flag
    // keeps its default.
    const MessageSetting silent{.syncEnabled = false, .apnsEnabled = false};
    auto card = std::make_shared<KvrUserCardAttachment>();
    auto envelope = std::make_shared<KvrRedEnvelopeAttachment>();
    auto call = std::make_shared<KvrAudioSessionAttachment>();
    auto sticker = std::make_shared<ZIZEChartletAttachment>();
    struct Case {
        const char* name;
        Converter::MessagePtr message;
        MessageType type;
        MessageSetting setting;
        std::string push;
    };
    // The checks below the loop pick rows by position (1 is the image, 13 the tip), so a new row
    // belongs at the end or the indexes must move with it. The "hand" row expects untouched
    // default settings, and it and "snapchat" have push lines without the nickname.
    const Case cases[] = {
        {"text", Converter::msgWithText("今晚一起？"), MessageType::Text, own, "阿杰：今晚一起？"},
        {"image", Converter::msgWithImage(ui::Image::filled(ui::Color::redColor())), MessageType::Image, own, "阿杰：发来了一张图片"},
        {"audio", Converter::msgWithAudio("/tmp/a.aac"), MessageType::Audio, own, "阿杰：发来了一段语音"},
        {"video", Converter::msgWithVideo("/tmp/v.mp4"), MessageType::Video, own, "阿杰：发来了一段视频"},
        {"location", Converter::msgWithLocation(ZIZELocationPoint({31.2, 121.5}, "外滩")), MessageType::Location, own, "阿杰：发来了一条位置信息"},
        {"card", Converter::msgWithUserCard(card), MessageType::Custom, own, "阿杰：发来了一个名片"},
        {"envelope", Converter::msgWithRedEnvelope(envelope), MessageType::Custom, own, "阿杰：发来了一个红包"},
        {"hand", Converter::msgWithJenKenPon(std::make_shared<ZIZEJanKenPonAttachment>()), MessageType::Custom, {}, "发来了猜拳信息"},
        {"snapchat", Converter::msgWithSnapchatAttachment(std::make_shared<ZIZESnapchatAttachment>()), MessageType::Custom,
         {.syncEnabled = false, .historyEnabled = false, .roamingEnabled = false}, "发来了阅后即焚"},
        {"file", Converter::msgWithFilePath("/tmp/docs/plan.pdf"), MessageType::File, own, "阿杰：发来了一个文件"},
        {"data", Converter::msgWithFileData("bytes", "txt"), MessageType::File, own, "阿杰：发来了一个文件"},
        {"sticker", Converter::msgWithChartletAttachment(sticker), MessageType::Custom, own, "阿杰：[贴图]"},
        {"whiteboard", Converter::msgWithWhiteboardAttachment(std::make_shared<ZIZEWhiteboardAttachment>()), MessageType::Custom, silent, ""},
        {"tip", Converter::msgWithTip("对方已加你为好友"), MessageType::Tip, silent, ""},
        {"call", Converter::msgWithAudioTip(call), MessageType::Custom, own, "阿杰：[语音通话]"},
    };
    for (const auto& c : cases) {
        // All rows share the same expectations, so the row name is what tells a failure apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message->messageType, c.type);
        EXPECT_EQ(c.message->setting.syncEnabled, c.setting.syncEnabled);
        EXPECT_EQ(c.message->setting.apnsEnabled, c.setting.apnsEnabled);
        EXPECT_EQ(c.message->setting.apnsWithPrefix, c.setting.apnsWithPrefix);
        EXPECT_EQ(c.message->setting.historyEnabled, c.setting.historyEnabled);
        EXPECT_EQ(c.message->setting.roamingEnabled, c.setting.roamingEnabled);
        EXPECT_EQ(c.message->apnsContent, c.push);
    }
    EXPECT_EQ(cases[0].message->text, "今晚一起？");
    // The pointer cast gives null for a wrong content type, which the next line turns into a test
    // failure; the reference casts further down would throw instead.
    const auto* image = dynamic_cast<const svc::im::ImageObject*>(cases[1].message->messageObject.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->displayName, "图片发送于2017-05-03 09:07");
    EXPECT_DOUBLE_EQ(image->compressQuality, 0.8);
    EXPECT_EQ(dynamic_cast<const svc::im::VideoObject&>(*cases[3].message->messageObject).displayName, "视频发送于2017-05-03 09:07");
    const auto& location = dynamic_cast<const svc::im::LocationObject&>(*cases[4].message->messageObject);
    EXPECT_EQ(location.title, "外滩");
    EXPECT_DOUBLE_EQ(location.latitude, 31.2);
    // Compares the pointers: the message must carry the very attachment it was given, not an equal
    // copy.
    EXPECT_EQ(cases[5].message->attachment(), card);
    EXPECT_EQ(dynamic_cast<const svc::im::FileObject&>(*cases[9].message->messageObject).displayName, "plan.pdf");
    // Raw bytes come without a file name, so one of 32 hex digits is made up and the extension
    // added.
    EXPECT_THAT(dynamic_cast<const svc::im::FileObject&>(*cases[10].message->messageObject).displayName,
                testing::MatchesRegex("[0-9a-f]{32}\\.txt"));
    EXPECT_EQ(cases[13].message->text, "对方已加你为好友");
    // An empty extension must not leave a dot at the end of the name.
    EXPECT_THAT(dynamic_cast<const svc::im::FileObject&>(*Converter::msgWithFileData("b", "")->messageObject).displayName,
                testing::MatchesRegex("[0-9a-f]{32}"));
}

} // namespace
} // namespace kvr::test
