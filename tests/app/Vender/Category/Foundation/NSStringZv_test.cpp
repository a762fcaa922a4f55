#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(trim(" \t\n 张 三\u3000\r\n"), "张 三");
    EXPECT_TRUE(isNullOrEmpty(" \n\t"));
    EXPECT_TRUE(isNullOrEmpty(""));
    EXPECT_FALSE(isNullOrEmpty(" a "));
    EXPECT_EQ(indexOf("张三abc", "ab"), 2);
    EXPECT_EQ(indexOf("😀ab", "ab"), 2);
    EXPECT_EQ(indexOf("abc", "x"), -1);
    EXPECT_EQ(indexOf("abc", ""), -1);
}

} // namespace
} // namespace kvr::zv
