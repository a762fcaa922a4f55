/*
 * Checks percent coding, trimming, searching, RC4, colour parsing and MD5 on UTF-8 strings. The
 * encoding table is run in both directions, and RC4 results are compared as hex because the raw
 * bytes need not be readable text. Bad input gives a fixed result rather than an error: malformed
 * escapes stay, an empty key gives no value and unreadable colours give grey.
 */
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kvr::zv {
namespace {

TEST(UrlEncodeTest, EscapesEverythingButUnreservedCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"a b", "a%20b"},
        {"张三", "%E5%BC%A0%E4%B8%89"},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(urlEncode(text), encoded) << text;
        EXPECT_EQ(URLDecodedString(encoded), text) << encoded;
    }
}

TEST(UrlDecodeTest, KeepsPlusSignsAndMalformedEscapes) {
    // A bad escape is copied as it stands and decoding goes on behind it, so %41 after %zz still
    // becomes A. The byte FF is never valid in UTF-8 and turns into the replacement character.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a+b", "a+b"},
        {"100%", "100%"},
        {"%2", "%2"},
        {"%zz%41", "%zzA"},
        {"%e5%bc%a0", "张"},
        {"%FF", "\uFFFD"},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(URLDecodedString(text), decoded) << text;
    }
}

TEST(ZvTest, TrimsAndFindsText) {
    // The ideographic space U+3000 is trimmed too, but the space between the two characters stays.
    EXPECT_EQ(trim(" \t\n 张 三\u3000\r\n"), "张 三");
    EXPECT_TRUE(isNullOrEmpty(" \n\t"));
    EXPECT_TRUE(isNullOrEmpty(""));
    EXPECT_FALSE(isNullOrEmpty(" a "));
    EXPECT_EQ(indexOf("张三abc", "ab"), 2);
    // The result counts UTF-16 units: the one emoji before "ab" takes two.
    EXPECT_EQ(indexOf("😀ab", "ab"), 2);
    EXPECT_EQ(indexOf("abc", "x"), -1);
    EXPECT_EQ(indexOf("abc", ""), -1);
}

std::string hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char byte : bytes) {
        // Without the cast a byte from 0x80 up would be negative where char is signed, and the
        // shifted value would index before the table.
        text += kDigits[static_cast<unsigned char>(byte) >> 4];
        text += kDigits[static_cast<unsigned char>(byte) & 0x0F];
    }
    return text;
}

TEST(Rc4Test, GivesThePublishedCipherBytes) {
    const struct {
        std::string key;
        std::string text;
        std::string cipher;
    } cases[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
        {"Key", "", ""},
    };
    for (const auto& c : cases) {
        const auto bytes = rc4(c.text, c.key);
        ASSERT_TRUE(bytes) << c.key;
        EXPECT_EQ(hex(*bytes), c.cipher) << c.key;
    }
    // An empty key has no bytes to mix into the cipher state, so there is no result, whereas the
    // empty text above still gives an empty one.
    EXPECT_EQ(rc4("Plaintext", ""), std::nullopt);
}

TEST(Rc4Test, ReadsUnitsModulo256AndGivesOneCharacterPerByte) {
    // "你好" is U+4F60 U+597D, low bytes "`}"; "钥" is U+94A5, low byte that of "¥" (U+00A5).
    EXPECT_EQ(rc4("你好", "钥"), rc4("`}", "¥"));
    const std::string longKey(300, 'k');
    // Key set-up has 256 steps and reads one key byte in each, so the last 44 of the 300 have no
    // effect.
    EXPECT_EQ(rc4("text", longKey), rc4("text", longKey.substr(0, 256)));

    const auto cipherText = rc4String("Attack at dawn é", "Secret");
    ASSERT_TRUE(cipherText);
    // Running RC4 again with the same key undoes it. The é survives because U+00E9 fits in one
    // byte; a character above U+00FF would come back as its low byte.
    EXPECT_EQ(rc4String(*cipherText, "Secret"), "Attack at dawn é");
    EXPECT_EQ(rc4String("x", ""), std::nullopt);
}

} // namespace
} // namespace kvr::zv

namespace kvr::zv {
namespace {

TEST(ZvTest, ColoursComeFromSixHexDigitsOnly) {
    const ui::Color grey = ui::Color::grayColor();
    // Outer blanks and a 0x or 0X prefix are dropped before the digits are counted, so 0X12345 has
    // five and gives grey. B9 is 185 and EF is 239.
    const std::vector<std::pair<std::string, ui::Color>> cases = {
        {"0XFF0000", {1, 0, 0, 1}},
        {"ff0000", {1, 0, 0, 1}},
        {" 00ff00 \n", {0, 1, 0, 1}},
        {"0x00b9ef", {0, 185 / 255.0, 239 / 255.0, 1}},
        {"#ff0000", grey},
        {"12345", grey},
        {"1234567", grey},
        {"0X12345", grey},
        {"0X", grey},
        {"GG0000", grey},
        {"", grey},
    };
    for (const auto& [text, color] : cases) {
        EXPECT_EQ(toColor(text), color) << text;
    }
}

TEST(ZvTest, Md5HashIsUpperCaseHex) {
    EXPECT_EQ(md5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(md5Hash("柯"), "DBDB6639A1A40B48D7B9B849A9C7FA06");
}

} // namespace
} // namespace kvr::zv
