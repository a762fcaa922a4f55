// A field read from an outside object is taken only when it is of the kind asked for.
#include "foundation/JsonFields.h"

#include <gtest/gtest.h>

namespace {

// Both readers check the kind and never convert. A wrong kind, a null and a missing key look the
// same to the caller.
TEST(JsonFieldsTest, AFieldOfAnotherKindOrOutsideAnObjectIsNothing)
{
    const auto object = nlohmann::json::parse(R"({"text": "你好", "number": 7, "fraction": 7.5, "null": null})");
    // Must be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(ns::json::textAt(object, "text"), nullptr);
    EXPECT_EQ(*ns::json::textAt(object, "text"), "你好");
    EXPECT_EQ(ns::json::integerAt(object, "number"), 7);
    for (const char* key : {"number", "null", "missing"})
        EXPECT_EQ(ns::json::textAt(object, key), nullptr) << key;
    // 7.5 is refused, not cut to 7.
    for (const char* key : {"text", "fraction", "null", "missing"})
        EXPECT_EQ(ns::json::integerAt(object, key), std::nullopt) << key;
    // The array holds "text" as an element, which must not be mistaken for a key.
    for (const auto& notAnObject : {nlohmann::json::array({"text"}), nlohmann::json("text"), nlohmann::json()}) {
        EXPECT_EQ(ns::json::textAt(notAnObject, "text"), nullptr) << notAnObject;
        EXPECT_EQ(ns::json::integerAt(notAnObject, "text"), std::nullopt) << notAnObject;
    }
}

} // namespace
