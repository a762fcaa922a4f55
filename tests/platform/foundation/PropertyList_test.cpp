/*
 * Property lists in XML and binary form are read into JSON, and input that is malformed, too large
 * or too deep gives an empty result. The last test covers ns::LruCache, a separate container with
 * a fixed capacity.
 */
#include "foundation/LruCache.h"
#include "foundation/PropertyList.h"

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string xml(const std::string& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0">)" + body + "</plist>";
}

TEST(PropertyListTest, XmlAndBinaryListsReadAsJson)
{
    const auto read = ns::PropertyList::read(
        xml("<array><dict><key>id</key><string>默认</string><key>n</key><integer>3</integer><key>r</key><real>1.5</real>"
            "<key>on</key><true/><key>raw</key><data>AAE=</data></dict></array>"));
    ASSERT_TRUE(read);
    // Binary data has no JSON counterpart and reads as null, but its key stays.
    EXPECT_EQ(*read, nlohmann::json::parse(R"([{"id":"默认","n":3,"r":1.5,"on":true,"raw":null}])"));

    plist_t root = plist_new_dict();
    // The dictionary takes over the new string node, so freeing the root frees both.
    plist_dict_set_item(root, "tag", plist_new_string("[微笑]"));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    // The length is passed because a binary list may hold zero bytes, and the bytes are copied
    // before libplist's buffer is freed.
    const auto binary = ns::PropertyList::read(std::string(bytes, length));
    plist_to_bin_free(bytes);
    ASSERT_TRUE(binary);
    EXPECT_EQ(*binary, (nlohmann::json{{"tag", "[微笑]"}}));
}

TEST(PropertyListTest, ForeignOversizedAndDeepInputGivesNothing)
{
    std::string deep;
    for (int level = 0; level < 40; ++level)
        deep = "<array>" + deep + "</array>";
    // In turn: empty input, text that is no list, XML cut short, 40 nested arrays, and one byte
    // more than the size limit.
    for (const std::string& bytes : {std::string(), std::string("not a list"), xml("<array><dict>"), xml(deep),
                                     std::string(ns::PropertyList::kMaxBytes + 1, ' ')})
        EXPECT_FALSE(ns::PropertyList::read(bytes)) << bytes.substr(0, 60);
    EXPECT_FALSE(ns::PropertyList::readFile("/nonexistent/emoji.plist"));
}

TEST(LruCacheTest, TheLeastRecentlyUsedValueGoesFirst)
{
    ns::LruCache<std::string, int> cache(2);
    cache.put("a", 1);
    cache.put("b", 2);
    EXPECT_EQ(cache.get("a"), 1); // "b" is now the least recently used
    // The cache holds two values, so adding a third drops "b", while "a" stays because it was just
    // read.
    cache.put("c", 3);
    EXPECT_FALSE(cache.get("b"));
    EXPECT_EQ(cache.get("a"), 1);
    EXPECT_EQ(cache.get("c"), 3);
    // Putting a key that is already there replaces its value and drops nothing, so the size stays
    // 2.
    cache.put("c", 4);
    EXPECT_EQ(cache.get("c"), 4);
    EXPECT_EQ(cache.size(), 2U);
}

} // namespace
