/*
 * Checks text encodings and identifiers against fixed expectations: digests as lower-case hex,
 * Base64 in both directions, fresh UUIDs and URLs made from loose text. Decoding and URL building
 * return an optional, so bad or absent input shows up as no value.
 */
#include "foundation/Base64.h"
#include "foundation/Digest.h"
#include "foundation/PercentEncoding.h"
#include "foundation/Uuid.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DigestTest, KnownVectors)
{
    EXPECT_EQ(ns::Digest::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ns::Digest::md5Hex("123456"), "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(ns::Digest::md5Hex("密码"), "a8105204604a0b11e916f3879aae3b0b");
    EXPECT_EQ(ns::Digest::sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(ns::Digest::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The length is passed because a plain literal would end at the zero byte; the digest must
    // cover all three bytes.
    EXPECT_EQ(ns::Digest::sha1Hex(std::string("a\0b", 3)), "4a3dec2d1f8245280855c42db0ee4239f917fdb8");
}

TEST(Base64Test, EncodesWithPaddingAndNoLineBreaks)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xfb\xff", "+/8="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ns::Base64::encode(bytes), text);
        EXPECT_EQ(ns::Base64::decode(text), bytes);
    }
    // 1000 bytes make 334 groups of three, the last one padded, and 334 * 4 gives the 1336
    // characters expected below.
    const std::string longInput(1000, '\x7f');
    const auto encoded = ns::Base64::encode(longInput);
    EXPECT_EQ(encoded.size(), 1336u);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(ns::Base64::decode(encoded), longInput);
}

TEST(Base64Test, RejectsMalformedText)
{
    // Decoding is strict: missing or surplus padding, padding in the middle, blanks, a trailing
    // newline and foreign characters each refuse the whole text.
    for (const char* text : {"Zg", "Zg=", "Z===", "====", "Zm 9v", "Zm9v\n", "Z=g=", "Zm9*"})
        EXPECT_FALSE(ns::Base64::decode(text).has_value()) << text;
}

bool isUpperCaseVersionFourUuid(const std::string& text)
{
    // The length test must come first, since it makes the reads at 14 (version digit) and 19
    // (variant digit) valid.
    if (text.size() != 36 || text[14] != '4' || std::string_view("89AB").find(text[19]) == std::string_view::npos)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : std::string_view("0123456789ABCDEF").find(text[i]) == std::string_view::npos)
            return false;
    }
    return true;
}

TEST(UuidTest, UpperCaseVersionFourAndFresh)
{
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const auto uuid = ns::Uuid::make();
        EXPECT_TRUE(isUpperCaseVersionFourUuid(uuid)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 50u);
    // Tests the checker itself: length, dashes, version and variant are right here, so the
    // lower-case letters are what it must refuse.
    EXPECT_FALSE(isUpperCaseVersionFourUuid("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
}

TEST(UrlFromTextTest, EncodesWhatAQueryCannotHoldAndKeepsWholeEscapes)
{
    // A percent sign stays when two hex digits follow it and is escaped otherwise: "%20" is kept,
    // while the cut-off "%2" at the end becomes "%252". Empty text gives no URL, just as absent
    // text does.
    const std::tuple<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"http://h/a b.jpg", "http://h/a%20b.jpg"},
        {"http://h/头像.jpg", "http://h/%E5%A4%B4%E5%83%8F.jpg"},
        {"http://h/a#b.jpg", "http://h/a%23b.jpg"},
        {"http://h/a%20b.jpg", "http://h/a%20b.jpg"},
        {"http://h/100%.jpg?x=%2", "http://h/100%25.jpg?x=%252"},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, url] : cases)
        EXPECT_EQ(ns::urlFromText(text), url) << text.value_or("(none)");
}

} // namespace
