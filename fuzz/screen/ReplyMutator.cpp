/*
 * Turns a JSON document into a changed text by spending fuzzer bytes. changedText() works on a
 * copy: each change() picks a place in it and rewrites the value there, and later changes act on
 * the result of earlier ones. Raw numbers travel as marked strings until withRawNumbers() unquotes
 * them in the finished text. The order of the Consume calls decides what an input means, so adding
 * or moving one alters what existing inputs do.
 */
#include "screen/ReplyMutator.h"

#include "foundation/JsonReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace fuzz {
namespace {

// A raw number is a string between these marks until the document is written out.
constexpr std::string_view kRawMark = "@@raw-number@@";

constexpr std::array<std::string_view, 8> kRawNumbers{
    "1e400", "-1e400", "123456789012345678901234567890", "-9223372036854775809", "18446744073709551616",
    "1e-400", "0.000000000000000000000000000001", "-0.0"};

// Odd texts, and the service's codes that the client acts on.
constexpr std::array<std::string_view, 28> kTexts{
    "", "0", "-1", "1.5", "abc", "null", "true", "99999999999999999999", "2024-13-45 25:61:61",
    "\xF0\x9F\x98\x80\xE5\xA4\xA7\xE7\xA5\x9E", "<b>&amp;</b>", "http://127.0.0.1:8035/files/upload/none.jpg",
    "8000", "8001", "8010", "8020", "8050", "8060", "8071", "8072", "8073", "8081", "8082", "8083", "8084", "8085", "8086", "8087"};

constexpr int kMaxChanges = 4;
constexpr std::size_t kShortText = 16;
constexpr std::size_t kMaxDocumentBytes = std::size_t{1} << 20;

} // namespace

std::string ReplyMutator::written(const nlohmann::json& document)
{
    // Compact, with non-ASCII characters left as they are; the replace handler matters because
    // dump() would otherwise throw on a string that is not valid UTF-8.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ReplyMutator::mutated(const nlohmann::json& original) { return changedText(original).value_or(written(original)); }

std::string ReplyMutator::mutated(const nlohmann::json& original, const std::string& originalText)
{
    return changedText(original).value_or(originalText);
}

nlohmann::json ReplyMutator::mutatedDocument(const nlohmann::json& original)
{
    const auto text = changedText(original);
    // Read back from the text rather than taken from the changed copy, in which raw numbers are
    // still marked strings.
    return text ? ns::JsonReader::parse(*text) : original;
}

std::optional<std::string> ReplyMutator::changedText(const nlohmann::json& original)
{
    // With no bytes left this gives 0, so an exhausted input leaves documents unchanged.
    const int changes = bytes_.ConsumeIntegralInRange(0, kMaxChanges);
    if (changes == 0 || bytes_.remaining_bytes() == 0)
        return std::nullopt;
    auto document = original;
    for (int i = 0; i < changes && bytes_.remaining_bytes() > 0; ++i)
        change(document);
    const auto text = written(document);
    // Measured while raw numbers still carry their marks. Giving up here leaves changed_ alone,
    // but the growth already spent stays spent.
    if (text.size() > kMaxDocumentBytes)
        return std::nullopt;
    changed_ = true;
    return withRawNumbers(text);
}

std::string ReplyMutator::withRawNumbers(std::string_view text)
{
    // One pass: a list grown from an element holding a raw number holds thousands of them, and
    // replacing each in place moved the rest of the text every time.
    const std::string mark = "\"" + std::string(kRawMark);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (auto at = text.find(mark); at != std::string_view::npos; at = text.find(mark, from)) {
        const auto begin = at + mark.size();
        const auto end = text.find('"', begin);
        out.append(text.substr(from, at - from)).append(text.substr(begin, end - begin));
        from = end + 1;
    }
    return out.append(text.substr(from));
}

// Goes down one level for each true drawn, and stops at a scalar, an empty container or the first
// false, so the root itself may be picked. The pointers hold only until the document is next
// restructured, which is why every change picks afresh.
ReplyMutator::Place ReplyMutator::pick(nlohmann::json& document)
{
    Place place{&document, nullptr, {}, 0};
    while (place.value->is_structured() && !place.value->empty() && bytes_.ConsumeBool()) {
        auto& container = *place.value;
        const auto index = bytes_.ConsumeIntegralInRange<std::size_t>(0, container.size() - 1);
        place.parent = &container;
        place.index = index;
        if (container.is_object()) {
            auto member = container.begin();
            std::advance(member, static_cast<std::ptrdiff_t>(index));
            place.key = member.key();
            place.value = &member.value();
        } else {
            place.value = &container[index];
        }
    }
    return place;
}

void ReplyMutator::change(nlohmann::json& document)
{
    const auto place = pick(document);
    auto& value = *place.value;
    switch (bytes_.ConsumeIntegralInRange(0, 7)) {
    case 0:
        // This may erase what `value` refers to, so nothing after the switch may use it.
        drop(place);
        break;
    case 1:
        value = otherType(value);
        break;
    case 2:
        value = number();
        break;
    case 3:
        value = text();
        break;
    case 4:
        // Anything that is not an object, scalars included, becomes an empty array.
        value = value.is_object() ? nlohmann::json::object() : nlohmann::json::array();
        break;
    case 5:
        value = grown(value);
        break;
    case 6:
        value = deepened(std::move(value));
        break;
    default:
        value = rawNumber();
        break;
    }
}

void ReplyMutator::drop(const Place& place)
{
    // The root has no container to be erased from, so it becomes null instead.
    if (!place.parent)
        *place.value = nullptr;
    else if (place.parent->is_object())
        place.parent->erase(place.key);
    else
        place.parent->erase(place.index);
}

nlohmann::json ReplyMutator::otherType(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        auto values = nlohmann::json::array();
        for (const auto& member : value)
            values.push_back(member);
        return values;
    }
    case nlohmann::json::value_t::array:
        // Only the first element survives: [7, 8] becomes {"0": 7}.
        return value.empty() ? nlohmann::json::object() : nlohmann::json{{"0", value.front()}};
    case nlohmann::json::value_t::string: {
        const auto& string = value.get_ref<const std::string&>();
        // A string whose content reads as JSON becomes that value; any other becomes a boolean.
        const auto read = ns::JsonReader::read(string);
        return read ? read.value : nlohmann::json(bytes_.ConsumeBool());
    }
    case nlohmann::json::value_t::null:
        return nlohmann::json::object();
    default:
        // A number or boolean is either quoted or wrapped: 5 becomes "5" or [5].
        return bytes_.ConsumeBool() ? nlohmann::json(written(value)) : nlohmann::json::array({value});
    }
}

