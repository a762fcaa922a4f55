/*
 * Follows chat attachments from JSON text to typed objects and back, then checks what those
 * objects tell a message cell. Content goes through decodeAttachment, typeOf turns the resulting
 * object into a number, and a table compares it with the expected type. Encoded content is
 * compared as exact text, so key order and spacing matter too. The loose JSON readers are tested
 * on their own with one object of mixed values. The cell tests change the shared screen and read
 * images and text measurements, so they run on the AppTest fixture, while the decoder tests need
 * no fixture.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/Category/NSDictionary+ZIZEJson.h"
#include "Vender/CloudMessage/KvrMessage/ZIZEChartletAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"
#include "Vender/CloudMessage/KvrMessage/ZIZEJanKenPonAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESnapchatAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZEWhiteboardAttachment.h"

#include "ui/Font.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kvr::test {
namespace {

/// The decoded attachment's type number, 0 for none.
int typeOf(const std::shared_ptr<svc::im::CustomAttachment>& attachment)
{
    // Attachments that carry their own type number are asked first; 5, 6, 7 and the numbers from
    // 101 up can come only from here. A null attachment fails this cast and the ones below, so it
    // ends as 0.
    if (const auto* carrying = dynamic_cast<const ZIZEDataAttachment*>(attachment.get()))
        return carrying->type();
    if (std::dynamic_pointer_cast<ZIZEJanKenPonAttachment>(attachment))
        return 1;
    if (std::dynamic_pointer_cast<ZIZESnapchatAttachment>(attachment))
        return 2;
    if (std::dynamic_pointer_cast<ZIZEChartletAttachment>(attachment))
        return 3;
    if (std::dynamic_pointer_cast<ZIZEWhiteboardAttachment>(attachment))
        return 4;
    return 0;
}

// Builds type 101 content whose data is a list nested `depth` deep: nested(2) gives
// {"type":101,"data":[[]]}. The surrounding object adds one more level, so nested(31) is 32 levels
// deep in all.
std::string nested(int depth)
{
    return R"({"type":101,"data":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Holds the decoder to its rule that content yields either a complete attachment or nothing, with
// no exception for broken text, wrong shapes or unknown types.
TEST(ZIZECustomAttachmentDecoderTest, ContentDecodesToItsTypeOrToNothing)
{
    struct Case {
        std::string content;
        int type; // 0: unsupported
    };
    // The type is read loosely: "5" is 5, " 106abc" is 106 and 6.9 is 6, while 1e300 fits no type.
    // The data is stricter: value 4 and flag 2 are refused, and type 3 needs both catalog and
    // chartlet. Type 2 decodes even without data, type 101 does not. The row with 70 * 1024
    // letters is well-formed JSON with a known type, so it is refused for its size alone, and the
    // \xff row because that byte is not UTF-8.
    const Case cases[] = {
        {R"({"type":"5","data":{}})", 5},
        {R"({"data":{"value":2},"type":1})", 1},
        {R"({"type":1,"data":{"value":"2"}})", 1},
        {R"({"type":1,"data":{"value":4}})", 0},
        {R"({"type":4,"data":{"flag":2}})", 0},
        {R"({"type":4,"data":{"flag":1}})", 4},
        {R"({"type":3,"data":{"catalog":"x"}})", 0},
        {R"({"type":3,"data":{"catalog":"x","chartlet":"y"}})", 3},
        {R"({"type":2,"data":{}})", 2},
        {R"({"type":2})", 2},
        {R"({"type":8,"data":{}})", 0},
        {R"({"type":107,"data":{}})", 0},
        {R"({"type":101})", 0},
        {R"({"type":101,"data":[]})", 0},
        {R"({"type":102,"data":{}})", 102},
        {R"({"type":" 106abc","data":{"msg":"x"}})", 106},
        {R"({"type":6.9,"data":{}})", 6},
        {R"({"type":1e300,"data":{}})", 0},
        {R"({"data":{}})", 0},
        {"[]", 0},
        {"", 0},
        {"not json", 0},
        {"{\"type\":101,\"data\":{\"msg\":\"\xff\"}}", 0},
        {R"({"type":105,"data":{"msg":")" + std::string(70 * 1024, 'x') + "\"}}", 0},
        {nested(31), 0}, // data a list: nested fine, still refused
        {nested(40), 0},
        {R"({"type":2,"data":{"md5":"../a","fired":"YES"}})", 2},
    };
    ZIZECustomAttachmentDecoder decoder;
    // One decoder serves all rows, so an earlier refusal must not change a later answer. The
    // content is cut to 80 bytes to keep the row of 71,680 letters out of a failure message.
    for (const auto& [content, type] : cases)
        EXPECT_EQ(typeOf(decoder.decodeAttachment(content)), type) << content.substr(0, 80);
}

TEST(ZIZECustomAttachmentDecoderTest, FieldsAreReadByTheHelpers)
{
    ZIZECustomAttachmentDecoder decoder;
    // The value arrives as the string "2" and must be stored as the number 2.
    const auto hand = std::dynamic_pointer_cast<ZIZEJanKenPonAttachment>(decoder.decodeAttachment(R"({"type":1,"data":{"value":"2"}})"));
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->value, 2);

    // Each field arrives in a form other than the plain one: "YES" has to count as true, and the
    // number 7 has to become the text "7". The md5 is kept exactly as received, and only
    // filepath() judges whether it can name a file.
    const auto picture = std::dynamic_pointer_cast<ZIZESnapchatAttachment>(
        decoder.decodeAttachment(R"({"type":2,"data":{"md5":"../a","fired":"YES","url":7}})"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->md5, "../a");
    EXPECT_EQ(picture->url, "7");
    EXPECT_TRUE(picture->isFired());
    EXPECT_FALSE(picture->filepath()) << "a peer's md5 that is no digest names no file";

    // Absent keys leave md5 and url unset instead of turning them into empty strings, and fired
    // falls back to false.
    const auto empty = std::dynamic_pointer_cast<ZIZESnapchatAttachment>(decoder.decodeAttachment(R"({"type":2,"data":{}})"));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->md5);
    EXPECT_FALSE(empty->url);
    EXPECT_FALSE(empty->isFired());
}

// Compares the encoded text of types 1 to 7 character by character, then decodes it and encodes it
// again, which must give the same text.
TEST(ZIZECustomAttachmentDecoderTest, EveryTypeEncodesCompactlyAndDecodesBack)
{
    ZIZEJanKenPonAttachment hand;
    hand.value = 3;
    // Left untouched to show how missing fields are written: md5 becomes an empty string, while
    // url is left out altogether.
    ZIZESnapchatAttachment picture;
    ZIZESnapchatAttachment uploaded;
    uploaded.md5 = "0123456789ABCDEF0123456789ABCDEF";
    uploaded.url = "https://files.test/a.jpg";
    uploaded.setIsFired(true);
    ZIZEChartletAttachment sticker;
    sticker.chartletCatalog = "ajmd";
    sticker.chartletId = "ajmd001";
    ZIZEChartletAttachment unset;
    ZIZEWhiteboardAttachment whiteboard;
    whiteboard.flag = 1;
    KvrUserCardAttachment card;
    card.ext = {{"share_usertoken", "u1"}};
    KvrRedEnvelopeAttachment envelope;
    envelope.ext = {{"money", "8.88"}, {"envelopeId", 42}};
    KvrAudioSessionAttachment call;
    call.ext = {{"msg", "通话时长 00:12"}};

    const std::pair<const svc::im::CustomAttachment*, std::string> cases[] = {
        {&hand, R"({"data":{"value":3},"type":1})"},
        {&picture, R"({"data":{"fired":false,"md5":""},"type":2})"},
        {&uploaded, R"({"data":{"fired":true,"md5":"0123456789ABCDEF0123456789ABCDEF","url":"https://files.test/a.jpg"},"type":2})"},
        {&sticker, R"({"data":{"catalog":"ajmd","chartlet":"ajmd001"},"type":3})"},
        {&unset, R"({"data":{"catalog":"","chartlet":""},"type":3})"},
        {&whiteboard, R"({"data":{"flag":1},"type":4})"},
        {&card, R"({"data":{"share_usertoken":"u1"},"type":5})"},
        {&envelope, R"({"data":{"envelopeId":42,"money":"8.88"},"type":6})"},
        {&call, R"({"data":{"msg":"通话时长 00:12"},"type":7})"},
    };
    ZIZECustomAttachmentDecoder decoder;
    for (const auto& [attachment, content] : cases) {
        // A fatal check, because decoding is pointless once the text differs from the expected
        // content.
        ASSERT_EQ(attachment->encode(), content);
        const auto decoded = decoder.decodeAttachment(content);
        // The empty sticker can be encoded, but it is exempt from the way back: type 3 content is
        // accepted only with a usable catalog and chartlet.
        if (attachment != &unset) {
            ASSERT_TRUE(decoded) << content;
            EXPECT_EQ(decoded->encode(), content);
        }
    }
    envelope.ext = nullptr;
    EXPECT_FALSE(envelope.encode()) << "no data, no text";
    // The byte \xff is not valid UTF-8, which JSON text requires, so encode has to answer empty
    // here and must not let the library's exception out.
    envelope.ext = {{"money", "\xff"}};
    EXPECT_FALSE(envelope.encode());
}

// Covers the lenient readers under the decoder: each converts what it finds as far as it can, and
// answers empty, false or 0 when it can't.
TEST(ZIZECustomAttachmentDecoderTest, JsonHelpersReadEveryType)
{
    // The braces decide the JSON type. A list whose elements are all pairs starting with a string
    // becomes an object, so {{"a", 1}} is {"a":1}, whereas {"a", "b"} and {"a", 1} become arrays.
    const nlohmann::json data = {{"sign", " -007"}, {"no", "no"}, {"yes", "YES"}, {"zero", 0.0}, {"digits", "12abc"},
                                 {"negative", -3.9}, {"huge", 1e20}, {"object", {{"a", 1}}}, {"flag", true},
                                 {"texts", {"a", "b"}}, {"mixed", {"a", 1}}};
    // What each reader must answer for one key; text is nullopt where the value has no text form
    // or the key is missing.
    struct Case {
        const char* key;
        std::optional<std::string> text;
        bool flag;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double real;
    };
    // Numbers in strings are read from the front: " -007" gives -7 and "12abc" gives 12, while
    // "YES" is true as a flag but 0 as a number. Out-of-range values stop at the nearest limit: -7
    // and -3.9 become 0 when unsigned, and 1e20 becomes the maximum of both 64-bit types, about
    // 9.2e18 and 1.8e19. Fractions are cut toward zero, so -3.9 is -3.
    const Case cases[] = {
        {"sign", " -007", true, -7, 0, -7},
        {"no", "no", false, 0, 0, 0},
        {"yes", "YES", true, 0, 0, 0},
        {"zero", "0", false, 0, 0, 0},
        {"digits", "12abc", true, 12, 12, 12},
        {"negative", "-3.9", true, -3, 0, -3.9},
        {"huge", "100000000000000000000", true, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::uint64_t>::max(), 1e20},
        {"object", std::nullopt, false, 0, 0, 0},
        {"flag", "1", true, 1, 1, 1},
        {"missing", std::nullopt, false, 0, 0, 0},
    };
    using namespace zizejson;
    for (const auto& c : cases) {
        // All rows share the checks below, so the key has to be added to a failure to tell which
        // row it came from.
        SCOPED_TRACE(c.key);
        EXPECT_EQ(jsonString(data, c.key), c.text);
        EXPECT_EQ(jsonBool(data, c.key), c.flag);
        EXPECT_EQ(jsonInteger(data, c.key), c.integer);
        // Shares the expected column with jsonInteger, as both must reach the full 64-bit range; a
        // 32-bit result would fail on the "huge" row.
        EXPECT_EQ(jsonLongLong(data, c.key), c.integer);
        EXPECT_EQ(jsonUnsignedLongLong(data, c.key), c.unsignedInteger);
        EXPECT_DOUBLE_EQ(jsonDouble(data, c.key), c.real);
    }
    EXPECT_EQ(jsonDict(data, "object"), (nlohmann::json{{"a", 1}}));
    EXPECT_FALSE(jsonDict(data, "texts"));
    EXPECT_EQ(jsonArray(data, "mixed"), (nlohmann::json{"a", 1}));
    EXPECT_EQ(jsonStringArray(data, "texts"), (std::vector<std::string>{"a", "b"}));
    // A single element that is no string refuses the whole list; the strings in it are not
    // returned on their own.
    EXPECT_FALSE(jsonStringArray(data, "mixed"));
    EXPECT_FALSE(jsonString(nlohmann::json::array(), "sign")) << "not an object";
}

class AttachmentCellTest : public AppTest {};

// Walks through the four answers a cell asks an attachment for: the view name, the insets, the
// size and the text. The first two also depend on the message's direction and session kind, the
// card's width on the screen.
TEST_F(AttachmentCellTest, CellAnswersFollowTypeDirectionSessionAndScreen)
{
    // Makes a message with a direction and a session kind but no attachment, since the attachment
    // under test is called directly.
    auto message = [](bool outgoing, svc::im::SessionType kind) {
        svc::im::Message made;
        made.isOutgoingMsg = outgoing;
        made.session.sessionType = kind;
        return made;
    };
    using SessionKind = svc::im::SessionType;
    // Outgoing and incoming bubbles use the same numbers with the second and fourth exchanged, so
    // the wide 8 changes sides with the direction.
    const ui::EdgeInsets outgoingBubble{3, 3, 3, 8};
    const ui::EdgeInsets incomingBubble{3, 8, 3, 3};
    const ui::EdgeInsets chatRoom{15, 12, 0, 0};

    KvrUserCardAttachment card;
    KvrRedEnvelopeAttachment envelope;
    ZIZEJanKenPonAttachment hand;
    hand.value = 2;
    ZIZESnapchatAttachment picture;
    ZIZEWhiteboardAttachment started;
    ZIZEWhiteboardAttachment ended;
    ended.flag = 1;
    // Flag 5 is neither the untouched flag of `started` nor the 1 of `ended`. Such a whiteboard
    // names no content view and has an empty text, yet keeps the insets of a running one.
    ZIZEWhiteboardAttachment other;
    other.flag = 5;

    struct Case {
        ZIZECustomAttachmentInfo* info;
        bool outgoing;
        SessionKind kind;
        std::optional<std::string> content;
        ui::EdgeInsets insets;
    };
    // A chat room overrides the direction for the card, the envelope and the hand, but not for the
    // snapchat picture, which keeps its incoming bubble there. A whiteboard loses its insets once
    // it has ended.
    const Case cases[] = {
        {&card, true, SessionKind::P2P, "KvrUserCardContentView", outgoingBubble},
        {&card, false, SessionKind::Team, "KvrUserCardContentView", incomingBubble},
        {&card, false, SessionKind::ChatRoom, "KvrUserCardContentView", chatRoom},
        {&envelope, true, SessionKind::ChatRoom, "KvrRedEnvelopeContentView", chatRoom},
        {&envelope, false, SessionKind::P2P, "KvrRedEnvelopeContentView", incomingBubble},
        {&hand, true, SessionKind::P2P, "ZIZESessionJankenponContentView", outgoingBubble},
        {&hand, true, SessionKind::ChatRoom, "ZIZESessionJankenponContentView", chatRoom},
        {&picture, false, SessionKind::ChatRoom, "ZIZESessionSnapchatContentView", incomingBubble},
        {&started, true, SessionKind::P2P, "ZIZESessionWhiteBoardContentView", {11, 11, 9, 15}},
        {&started, false, SessionKind::P2P, "ZIZESessionWhiteBoardContentView", {11, 15, 9, 9}},
        {&ended, false, SessionKind::P2P, "ZazSessionNotificationContentView", {}},
        {&other, true, SessionKind::P2P, std::nullopt, {11, 11, 9, 15}},
    };
    for (const auto& c : cases) {
        const auto made = message(c.outgoing, c.kind);
        EXPECT_EQ(c.info->cellContent(made), c.content);
        EXPECT_EQ(c.info->contentViewInsets(made), c.insets);
    }

    const auto incoming = message(false, SessionKind::P2P);
    // The card's width follows the screen, not the 300 passed in: 231 on screens 375 and 414 wide,
    // 200 on both screens 320 wide, whatever their height.
    for (const auto& [size, scale, width] : {std::tuple{ui::Size{375, 667}, 2.0, 231.0}, {ui::Size{414, 736}, 3.0, 231.0},
                                             {ui::Size{320, 568}, 2.0, 200.0}, {ui::Size{320, 480}, 2.0, 200.0}}) {
        ui::Screen::main().set(size, scale);
        EXPECT_EQ(card.contentSize(incoming, 300), (ui::Size{width, 90})) << size.height;
    }
    // The screen is shared, so it is reset here; otherwise the sizes below would be worked out for
    // the 320 by 480 screen the loop ended with.
    ui::Screen::main().reset();
    EXPECT_EQ(envelope.contentSize(incoming, 300), (ui::Size{193, 60}));
    EXPECT_EQ(ended.contentSize(incoming, 320), (ui::Size{320, 40}));
    EXPECT_EQ(hand.contentSize(incoming, 320), hand.showCoverImage()->size());
    EXPECT_EQ(*hand.showCoverImage()->name(), "custom_msg_jan");

    const auto icon = ui::Image::named("icon_whiteboard_session_msg")->size().width;
    // The chat label's fitting: the measured text rounded up, 2 wider and 4 higher on one line.
    const auto text = ui::TextMeasurer::shared().measure("我发起了白板演示", ui::Font::systemFont(16), 375 - 158);
    // The label and the icon stand side by side with 10 more in width. A text measured as 127.2 by
    // 19.1 with an icon 20 wide would give 128 + 2 + 20 + 10 = 160 by 20 + 4 = 24.
    EXPECT_EQ(started.contentSize(incoming, 320),
              (ui::Size{std::ceil(text.width) + 2 + icon + 10, std::ceil(text.height) + 4}));
    EXPECT_EQ(started.formatedMessage(), "我发起了白板演示");
    EXPECT_EQ(ended.formatedMessage(), "白板演示已结束");
    EXPECT_EQ(other.formatedMessage(), "");
}

// The cover depends on two things, the direction of the message last seen and whether the picture
// has fired, and is chosen again when either changes.
TEST_F(AttachmentCellTest, SnapchatCoverFollowsDirectionAndFiring)
{
    ZIZESnapchatAttachment picture;
    EXPECT_EQ(*picture.showCoverImage()->name(), "session_snapchat_other_unread");
    svc::im::Message outgoing;
    outgoing.isOutgoingMsg = true;
    // Taken before contentSize sees the outgoing message, because that call also switches the
    // cover from the "other" picture to the "self" one. The cell is 5 wider than the cover.
    const auto cover = picture.showCoverImage()->size();
    EXPECT_EQ(picture.contentSize(outgoing, 320), (ui::Size{cover.width + 5, cover.height}));
    EXPECT_EQ(*picture.showCoverImage()->name(), "session_snapchat_self_unread");
    picture.setIsFired(true);
    EXPECT_EQ(*picture.showCoverImage()->name(), "session_snapchat_self_readed");
    picture.setShowCoverImage(nullptr);
    picture.setIsFired(true); // no change: the cover is not chosen again
    EXPECT_EQ(*picture.showCoverImage()->name(), "session_snapchat_self_readed") << "an empty cover is chosen on use";

    ZIZEJanKenPonAttachment hand;
    // Set directly, past the decoder's check of the value; a value without a picture must give no
    // cover.
    hand.value = 9;
    EXPECT_FALSE(hand.showCoverImage());
}

} // namespace
} // namespace kvr::test
