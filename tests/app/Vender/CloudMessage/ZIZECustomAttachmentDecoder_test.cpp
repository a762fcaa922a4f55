#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

TEST(ZIZECustomAttachmentDecoderTest, DecodesTheTypesThatCarryTheirData)
{
    struct Case {
        std::string content;
        int type; // 0: no attachment
    };
    const Case cases[] = {
        {R"({"type":101,"data":{"request_model":{"play_order_id":"7"}}})", 101},
        {R"({"data":{},"type":"105"})", 105},
        {R"({"type":" 106abc","data":{"msg":"x"}})", 106},
        {R"({"type":5.9,"data":{"share_usertoken":"u"}})", 5},
        {R"({"type":6,"data":{"money":"1.00"}})", 6},
        {R"({"type":7,"data":{"msg":"通话时长 00:12"}})", 7},
        {R"({"type":102,"data":{}})", 102},
        {R"({"type":103,"data":{}})", 103},
        {R"({"type":104,"data":{}})", 104},
        {R"({"type":101})", 0},                  // no data
        {R"({"type":101,"data":"text"})", 0},    // data not an object
        {R"({"type":108,"data":{}})", 0},        // a type the client does not know
        {R"({"type":1e300,"data":{}})", 0},
        {R"({"type":null,"data":{}})", 0},
        {R"([101])", 0},
        {"", 0},
        {"{\"type\":101,\"data\":{\"msg\":\"\xff\"}}", 0}, // not UTF-8
    };
    ZIZECustomAttachmentDecoder decoder;
    for (const auto& [content, type] : cases) {
        const auto attachment = decoder.decodeAttachment(content);
        const auto* carrying = dynamic_cast<const ZIZEDataAttachment*>(attachment.get());
        EXPECT_EQ(carrying ? carrying->type() : 0, type) << content;
    }
}

TEST(ZIZECustomAttachmentDecoderTest, EncodesCompactAndDecodesBack)
{
    KvrRedEnvelopeAttachment envelope;
    envelope.ext = {{"money", "8.88"}, {"envelopeId", 42}};
    const auto content = envelope.encode();
    ASSERT_TRUE(content);
    EXPECT_EQ(*content, R"({"data":{"envelopeId":42,"money":"8.88"},"type":6})");
    const auto decoded = ZIZECustomAttachmentDecoder().decodeAttachment(*content);
    ASSERT_TRUE(std::dynamic_pointer_cast<KvrRedEnvelopeAttachment>(decoded));
    EXPECT_EQ(std::dynamic_pointer_cast<KvrRedEnvelopeAttachment>(decoded)->ext, envelope.ext);

    envelope.ext = nlohmann::json::array();
    EXPECT_FALSE(envelope.encode());
    EXPECT_FALSE(ZIZECustomAttachmentDecoder::checkAttachment(&envelope));
    envelope.ext = {{"money", "\xff"}};
    EXPECT_FALSE(envelope.encode());
}

} // namespace
} // namespace kvr::test
