#pragma once
// Structural changes to a real JSON document, chosen by the fuzzer's bytes: a key dropped, a value
// of another type, a list emptied or grown (up to 131072 elements, within 256 KB), a string
// lengthened (up to 64 KB), a number made huge, negative, fractional or out of range (beyond what
// a double holds), a nesting deepened up to the readers' limit; or the whole text made longer than
// the readers take (with spaces after it). A change that would take the document past 1 MB is not
// made: a screen given several such replies spent tens of seconds in a sanitized build. With no
// bytes left the document goes out as it came.
#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <string>

namespace fuzz {

class ReplyMutator {
public:
    explicit ReplyMutator(FuzzedDataProvider& bytes) : bytes_(bytes) {}

    /// The document's text after a few changes.
    std::string mutated(nlohmann::json document);

private:
    /// A value somewhere below `document` (itself included), and the container holding it.
    struct Place {
        nlohmann::json* value;
        nlohmann::json* parent;
        std::string key;
        std::size_t index;
    };
    /// Changes one value below `document`, unless that takes its text past the cap; `bytes` is the
    /// length of the document's text, kept up to date.
    void change(nlohmann::json& document, std::size_t& bytes);
    /// What `value` becomes under the change numbered `choice` (1 to 7).
    nlohmann::json changed(const nlohmann::json& value, int choice);
    Place pick(nlohmann::json& document);
    void drop(const Place& place);
    nlohmann::json otherType(const nlohmann::json& value);
    nlohmann::json number();
    nlohmann::json text();
    nlohmann::json grown(const nlohmann::json& list);
    nlohmann::json deepened(nlohmann::json value);
    /// A stand-in for a number nlohmann cannot hold (1e400), written out raw by mutated().
    nlohmann::json rawNumber();

    FuzzedDataProvider& bytes_;
    /// Whether the document's text goes out longer than the readers take.
    bool tooLarge_ = false;
};

} // namespace fuzz
