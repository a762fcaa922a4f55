#pragma once
// An ordered dictionary of texts: the fields of a form, kept in the order in which they were first
// set, and their application/x-www-form-urlencoded encoding.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

class Form {
public:
    using Field = std::pair<std::string, std::string>;

    Form() = default;
    Form(std::initializer_list<Field> fields);

    /// Replaces the value of an existing key in place, or appends the field.
    void set(std::string key, std::string value);
    /// The value of `key`, or nullptr.
    const std::string* find(std::string_view key) const;

    const std::vector<Field>& fields() const { return fields_; }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }
    size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    bool operator==(const Form&) const = default;

    /// "key=value&..." with every byte but the unreserved ones percent-encoded.
    std::string encoded() const;
    /// Reads an encoded form ("+" is a space); nothing when an escape is malformed.
    static std::optional<Form> decode(std::string_view encoded);

private:
    std::vector<Field> fields_;
};

} // namespace net