nlohmann::json ReplyMutator::number()
{
    switch (bytes_.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return bytes_.ConsumeIntegral<std::int64_t>();
    case 1:
        return std::numeric_limits<std::uint64_t>::max();
    case 2:
        return std::numeric_limits<std::int64_t>::min();
    case 3:
        return -bytes_.ConsumeIntegralInRange<std::int64_t>(0, 1000);
    case 4:
        return bytes_.ConsumeFloatingPointInRange(-1e6, 1e6);
    default:
        return std::numeric_limits<double>::max();
    }
}

nlohmann::json ReplyMutator::text()
{
    if (bytes_.ConsumeBool())
        return std::string(kTexts[bytes_.ConsumeIntegralInRange<std::size_t>(0, kTexts.size() - 1)]);
    if (bytes_.ConsumeBool())
        return bytes_.ConsumeRandomLengthString(64);
    // Up to 64 KB, longer than any field; or a sign that the whole text is to be as long as a
    // reply may be (atLongest()).
    const int power = bytes_.ConsumeIntegralInRange(4, 17);
    const char fill = bytes_.ConsumeBool() ? 'x' : '9';
    atLongest_ = atLongest_ || power == 17;
    // Powers 16 and 17 both ask for 65536 characters; 17 also sets the flag, which stays set. An
    // untouched ordinary budget cuts that to 16384, and once it is spent a text still gets 16.
    const auto length = std::max(kShortText, std::min(std::size_t{1} << std::min(power, 16), growth_.left()));
    growth_.spend(length);
    return std::string(length, fill);
}

nlohmann::json ReplyMutator::grown(const nlohmann::json& list)
{
    // With nothing to repeat, the value is wrapped in a list of one: 5 becomes [5].
    if (!list.is_structured() || list.empty())
        return nlohmann::json::array({list});
    const auto& element = list.is_array() ? list.front() : list.begin().value();
    // Up to 131072 copies, as many as fit in what is left of the input's budget.
    const auto elementBytes = written(element).size() + 1;
    const auto fitting = std::max<std::size_t>(1, growth_.left() / elementBytes);
    const auto copies = std::min(std::size_t{1} << bytes_.ConsumeIntegralInRange(1, 17), fitting);
    growth_.spend(copies * elementBytes);
    // An object comes back as a list too, of copies of its first member's value.
    return nlohmann::json::array_t(copies, element);
}

nlohmann::json ReplyMutator::deepened(nlohmann::json value)
{
    // Goes up to 8 levels past the reader's default depth, so that both sides of the limit are
    // tried.
    const int depth = bytes_.ConsumeIntegralInRange(1, ns::JsonLimits::kDefaultDepth + 8);
    for (int i = 0; i < depth; ++i)
        value = bytes_.ConsumeBool() ? nlohmann::json::array({std::move(value)}) : nlohmann::json{{"result", std::move(value)}};
    return value;
}

nlohmann::json ReplyMutator::rawNumber()
{
    return std::string(kRawMark) + std::string(kRawNumbers[bytes_.ConsumeIntegralInRange<std::size_t>(0, kRawNumbers.size() - 1)]);
}

} // namespace fuzz
