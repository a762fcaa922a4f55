#pragma once
// Structural changes to a real JSON document, chosen by the fuzzer's bytes: a key dropped, a value
// of another type, a list emptied or grown (up to 131072 elements), a string lengthened (up to
// 64 KB), both within the input's GrowthBudget, a number made huge, negative, fractional or out
// of range (beyond what a double holds), a nesting deepened up to the readers' limit; or the whole
// text made as long as a reply may be (atLongest()). A document that its changes take past 1 MB
// goes out as it came, as it does when no bytes are left: a screen given several such replies
// spent tens of seconds in a sanitized build.
#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

/// What the changes to all the documents of one input may add to them by growing lists and
/// lengthening strings. An input chooses its budget by the first byte its changes read (the last
/// of the input): 16 KB ordinarily, lists of thousands of elements and strings of 16 KB; 256 KB,
/// one list of 100,000 elements, when that byte is kWideChoice, one input in 256 of those the
/// fuzzer makes. Inputs that grew a quarter megabyte were a twentieth of what a run kept and took
/// a sixth of its time, four times what the others took: without the budget, every reply of a
/// screen could grow so.
class GrowthBudget {
public:
    static constexpr std::size_t kOrdinaryBytes = std::size_t{16} << 10;
    static constexpr std::size_t kWideBytes = std::size_t{256} << 10;
    static constexpr std::uint8_t kWideChoice = 0xA5;

    /// The budget the next byte of `bytes` chooses (the ordinary one when none is left).
    static GrowthBudget chosenBy(FuzzedDataProvider& bytes)
    {
        return GrowthBudget(bytes.ConsumeIntegral<std::uint8_t>() == kWideChoice ? kWideBytes : kOrdinaryBytes);
    }
    explicit GrowthBudget(std::size_t bytes) : left_(bytes) {}

    std::size_t left() const { return left_; }
    void spend(std::size_t bytes) { left_ -= std::min(bytes, left_); }

private:
    std::size_t left_;
};

class ReplyMutator {
public:
    ReplyMutator(FuzzedDataProvider& bytes, GrowthBudget& growth) : bytes_(bytes), growth_(growth) {}

    /// The text of `original` after a few changes; its own text when they take it past the cap.
    std::string mutated(const nlohmann::json& original);
    /// The same, given the text of `original` as written(): what goes out unchanged, unwritten.
    std::string mutated(const nlohmann::json& original, const std::string& text);
    /// The document a reader of mutated() gets, from the same changes: `original` itself when
    /// nothing changes it, neither written nor read again.
    nlohmann::json mutatedDocument(const nlohmann::json& original);
    /// The text of `document`, with any string that is no UTF-8 (the fuzzer's own) mended.
    static std::string written(const nlohmann::json& document);
    /// Whether the changes asked for the longest text a reply may be, which a reply gets by spaces
    /// after its text (the IM service and pushes carry nothing so long).
    bool atLongest() const { return atLongest_; }
    /// Whether any document went out changed.
    bool changed() const { return changed_; }

private:
    /// A value somewhere below `document` (itself included), and the container holding it.
    struct Place {
        nlohmann::json* value;
        nlohmann::json* parent;
        std::string key;
        std::size_t index;
    };
    /// The text of `original` after the changes the bytes choose; nothing when they choose none,
    /// no bytes are left or the changes take it past the cap.
    std::optional<std::string> changedText(const nlohmann::json& original);
    void change(nlohmann::json& document);
    Place pick(nlohmann::json& document);
    void drop(const Place& place);
    nlohmann::json otherType(const nlohmann::json& value);
    nlohmann::json number();
    nlohmann::json text();
    nlohmann::json grown(const nlohmann::json& list);
    nlohmann::json deepened(nlohmann::json value);
    /// A stand-in for a number nlohmann cannot hold (1e400), written out raw by mutated().
    nlohmann::json rawNumber();
    /// `text` with each stand-in written by rawNumber() replaced by its number.
    static std::string withRawNumbers(std::string_view text);

    FuzzedDataProvider& bytes_;
    GrowthBudget& growth_;
    bool atLongest_ = false;
    bool changed_ = false;
};

} // namespace fuzz
