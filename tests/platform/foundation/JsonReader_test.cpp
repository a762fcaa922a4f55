/*
 * Feeds JSON texts to the reader under size and depth limits and checks the fault, the reason
 * shown to people and the parsed value together. A failed read carries a discarded value, and
 * parse returns that value alone, so both entry points must agree on each case.
 */
#include "foundation/JsonReader.h"

#include <gtest/gtest.h>

namespace {

using ns::JsonReader;
using Fault = JsonReader::Fault;

// Opens and closes to the given depth: '[', ']' and 2 give "[[]]".
std::string nested(char open, char close, size_t depth)
{
    return std::string(depth, open) + std::string(depth, close);
}

// A count of 3 gives "[{},{},{}]"; the first object is written up front, so 0 and 1 both give one
// object.
std::string listOfObjects(size_t count)
{
    std::string text = "[{}";
    for (size_t i = 1; i < count; ++i)
        text += ",{}";
    return text + "]";
}

TEST(JsonReaderTest, RefusesTooLargeTooDeepAndMalformedTextWithTheReason)
{
    // Small enough to reach both edges: three nested arrays pass and four fail, and 65 blanks are
    // refused for their size before anyone asks whether they are JSON.
    const JsonReader::Limits strict{.maxBytes = 64, .maxDepth = 3};
    const struct {
        std::string text;
        JsonReader::Limits limits;
        Fault fault;
        std::string reason;
    } cases[] = {
        {R"({"type": 5, "data": {"a": [1, "二"]}})", {}, Fault::None, ""},
        {"12", strict, Fault::None, ""},
        {nested('[', ']', 3), strict, Fault::None, ""},
        {R"({"a": {"b": [1]}})", strict, Fault::None, ""},
        {nested('[', ']', 4), strict, Fault::TooDeep, "nested deeper than 3 levels"},
        {R"({"a": {"b": [[]]}})", strict, Fault::TooDeep, "nested deeper than 3 levels"},
        {std::string(65, ' '), strict, Fault::TooLarge, "larger than 64 bytes"},
        {nested('[', ']', 256), {}, Fault::None, ""},
        {nested('[', ']', 257), {}, Fault::TooDeep, "nested deeper than 256 levels"},
        // Deep enough to overflow the stack of any recursive reader, writer or destructor.
        {nested('[', ']', 200'000), {}, Fault::TooDeep, "nested deeper than 256 levels"},
        {std::string(200'000, '['), {}, Fault::TooDeep, "nested deeper than 256 levels"},
        {"{\"a\":" + nested('[', ']', 300) + "}", {}, Fault::TooDeep, "nested deeper than 256 levels"},
        // A long list of objects reads in one pass over it, not one per object.
        {listOfObjects(50'000), {}, Fault::None, ""},
        {"", {}, Fault::Malformed, "not JSON"},
        {R"({"a": )", {}, Fault::Malformed, "not JSON"},
        {"\"\xff\"", {}, Fault::Malformed, "not JSON"},
        {"[1] [2]", {}, Fault::Malformed, "not JSON"},
    };
    // The unclosed run of brackets must report TooDeep and not Malformed, so depth is judged
    // before the text's end is reached.
    for (const auto& c : cases) {
        const auto result = JsonReader::read(c.text, c.limits);
        // Shortened for the failure messages, since some cases are hundreds of thousands of bytes
        // long.
        const auto shown = c.text.substr(0, 40);
        EXPECT_EQ(result.fault, c.fault) << shown;
        EXPECT_EQ(result.reason(), c.reason) << shown;
        EXPECT_EQ(static_cast<bool>(result), c.fault == Fault::None) << shown;
        EXPECT_EQ(result.value.is_discarded(), c.fault != Fault::None) << shown;
        EXPECT_EQ(JsonReader::parse(c.text, c.limits).is_discarded(), c.fault != Fault::None) << shown;
    }
    EXPECT_EQ(JsonReader::parse(R"({"type": 5})"), (nlohmann::json{{"type", 5}}));
}

} // namespace
